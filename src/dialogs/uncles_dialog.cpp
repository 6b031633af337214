// Choosing the nearest uncle or cousin and mapping it onto inputs 18..21 and the
// generation and depth numbers that the labels show.
#include "dialogs/uncles_dialog.h"

#include <algorithm>

namespace zalvar {

namespace {
constexpr std::string_view kCaption = "الأعمام وأبناءهم";
// The first generation; the others name the uncle's father line after "عم ".
constexpr std::array<std::string_view, TAmDialog::kPositions> kFirstGeneration = {
    "عم شقيق ",         "عم لأب ",         "ابن عم شقيق ",         "ابن عم لأب ",
    "ابن ابن عم شقيق ", "ابن ابن عم لأب ", "ابن ابن ابن عم شقيق ", "ابن ابن ابن عم لأب "};
// Generation g inserts kFatherLine[g] right after kUncleWord in each first-generation caption.
// Generation 0 therefore keeps the captions unchanged.
constexpr std::array<std::string_view, TAmDialog::kGenerations> kFatherLine = {"", "أب ", "أب أب ",
                                                                               "أب أب أب "};
constexpr std::string_view kUncleWord = "عم ";
constexpr std::array<std::string_view, 4> kResetLabels = {"عم شقيق", "عم لأب", "ابن عم شقيق",
                                                          "ابن عم لأب"};

// The rows are laid out generation by generation, eight positions each, so row (g-1)*8+p is
// generation g, position p. Every first-generation caption contains kUncleWord, so find never
// fails.
ChoiceRows UncleRows() {
  static_assert(TAmDialog::kRows <= kMaxChoiceRows, "a dialog has more rows than RowMarks keeps");
  ChoiceRows rows;
  for (int g = 0; g < TAmDialog::kGenerations; ++g)
    for (auto first : kFirstGeneration) {
      std::string c(first);
      const size_t at = c.find(kUncleWord);
      c.insert(at + kUncleWord.size(), kFatherLine[g]);
      rows.push_back({std::move(c), true, false});
    }
  return rows;
}

// Only the generation is clamped. Generation 3, position 5 gives 2*8+5 = 21.
int RowOf(int generation, int position) {
  return (std::clamp(generation, 1, TAmDialog::kGenerations) - 1) * TAmDialog::kPositions +
         position;
}
}  // namespace

TAmDialog::TAmDialog(CaseModel& model)
    : caption(kCaption), rows(UncleRows()), m_(model) {}

void TAmDialog::Publish() {
  if (!RowsHeld(m_, rows)) m_->SetUncleRows(rows);
}

// Uncles sit at positions 1 and 2. A full cousin at depth k sits at position 2k+1, and a paternal
// cousin at position 2k+2, so depth 1 gives 3 and 4. Inputs outside 18..21 give 0.
int TAmDialog::DesignatedRow(int input) const {
  const auto& d = m_->Details();
  switch (input) {
    case amshg:
      return RowOf(d.AmGenFull, 1);
    case amab:
      return RowOf(d.AmGenHalf, 2);
    case ebnamshg:
      return RowOf(d.CousinGenFull, 2 * std::clamp(d.CousinDepthFull, 1, 3) + 1);
    case ebnamab:
      return RowOf(d.CousinGenHalf, 2 * std::clamp(d.CousinDepthHalf, 1, 3) + 2);
    default:
      return 0;
  }
}

void TAmDialog::FormShow() {
  open = true;
  ShwRep();
  remembered_.rows = MarksOf(rows);
  remembered_.count = count;
  remembered_.details = m_->Details();
  // Inputs amshg..amshg+3 and kinds kFullUncle..kFullUncle+3 are taken as consecutive.
  for (int i = 0; i < 4; ++i) {
    remembered_.slots[i] = m_->Input(amshg + i);
    remembered_.kindNames[i] = m_->KindName(kFullUncle + i);
  }
}

void TAmDialog::ShwRep() {
  UntickAll(rows);
  for (int i = amshg; i <= ebnamab; ++i)
    if (m_->Count(i) > 0) rows[DesignatedRow(i) - 1].ticked = true;
  const int chosen = KeepNearest(rows);
  count = 0;
  for (int i = amshg; i <= ebnamab && chosen != 0; ++i)
    if (DesignatedRow(i) == chosen && m_->Count(i) > 0) count = m_->Count(i);
  SortIt();
}

void TAmDialog::SortIt() {
  if (KeepNearest(rows) != 0) count = std::max(count, 1);
  Publish();
}

void TAmDialog::k1Click(int row, bool ticked) {
  // Unlike OKBtnClick, a click that changes the rows applies the choice to the model at once.
  if (!ClickRow(rows, row, ticked)) return;
  SortIt();
  MyOk();
}

void TAmDialog::numChange(int value) {
  count = std::clamp(value, Chosen() != 0 ? 1 : 0, kMaxCount);
}

void TAmDialog::MyOk() {
  const CaseFacts before = FactsOf(m_);
  const int r = Chosen();
  // All four counts are cleared first, so only the chosen input carries the count afterwards.
  for (int i = amshg; i <= ebnamab; ++i) SetChosenCount(m_, i, 0);
  if (r == 0) {
    count = 0;
    ResetAm();
  } else {
    // Row 21 gives g = 20/8+1 = 3 and p = 20%8+1 = 5. Position 5 is odd, so it becomes full-cousin
    // depth 2 on input ebnamshg.
    const int g = (r - 1) / kPositions + 1;
    const int p = (r - 1) % kPositions + 1;
    CaseDetails d = m_->Details();
    int input = 0;
    if (p == 1) {
      d.AmGenFull = g;
      input = amshg;
    } else if (p == 2) {
      // The nearer kinds' generations are moved to g as well. The labels loop below then reads
      // every input's caption from generation g.
      d.AmGenHalf = d.AmGenFull = g;
      input = amab;
    } else if (p % 2 == 1) {
      d.CousinDepthFull = (p - 1) / 2;
      d.CousinGenFull = d.AmGenHalf = d.AmGenFull = g;
      input = ebnamshg;
    } else {
      d.CousinGenHalf = g;
      d.CousinDepthHalf = p / 2 - 1;
      d.CousinDepthFull = d.CousinDepthHalf;
      d.CousinGenFull = d.AmGenHalf = d.AmGenFull = g;
      input = ebnamab;
    }
    m_->SetDetails(d);
    SetChosenCount(m_, input, count);
  }
  for (int i = amshg; i <= ebnamab; ++i) {
    // With nothing chosen, rows 1..4 label the four inputs.
    const int row = r != 0 ? DesignatedRow(i) : i - amshg + 1;
    m_->SetInputLabelAndHint(i, rows[row - 1].caption);
  }
  CopyLabelsToKinds(m_, amshg, ebnamab);
  Publish();
  RefreshAfterApply(m_, before);
}

void TAmDialog::OKBtnClick() {
  open = false;
  MyOk();
}

void TAmDialog::CancelBtnClick() {
  const CaseFacts before = FactsOf(m_);
  PutMarks(rows, remembered_.rows);
  count = remembered_.count;
  // Only the six generation and depth fields are restored. All other details keep their current
  // values.
  CaseDetails d = m_->Details();
  const auto& r = remembered_.details;
  d.AmGenFull = r.AmGenFull;
  d.AmGenHalf = r.AmGenHalf;
  d.CousinDepthFull = r.CousinDepthFull;
  d.CousinGenFull = r.CousinGenFull;
  d.CousinDepthHalf = r.CousinDepthHalf;
  d.CousinGenHalf = r.CousinGenHalf;
  m_->SetDetails(d);
  for (int i = 0; i < 4; ++i) {
    m_->SetInput(amshg + i, remembered_.slots[i]);
    m_->SetKindName(kFullUncle + i, remembered_.kindNames[i]);
  }
  open = false;
  Publish();
  RefreshAfterApply(m_, before);
}

void TAmDialog::ResetAm() {
  OfferAll(rows);
  CaseDetails d = m_->Details();
  // With every number at 1, DesignatedRow gives rows 1, 2, 3 and 4 for the four inputs.
  d.AmGenFull = d.AmGenHalf = 1;
  d.CousinDepthFull = d.CousinGenFull = d.CousinDepthHalf = d.CousinGenHalf = 1;
  m_->SetDetails(d);
  for (int i = amshg; i <= ebnamab; ++i) {
    SetChosenCount(m_, i, 0);
    m_->SetInputLabel(i, kResetLabels[i - amshg]);
  }
  CopyLabelsToKinds(m_, amshg, ebnamab);
  Publish();
}

}  // namespace zalvar
