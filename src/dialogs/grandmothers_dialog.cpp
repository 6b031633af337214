// The grandmothers' rules: nearer excludes farther, the father and the grandfather
// exclude those related through them, and the school's limit on their number.
#include "dialogs/grandmothers_dialog.h"

#include <algorithm>

namespace zalvar {

namespace {
constexpr std::string_view kCaption = "الجدات";
constexpr std::string_view kMotherWord = "أم ";
constexpr std::string_view kFatherWord = "أب ";
constexpr std::string_view kJoin = "+ ";

constexpr std::string_view kRuleSeparator = ":";
constexpr std::string_view kNearExcludesFar = "القربى من الأب تحجب البعدى من الأم";
constexpr std::string_view kNearKeepsFar = "القربى من الأب لا تحجب البعدى من الأم";
constexpr std::string_view kNoLimit = "/عددهن الأعظمي: غير محدد";
constexpr std::string_view kLimit = "/عددهن الأعظمي:";
constexpr std::string_view kAncestorExcludes = "/ الأب والجد يحجبان الجدات المدليات بهما";
constexpr std::string_view kAncestorKeeps = "/ الأب والجد لا يحجبان الجدات المدليات بهما";

// The positions a school lets count when it sets no limit.
constexpr int kPositionsWhenUnlimited = 6;

// Level j gets j + 1 rows; position k reads one mother word, then j + 1 - k more, then k - 1
// father words, so level 1 gives two mother words, then one mother and one father word.
ChoiceRows GrandmotherRows() {
  // Level j has j + 1 positions.
  static_assert(TJdatDialog::kRows == TJdatDialog::kLevels * (TJdatDialog::kLevels + 3) / 2);
  static_assert(TJdatDialog::kRows <= kMaxChoiceRows, "a dialog has more rows than RowMarks keeps");
  ChoiceRows rows;
  for (int j = 1; j <= TJdatDialog::kLevels; ++j)
    for (int k = 1; k <= j + 1; ++k) {
      std::string c(kMotherWord);
      for (int i = 0; i < j + 1 - k; ++i) c += kMotherWord;
      for (int i = 0; i < k - 1; ++i) c += kFatherWord;
      rows.push_back({std::move(c), true, false});
    }
  return rows;
}
}  // namespace

int TJdatDialog::RowOf(int level, int position) {
  // The levels before `level` hold 2 + 3 + ... + level rows, which is (level - 1)(level + 2) / 2;
  // for example level 3, position 1 is row 6.
  return (level - 1) * (level + 2) / 2 + position;
}

int TJdatDialog::LevelOf(int row) {
  // Row 5 passes RowOf(2, 1) = 3 but not RowOf(3, 1) = 6, so its level is 2, and PositionOf gives
  // 5 - 3 + 1 = 3.
  int level = 1;
  while (RowOf(level + 1, 1) <= row) ++level;
  return level;
}

int TJdatDialog::PositionOf(int row) {
  return row - RowOf(LevelOf(row), 1) + 1;
}

TJdatDialog::TJdatDialog(CaseModel& model)
    : caption(kCaption), rows(GrandmotherRows()), m_(model) {}

void TJdatDialog::Publish() {
  if (!RowsHeld(m_, rows)) m_->SetGrandmotherRows(rows);
}

int TJdatDialog::TickedCount() const {
  return static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [](auto& r) { return r.ticked; }));
}

void TJdatDialog::FormShow() {
  open = true;
  JdatArrayToChk(m_->Details().grandmothers);
  // Remembered before SortJda, so Cancel returns to the grid as loaded, re-sorted under the rules
  // then in force.
  remembered_ = MarksOf(rows);
  SortJda();
}

void TJdatDialog::Click(int level, int position, bool ticked) {
  if (level < 1 || level > kLevels || position < 1 || position > level + 1) return;
  if (ClickRow(rows, RowOf(level, position), ticked)) SortJda();
}

void TJdatDialog::Sort() {
  const MadhhabRules& rules = m_->Rules();
  const bool unlimited = rules.MaxGrandmothers >= kUnlimited;
  // M is the highest position that counts; with no limit it is 6.
  const int M = unlimited ? kPositionsWhenUnlimited : rules.MaxGrandmothers;

  ruleText = m_->MadhhabName();
  ruleText += kRuleSeparator;
  ruleText += rules.NearPaternalExcludesFarMaternal ? kNearExcludesFar : kNearKeepsFar;
  if (unlimited)
    ruleText += kNoLimit;
  else
    ruleText += std::string(kLimit) + std::to_string(M);
  ruleText += rules.AncestorExcludesGrandmother ? kAncestorExcludes : kAncestorKeeps;

  auto withdraw = [this](int row) {
    rows[row - 1].offered = false;
    rows[row - 1].ticked = false;
  };
  // Every row is offered again first, so a rule that no longer applies stops withdrawing.
  for (auto& r : rows) r.offered = true;

  // A nearer grandmother excludes the farther ones on her side and further
  // towards the father; in some schools every farther one.
  for (int row = 1; row <= kRows; ++row) {
    // Rows this loop has already unticked are skipped and close nothing themselves.
    if (!rows[row - 1].ticked) continue;
    const int l = LevelOf(row);
    // s is the first position a ticked row closes in deeper levels, and positions above M are left
    // to the limit below. With the rule off, level 1 position 2 closes positions 2..M further down
    // but keeps position 1.
    const int s = rules.NearPaternalExcludesFarMaternal ? 1 : PositionOf(row);
    for (int other = RowOf(l + 1, 1); other <= kRows; ++other) {
      const int k = PositionOf(other);
      if (k >= s && k <= M) withdraw(other);
    }
  }

  int limit = 0;
  auto withdrawFrom = [&](int firstPosition) {
    for (int row = 1; row <= kRows; ++row)
      if (PositionOf(row) >= firstPosition) withdraw(row);
  };
  if (rules.AncestorExcludesGrandmother) {
    if (m_->Count(ab) >= 1) {
      // A father closes every position from 2 on and limits the input to 1.
      withdrawFrom(2);
      limit = 1;
    }
    if (m_->Count(jd) >= 1) {
      // A grandfather entered without a level stands at the first one.
      const int level = std::max(m_->Details().JdLevel, 1);
      // A grandfather at level n closes positions from n + 2 and sets the limit to n + 1, so level
      // 1 keeps positions 1 and 2; checked after the father, his limit wins.
      withdrawFrom(level + 2);
      limit = level + 1;
    }
  }
  if (!unlimited) withdrawFrom(M + 1);
  // With no father or grandfather setting a limit, the input takes the school's own maximum.
  m_->SetInputLimit(jda, limit != 0 ? limit : rules.MaxGrandmothers);
}

void TJdatDialog::SortJda() {
  Sort();
  MyOkJda();
}

void TJdatDialog::MyOkJda() {
  const CaseFacts before = FactsOf(m_);
  GrandmotherGrid grid{};
  std::string label;
  int n = 0;
  for (int row = 1; row <= kRows; ++row) {
    if (!rows[row - 1].ticked) continue;
    // The grid is indexed by level and position; the label joins the ticked captions in row order,
    // or is the dialog caption when none is ticked.
    grid[LevelOf(row) - 1][PositionOf(row) - 1] = true;
    if (n++ > 0) label += kJoin;
    label += rows[row - 1].caption;
  }
  m_->SetGrandmotherChoices(grid);
  SetChosenCount(m_, jda, n);
  m_->SetInputLabel(jda, n > 0 ? label : caption);
  Publish();
  if (writeMarker) writeMarker();
  RefreshAfterApply(m_, before);
}

void TJdatDialog::CancelBtnClick() {
  PutMarks(rows, remembered_);
  open = false;
  // SortJda re-applies the restored marks to the case under the current rules.
  SortJda();
}

void TJdatDialog::JdatArrayToChk(const GrandmotherGrid& grid) {
  for (int row = 1; row <= kRows; ++row)
    rows[row - 1].ticked = grid[LevelOf(row) - 1][PositionOf(row) - 1];
  // The offered flags are left untouched; the callers shown follow with SortJda, which recomputes
  // them.
  Publish();
}

void TJdatDialog::ClearAndApply() {
  UntickAll(rows);
  SortJda();
}

}  // namespace zalvar
