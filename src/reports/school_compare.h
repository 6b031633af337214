// One case computed in the four schools side by side: each school on its own copy
// of the case, switched the way a user switches the school, the per-person shares
// read back, the choices a school did not keep, and the heirs whose share differs.
// The case itself is never touched.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/case_model.h"

namespace zalvar {

// An entry of the case that the school switch did not keep as the user gave it.
struct SchoolChange {
  int input = 0;   // 1..27
  int before = 0;  // the count the user entered
  int after = 0;   // the count the school keeps
  // The grandmothers (their captions) the school no longer counts.
  std::vector<std::string> dropped;
};

struct SchoolOutcome {
  int madhhab = Hanafi;
  CaseModel model;  // the switched and computed copy; no listener attached
  // The failure text when the case cannot be computed in this school; the table
  // still holds what the calculation reached.
  std::string error;
  std::vector<SchoolChange> changes;
};

// One kind's per-person share in one school.
struct ComparedShare {
  bool present = false;          // the kind is among this school's heirs
  std::string fraction, amount;  // as the school's result shows them
  frec value{0, 1};              // the fraction reduced; 0 where not present
};

struct ComparedHeir {
  int kind = 0;
  std::string name;  // the kind's name in the first school that has it
  std::array<ComparedShare, 4> shares;
  // Some school gives one person of this kind a different fraction of the estate.
  bool differs = false;
};

struct SchoolComparison {
  std::array<SchoolOutcome, 4> schools;
  std::vector<ComparedHeir> heirs;  // every kind an heir in some school, by kind
  bool Differs() const;
};

// `throughDialogs`: the case is driven with its detail dialogs (the window, or a
// command line that chose through them), so each copy switches school through
// dialogs of its own, which sort the chosen grandmothers again under the school's
// rules; without them the switch only holds their number to the school's limit.
SchoolComparison CompareSchools(const CaseModel& kase, bool throughDialogs);
// Through dialogs exactly when the case has them attached.
SchoolComparison CompareSchools(const CaseModel& kase);

// ---- texts in the interface language ----------------------------------------------
// The name of the special case a school applies, or a dash for an ordinary case.
std::string SpecialCaseText(const SchoolOutcome& school, bool arabic);
// "fraction = amount" of a share, "-" where the kind does not inherit in that school.
std::string ShareText(const ComparedShare& share);
// One line per change: what the school did not keep of the case as entered.
std::vector<std::string> ChangeLines(const SchoolOutcome& school, bool arabic);
// The name of a school as the comparison heads its column.
std::string SchoolTitle(int madhhab, bool arabic);

// The comparison as a grid: a header row, then one row per heir (a marker column,
// the heir, one "fraction = amount" cell per school), then the special case per
// school. Differing heirs carry kDifferenceMark in the first column.
inline constexpr std::string_view kDifferenceMark = "*";
std::vector<std::vector<std::string>> ComparisonGrid(const SchoolComparison& c, bool arabic);
// The lines under the grid: the legend of the mark, each school's changes and failures.
std::vector<std::string> ComparisonNotes(const SchoolComparison& c, bool arabic);

}  // namespace zalvar
