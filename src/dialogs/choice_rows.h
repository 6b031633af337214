// What the five detail dialogs share: their rows of choices, the rule that keeps
// only the nearest ticked row, and the way an applied choice reaches the case.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/case_model.h"

namespace zalvar {

class DialogSet;

// Rows are numbered from 1 in every interface; index 0 of the vector is row 1.
using ChoiceRows = std::vector<DetailRow>;

// The most rows a dialog may have: RowMarks keeps one bit per row. Every builder of
// a dialog's rows checks its count against it when it is compiled.
inline constexpr int kMaxChoiceRows = 64;

// Rows with these captions, every one offered and none ticked.
template <size_t N>
ChoiceRows MakeRows(const std::string_view (&captions)[N]) {
  static_assert(N <= kMaxChoiceRows, "a dialog has more rows than RowMarks keeps");
  ChoiceRows rows;
  rows.reserve(N);
  for (auto c : captions) rows.push_back({std::string(c), true, false});
  return rows;
}

// The smallest ticked row, 0 when none is ticked.
int FirstTicked(const ChoiceRows& rows);

// Keeps the smallest ticked row as the only choice: the rows after it are withdrawn
// and unticked, the rows up to it offered; with none ticked every row is offered.
// Returns the chosen row or 0.
int KeepNearest(ChoiceRows& rows);

// The offered and ticked marks of a dialog's rows, which is what the dialog keeps
// to put its rows back (on Cancel, or a descendants choice on closing): the captions
// stay as they are, so that a caption changed meanwhile (the language) is kept.
// A dialog has at most kMaxChoiceRows rows.
struct RowMarks {
  uint64_t offered = 0;
  uint64_t ticked = 0;
  bool operator==(const RowMarks&) const = default;
};
static_assert(std::numeric_limits<decltype(RowMarks::ticked)>::digits == kMaxChoiceRows);
RowMarks MarksOf(const ChoiceRows& rows);
void PutMarks(ChoiceRows& rows, const RowMarks& marks);

// Same captions and marks.
bool SameRows(const ChoiceRows& a, const ChoiceRows& b);
// Whether the case's listener gives a dialog's changed rows to the case later (see
// DialogSet::HeldRefreshes); the dialog's Publish does nothing then.
bool RowsHeld(CaseModel& m, const ChoiceRows& rows);

void UntickAll(ChoiceRows& rows);
// Every row offered again and none ticked; the captions stay.
void OfferAll(ChoiceRows& rows);

// Ticks or unticks row `row`; a click on a withdrawn or unknown row does nothing.
bool ClickRow(ChoiceRows& rows, int row, bool ticked);

// The values of a case that its file stores; a dialog compares them before and
// after applying to know whether the case changed.
struct CaseFacts {
  std::array<int, kInputCount + 1> counts{};
  DescentLevels levels;
  CaseDetails details;
  friend bool operator==(const CaseFacts&, const CaseFacts&) = default;
};
CaseFacts FactsOf(const CaseModel& m);

// What the exclusion pass of a refresh starts from: the counts, the counts remembered
// for withdrawn inputs, the descent levels, the deceased's sex, the school and the
// language of its messages. Two refreshes from equal inputs find the same.
struct PassInputs {
  std::array<int, kInputCount + 1> counts{};
  std::array<int, kInputCount + 1> remembered{};
  DescentLevels levels;
  int sex = 0;
  int school = 0;
  bool arabic = true;
  friend bool operator==(const PassInputs&, const PassInputs&) = default;
};
PassInputs PassInputsOf(const CaseModel& m);

// The end of every apply step: marks the case modified when its facts changed and
// runs the panel refresh. A refresh that fails gives up the counts this step gave
// to the inputs that have their own change handler, as those handlers do. A step
// may leave its refresh to the case's listener (see DialogSet::HeldRefreshes).
void RefreshAfterApply(CaseModel& m, const CaseFacts& before);

// A count the dialog's choice gives an input: the choice is the whole truth about it,
// so a count remembered from an earlier exclusion is forgotten.
void SetChosenCount(CaseModel& m, int input, int count);

// Copies the panel labels of inputs first..last (16..21) into their kind names.
void CopyLabelsToKinds(CaseModel& m, int first, int last);

// A dialog's tie to its case or its dialog set. A copied dialog is tied where the
// original is; assigning one dialog to another hands over the choices and what the
// dialog remembers, and each keeps its own ties. This is how a command-line batch
// puts its one set of dialogs back to the blank state for every line.
template <class T>
class Tie {
 public:
  explicit Tie(T& target) : target_(&target) {}
  Tie(const Tie&) = default;
  Tie& operator=(const Tie&) { return *this; }
  T* operator->() const { return target_; }
  operator T&() const { return *target_; }

 private:
  T* target_;
};

// Bringing dialogs into line with a loaded or reset case is not an edit.
class KeepModified {
 public:
  explicit KeepModified(CaseModel& m) : m_(m), was_(m.Modified()) {}
  ~KeepModified() { m_.TrkChanged(was_); }
  KeepModified(const KeepModified&) = delete;
  KeepModified& operator=(const KeepModified&) = delete;

 private:
  CaseModel& m_;
  bool was_;
};

}  // namespace zalvar
