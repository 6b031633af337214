// Row rules and the apply step shared by the detail dialogs.
#include "dialogs/choice_rows.h"

#include <cassert>

namespace zalvar {

// Rows are numbered from 1, so with rows 2 and 4 ticked this returns 2.
int FirstTicked(const ChoiceRows& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].ticked) return static_cast<int>(i) + 1;
  return 0;
}

int KeepNearest(ChoiceRows& rows) {
  const int chosen = FirstTicked(rows);
  // Index i is row i+1, so the test keeps rows 1 through the chosen one; e.g. row 3 ticked of five
  // leaves rows 1–3 offered and rows 4–5 withdrawn and unticked.
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool keep = chosen == 0 || static_cast<int>(i) < chosen;
    rows[i].offered = keep;
    if (!keep) rows[i].ticked = false;
  }
  return chosen;
}

RowMarks MarksOf(const ChoiceRows& rows) {
  assert(rows.size() <= kMaxChoiceRows);
  RowMarks marks;
  // Bit i holds row i+1; when asserts are off, rows past the 64th are skipped instead of shifting
  // past the word.
  for (size_t i = 0; i < rows.size() && i < kMaxChoiceRows; ++i) {
    marks.offered |= uint64_t{rows[i].offered} << i;
    marks.ticked |= uint64_t{rows[i].ticked} << i;
  }
  return marks;
}

void PutMarks(ChoiceRows& rows, const RowMarks& marks) {
  assert(rows.size() <= kMaxChoiceRows);
  // Only the bits for rows that exist are read; captions are left as they are.
  for (size_t i = 0; i < rows.size() && i < kMaxChoiceRows; ++i) {
    rows[i].offered = (marks.offered >> i) & 1;
    rows[i].ticked = (marks.ticked >> i) & 1;
  }
}

bool SameRows(const ChoiceRows& a, const ChoiceRows& b) {
  // One pass over both lists: no list has more rows than the marks keep.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].offered != b[i].offered || a[i].ticked != b[i].ticked || a[i].caption != b[i].caption)
      return false;
  return true;
}

bool RowsHeld(CaseModel& m, const ChoiceRows& rows) {
  CaseListener* listener = m.Listener();
  return listener && listener->HoldRows(rows);
}

void UntickAll(ChoiceRows& rows) {
  for (auto& r : rows) r.ticked = false;
}

void OfferAll(ChoiceRows& rows) {
  for (auto& r : rows) {
    r.offered = true;
    r.ticked = false;
  }
}

bool ClickRow(ChoiceRows& rows, int row, bool ticked) {
  // A row outside 1..size or a withdrawn row returns false and changes nothing.
  if (row < 1 || row > static_cast<int>(rows.size())) return false;
  auto& r = rows[row - 1];
  if (!r.offered) return false;
  r.ticked = ticked;
  return true;
}

CaseFacts FactsOf(const CaseModel& m) {
  CaseFacts f;
  for (int i = 1; i <= kInputCount; ++i) f.counts[i] = m.Input(i).count;
  f.levels = m.Levels();
  f.details = m.Details();
  return f;
}

PassInputs PassInputsOf(const CaseModel& m) {
  PassInputs p;
  for (int i = 1; i <= kInputCount; ++i) p.counts[i] = m.Count(i);
  p.remembered = m.RememberedCounts();
  p.levels = m.Levels();
  p.sex = m.Sex();
  p.school = m.School();
  p.arabic = m.Arabic();
  return p;
}

void RefreshAfterApply(CaseModel& m, const CaseFacts& before) {
  const CaseFacts applied = FactsOf(m);
  // This only ever sets the modified mark; an unchanged case keeps whatever mark it had.
  if (applied != before) m.TrkChanged(true);
  // The listener may hold back a refresh that would find what the last one found. A
  // failure to report, or a calculation on view (which closes a dialog), does not wait.
  CaseListener* listener = m.Listener();
  // A pending error or an InputsAndResult scope always refreshes now, even when a listener could
  // hold it.
  if (listener && m.LastError().empty() && m.Scope() != RefreshScope::InputsAndResult &&
      listener->HoldRefresh())
    return;
  m.ClearLastError();
  try {
    m.AllShow();
  } catch (const std::exception& e) {
    m.SetLastError(e.what());
    // After a failure, the message is kept and only handled inputs whose count this step changed
    // go back to 0 before one retry.
    for (int i = 1; i <= kInputCount; ++i)
      if (kHandledInputs.Has(i) && applied.counts[i] != before.counts[i]) m.StoreCount(i, 0);
    try {
      m.AllShow();
    } catch (const std::exception&) {
    }
  }
  if (listener) listener->Refreshed();
}

void SetChosenCount(CaseModel& m, int input, int count) {
  m.StoreCount(input, count);
  m.SetRememberedCount(input, 0);
}

void CopyLabelsToKinds(CaseModel& m, int first, int last) {
  // Both bounds are inclusive, and each label goes to the kind given by kInputs[i].kindOne.
  for (int i = first; i <= last; ++i) m.SetKindName(kInputs[i].kindOne, m.Input(i).label);
}

}  // namespace zalvar
