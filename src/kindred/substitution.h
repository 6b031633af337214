// The substitution method (tanzil) of the Maliki, Shafii and Hanbali schools: every
// living relative stands in the place of the heir through whom he is connected; the
// heirs' shares come from a main case run through the main engine, and each share is
// passed down to the relatives in that heir's place, through the descendants tree, the
// line handlers and the small sibling cases, each a main case of its own.
//
// The run works on copies: the counts the user entered, the input tables and every
// main-window case stay as they were.
#pragma once

#include <memory>

#include "kindred/kindred_case.h"

namespace zalvar {

class SubstitutionRun : public SubstitutionMethod {
 public:
  void NzlCalcP(KindredCase& kase) override;
};

std::shared_ptr<SubstitutionMethod> MakeSubstitutionRun();

// The error line shown while a relative on the descendants tree is himself a sharer or
// a residuary.
std::string HeirInTreeError(bool arabic);

}  // namespace zalvar
