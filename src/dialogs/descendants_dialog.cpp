// Which descendant levels are alive: the rules that keep only the inheriting
// levels, and the mapping onto counts, descent levels, labels and kind names.
#include "dialogs/descendants_dialog.h"

#include <algorithm>

namespace zalvar {

namespace {
constexpr std::string_view kCaption = "الفرع الوارث";
constexpr std::string_view kSonAr = "ابن ";
constexpr std::string_view kSonEn = "son ";
constexpr std::string_view kMany = ">1";
// Beyond the deepest row.
constexpr int kNoLimit = TPranchDialog::kRows + 1;

// Stores the levels the ticked rows give; the second male level stays as the case has it.
void StoreChosenLevels(CaseModel& m, const DescentLevels& chosen) {
  // Starting from the case's own levels keeps every field this dialog does not choose, such as the
  // second male level, as it was.
  DescentLevels levels = m.Levels();
  levels.MaleLevel1 = chosen.MaleLevel1;
  levels.FemaleLevel1 = chosen.FemaleLevel1;
  levels.FemaleLevel2 = chosen.FemaleLevel2;
  levels.FemaleLevel3 = chosen.FemaleLevel3;
  m.SetLevels(levels);
}
}  // namespace

TPranchDialog::TPranchDialog(CaseModel& model)
    : caption(kCaption),
      male(MakeRows({"ابن ", "ابن ابن ", "ابن ابن ابن /", "ابن ابن ابن /ابن ",
                     "ابن ابن ابن /ابن ابن ", "ابن ابن ابن /ابن ابن ابن /"})),
      female(MakeRows({"بنت ", "بنت ابن ", "بنت ابن ابن /", "بنت ابن ابن /ابن ",
                       "بنت ابن ابن /ابن ابن ", "بنت ابن ابن /ابن ابن ابن /"})),
      m_(model) {
  // Commit records the rows and counts as built, so a FormClose before any FormShow restores this
  // state; Publish then hands the rows to the case.
  FormCreate();
}

void TPranchDialog::FormCreate() {
  Commit();
  Publish();
}

void TPranchDialog::Publish() {
  // Only the male list is passed to RowsHeld; DialogSet::PublishChangedRows recognises this dialog
  // by that list and then publishes both.
  if (!RowsHeld(m_, male)) m_->SetDescendantRows(male, female);
}

std::vector<int> TPranchDialog::FemaleRows() const {
  std::vector<int> out;
  for (int r = 1; r <= kRows; ++r)
    if (female[r - 1].ticked) out.push_back(r);
  return out;
}

DescentLevels TPranchDialog::Levels() const {
  DescentLevels L = m_->Levels();
  const int m = MaleRow();
  // With no male row ticked, the male level falls back to 1.
  L.MaleLevel1 = m != 0 ? m : 1;
  const auto f = FemaleRows();
  // Female levels follow the ticked rows and run on past the last one: none gives 1, 2, 3; row 5
  // alone gives 5, 6, 7; rows 2 and 4 give 2, 4, 5; a fourth ticked row is ignored.
  if (f.empty()) {
    L.FemaleLevel1 = 1, L.FemaleLevel2 = 2, L.FemaleLevel3 = 3;
  } else if (f.size() == 1) {
    L.FemaleLevel1 = f[0], L.FemaleLevel2 = f[0] + 1, L.FemaleLevel3 = f[0] + 2;
  } else if (f.size() == 2) {
    L.FemaleLevel1 = f[0], L.FemaleLevel2 = f[1], L.FemaleLevel3 = f[1] + 1;
  } else {
    L.FemaleLevel1 = f[0], L.FemaleLevel2 = f[1], L.FemaleLevel3 = f[2];
  }
  return L;
}

std::string TPranchDialog::MaleCaption(int level) const {
  if (level >= 1 && level <= kRows) return male[level - 1].caption;
  // Any level outside 1..6 gives the sixth caption with one son word before it, so levels 7 and 9
  // read alike; FormClose asks for MaleLevel1 + 1, which is 7 when the sixth row is chosen.
  return std::string(m_->Arabic() ? kSonAr : kSonEn) + male[kRows - 1].caption;
}

std::string TPranchDialog::FemaleCaption(int level) const {
  if (level >= 1 && level <= kRows) return female[level - 1].caption;
  std::string c = female[kRows - 1].caption;
  // One son word is appended per level beyond the sixth, so level 8 gives the sixth caption plus
  // two.
  for (int i = kRows; i < level; ++i) c += m_->Arabic() ? kSonAr : kSonEn;
  return c;
}

void TPranchDialog::FormShow() {
  // Reloading only on the first show keeps the choices made while the dialog is open; the Commit
  // after it makes the case's state the one Cancel returns to.
  if (open) return;
  open = true;
  MyShowRep();
  Commit();
}

void TPranchDialog::MyShowRep() {
  UntickAll(male);
  UntickAll(female);
  maleCount = 0;
  femaleCount.fill(0);
  const auto& L = m_->Levels();
  if (m_->Count(ebn) >= 1 && L.MaleLevel1 >= 1 && L.MaleLevel1 <= kRows) {
    male[L.MaleLevel1 - 1].ticked = true;
    maleCount = m_->Count(ebn);
  }
  // Inputs that share a level add their counts on that row, capped at kMaxCount: 150 and 100 give
  // 200.
  const std::array<std::pair<int, int>, kFemaleGroups> groups = {
      {{bnt, L.FemaleLevel1}, {bntebn, L.FemaleLevel2}, {BntEbnEbn, L.FemaleLevel3}}};
  for (auto [input, level] : groups) {
    if (m_->Count(input) < 1 || level < 1 || level > kRows) continue;
    female[level - 1].ticked = true;
    femaleCount[level - 1] = std::min(femaleCount[level - 1] + m_->Count(input), kMaxCount);
  }
  SortSE();
}

void TPranchDialog::MaleClick(int row, bool ticked) {
  if (ClickRow(male, row, ticked)) SortSE();
}

void TPranchDialog::FemaleClick(int row, bool ticked) {
  if (ClickRow(female, row, ticked)) SortSE();
}

void TPranchDialog::SetMaleCount(int value) {
  // The lower bound is 1 while a male row is ticked and 0 otherwise, so a male count cannot stand
  // without a row.
  maleCount = std::clamp(value, MaleRow() != 0 ? 1 : 0, kMaxCount);
  SortSE();
}

void TPranchDialog::SetFemaleCount(int row, int value) {
  // A count for an unticked or out-of-range row is ignored and never ticks the row.
  if (row < 1 || row > kRows || !female[row - 1].ticked) return;
  femaleCount[row - 1] = std::clamp(value, 1, kMaxCount);
  SortSE();
}

void TPranchDialog::Commit() {
  committed_.male = MarksOf(male);
  committed_.female = MarksOf(female);
  committed_.maleCount = maleCount;
  committed_.femaleCount = femaleCount;
}

bool TPranchDialog::SortOnce() {
  const RowMarks maleBefore = MarksOf(male), femaleBefore = MarksOf(female);
  const int maleCountBefore = maleCount;
  const std::array<int, kRows> femaleCountBefore = femaleCount;

  const int mRow = KeepNearest(male);
  const int maleLevel = mRow != 0 ? mRow : 1;
  maleCount = mRow != 0 ? std::max(maleCount, 1) : 0;

  const auto f = FemaleRows();
  auto countOf = [&](size_t i) { return i < f.size() ? femaleCount[f[i] - 1] : 0; };
  const int m = maleCount;
  const int c1 = countOf(0), c2 = countOf(1);
  // L is the deepest female row left offered: beyond row 6 with no male, his level with one, and
  // the third ticked female row when there is one.
  int L = mRow != 0 ? maleLevel : kNoLimit;
  if (f.size() >= 3) L = f[2];
  // With no male, two or more females over the first two ticked rows close everything below the
  // second, and two or more in the first row close everything below it; that test comes last, so
  // it wins. Rows 1 and 3 with one each give L = 3; row 1 with two gives L = 1.
  if (m == 0) {
    if (f.size() >= 2 && c1 + c2 >= 2) L = f[1];
    if (c1 >= 2) L = f[0];
  } else if (maleLevel < L) {
    // Every female at his level or nearer inherits beside him: those without a
    // fixed share become residuaries with him. Only the levels below him are closed.
    L = maleLevel;
  }
  for (int r = 1; r <= kRows; ++r) {
    auto& row = female[r - 1];
    row.offered = r <= L;
    // A closed row loses its tick; a ticked row's count is at least 1 and an unticked row's count
    // is 0.
    if (!row.offered) row.ticked = false;
    int& c = femaleCount[r - 1];
    c = row.ticked ? std::max(c, 1) : 0;
  }

  return !(MarksOf(male) == maleBefore && MarksOf(female) == femaleBefore &&
           maleCount == maleCountBefore && femaleCount == femaleCountBefore);
}

// Example: rows 1 and 3 are just ticked with counts 0. The first pass sees c1 + c2 = 0 and closes
// nothing but raises both counts to 1; the second pass then closes rows 4 to 6. At most four
// passes run, stopping at the first that changes nothing.
void TPranchDialog::SortSE() {
  // A count raised to 1 by one pass can narrow the rows the next pass offers.
  for (int pass = 0; pass < 4 && SortOnce(); ++pass) {
  }
  Publish();
}

void TPranchDialog::OKBtnClick() {
  const CaseFacts before = FactsOf(m_);
  SortSE();
  const DescentLevels L = Levels();
  const auto f = FemaleRows();
  // These are the counts of the first three ticked rows, 0 where fewer are ticked; they go to bnt,
  // bntebn and BntEbnEbn in row order.
  auto countOf = [&](size_t i) { return i < f.size() ? femaleCount[f[i] - 1] : 0; };
  StoreChosenLevels(m_, L);
  SetChosenCount(m_, ebn, maleCount);
  SetChosenCount(m_, bnt, countOf(0));
  SetChosenCount(m_, bntebn, countOf(1));
  SetChosenCount(m_, BntEbnEbn, countOf(2));
  m_->AdelName();
  // Commit must come before FormClose, which restores the committed state and would otherwise
  // bring back the state the dialog opened with.
  Commit();
  FormClose();
  RefreshAfterApply(m_, before);
}

void TPranchDialog::CancelBtnClick() {
  Close();
}

void TPranchDialog::Close() {
  if (open) FormClose();
}

void TPranchDialog::FormClose() {
  open = false;
  // After Cancel this brings back the state from FormShow, after OK the state just committed; the
  // levels, labels and kind names are rewritten from it.
  Restore(committed_);
  const DescentLevels L = Levels();
  StoreChosenLevels(m_, L);

  const std::array<std::pair<int, std::string>, 4> labels = {
      {{ebn, MaleCaption(L.MaleLevel1)},
       {bnt, FemaleCaption(L.FemaleLevel1)},
       {bntebn, FemaleCaption(L.FemaleLevel2)},
       {BntEbnEbn, FemaleCaption(L.FemaleLevel3)}}};
  for (const auto& [input, text] : labels) m_->SetInputLabelAndHint(input, text);

  m_->SetKindName(kSons, MaleCaption(L.MaleLevel1));
  m_->SetKindName(kSonsSons, MaleCaption(L.MaleLevel1 + 1));
  const std::array<std::pair<int, int>, 3> pairs = {
      {{kDaughter, bnt}, {kSonsDaughter, bntebn}, {kSonsSonsDaughter, BntEbnEbn}}};
  for (auto [one, input] : pairs) {
    // This reads the label written just above, so the labels must be set first; the plural kind
    // adds kMany to it.
    m_->SetKindName(one, m_->Input(input).label);
    m_->SetKindName(kInputs[input].kindMany, m_->Input(input).label + std::string(kMany));
  }
}

void TPranchDialog::Restore(const State& s) {
  PutMarks(male, s.male);
  PutMarks(female, s.female);
  maleCount = s.maleCount;
  femaleCount = s.femaleCount;
  Publish();
}

void TPranchDialog::ClearAll() {
  UntickAll(male);
  UntickAll(female);
  maleCount = 0;
  femaleCount.fill(0);
  // SortSE reopens every female row; the case's counts change only through a later OKBtnClick, as
  // DialogSet::ClearAll does.
  SortSE();
}

}  // namespace zalvar
