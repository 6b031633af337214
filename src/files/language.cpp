// Lang1: every text of the main case in the current language.
#include "files/language.h"

namespace zalvar {

void Lang1(CaseModel& model) {
  const bool toArabic = model.Language;
  for (int i = 1; i <= kInputCount; ++i) {
    auto& in = model.inputs[i];
    Translate(in.label, toArabic);
    // The renaming step turns these back into labels, so they follow the language
    // too; inputs 1..4 and 27 show their label as hint as well.
    Translate(in.labelHint, toArabic);
    if (i <= bntebn || i == BntEbnEbn) Translate(in.hint, toArabic);
    if (in.countedOnly) in.hint = model.CountedOnlyHint();
  }
  model.TranslateKindTexts(toArabic);
  auto& lists = model.detailLists;
  for (auto* rows : {&lists.male, &lists.female, &lists.grandfathers, &lists.grandmothers,
                     &lists.nephews, &lists.uncles})
    for (auto& row : *rows) Translate(row.caption, toArabic);
  // Typed names find their persons again by the relationship's text, which has just
  // changed language: the remembered lines follow it, or every name would be lost.
  for (std::string& line : model.NamesMemo) {
    const size_t mark = line.find("###");
    if (mark == std::string::npos) continue;
    std::string relationship = line.substr(0, mark);
    Translate(relationship, toArabic);
    line = relationship + line.substr(mark);
  }
  model.RelabelForLanguage();
}

}  // namespace zalvar
