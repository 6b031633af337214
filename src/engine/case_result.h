// What one calculation of a main case gives the rest of the program: the base, the
// special case, the case label and, for every kind that inherits, its share as an
// exact fraction and as the texts the result table prints. The per-person rows of
// the result table (`ResTd`) and the notes (`DotMemo`) stay on the case model, where
// the window edits names and the notes grow as the case is worked on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/catalogue.h"
#include "engine/hisab.h"
#include "engine/small_set.h"
#include "engine/vocabulary.h"

namespace zalvar {

// One kind that inherits (or is present and gets nothing).
struct KindShare {
  int kind = 0;      // the kind column, kFirstKind..kLastKind
  std::string name;  // the kind's name, as the result table's group row shows it
  int count = 0;     // persons of the kind
  ShareWord share;  // the share word of the whole kind
  // `share` in the interface language ("سدس", "Sixth", ...): a view of the vocabulary's
  // text, which is rendered once for the whole program, so no calculation copies it.
  std::string_view word;
  // One person's exact fraction of the estate, on the case's corrected base and not
  // reduced: the numbers behind `fraction`.
  frec person{0, 1};
  std::string fraction;  // `person` as "U/D"
  std::string percent;   // one person's share of 100, rounded as the options say
  std::string amount;    // one person's amount; empty when the estate cannot be computed
};

struct CaseResult {
  int64_t base = 0;               // the common denominator of the case
  int specialCase = kNormalCase;  // a SpecialCaseId; the JSON and the case file carry it
  std::string specialCaseName;    // its Arabic name; empty for an ordinary case
  std::string label;  // the case label ("حصة عادية>", an increase's "عَوْل6>7 ...")
  // Every kind with a count, in increasing kind order (the order of the outputs).
  std::vector<KindShare> kinds;
  SmallSet residuaries;  // the residuary kinds

  // The share of a kind, or null when the kind has no count.
  const KindShare* Find(int kind) const {
    for (const KindShare& k : kinds)
      if (k.kind == kind) return &k;
    return nullptr;
  }
  bool Has(int kind) const { return Find(kind) != nullptr; }
};

}  // namespace zalvar
