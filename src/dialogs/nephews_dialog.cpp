// Choosing the nearest nephew and mapping it onto inputs 16/17 and the depths.
#include "dialogs/nephews_dialog.h"

#include <algorithm>

#include "dialogs/dialog_set.h"

namespace zalvar {

namespace {
constexpr std::string_view kCaption = "أبناء الأخوة الأشقاء ولأب";
// ResetEbnAkh writes these two labels to inputs ebnshg and ebnakhab. Unlike the row captions
// below, they have no trailing space.
constexpr std::string_view kResetLabelFull = "ابن شقيق";
constexpr std::string_view kResetLabelHalf = "ابن أخ لأب";
}  // namespace

// The ten rows pair up by depth. Row 2d-1 is the full-brother line at depth d and row 2d is the
// paternal line at depth d, so depth 3 gives rows 5 and 6.
TEbnAkhDialog::TEbnAkhDialog(CaseModel& model, DialogSet& set)
    : caption(kCaption),
      rows(MakeRows({"ابن شقيق ", "ابن أخ لأب ", "ابن ابن شقيق ", "ابن ابن أخ لأب ",
                     "ابن ابن ابن شقيق ", "ابن ابن ابن أخ لأب ", "ابن ابن ابن /ابن شقيق ",
                     "ابن ابن ابن /ابن أخ لأب ", "ابن ابن ابن /ابن ابن شقيق ",
                     "ابن ابن ابن /ابن ابن أخ لأب "})),
      m_(model),
      set_(set) {}

// SetNephewRows is skipped when RowsHeld reports that the model already holds these rows.
void TEbnAkhDialog::Publish() {
  if (!RowsHeld(m_, rows)) m_->SetNephewRows(rows);
}

void TEbnAkhDialog::FormShow() {
  open = true;
  const auto& d = m_->Details();
  UntickAll(rows);
  // A count entered without a depth stands at the first depth.
  if (m_->Count(ebnshg) > 0) rows[2 * std::clamp(d.NephewDepthFull, 1, 5) - 2].ticked = true;
  if (m_->Count(ebnakhab) > 0) rows[2 * std::clamp(d.NephewDepthHalf, 1, 5) - 1].ticked = true;
  // KeepNearest returns the row left ticked, or 0 for none. An odd row takes the full nephews'
  // count and an even row the paternal one.
  const int chosen = KeepNearest(rows);
  count = chosen == 0 ? 0 : m_->Count(chosen % 2 == 1 ? ebnshg : ebnakhab);
  SortIt();
  // This snapshot is what CancelBtnClick restores, so it must be taken after the rows and count
  // are rebuilt.
  remembered_.rows = MarksOf(rows);
  remembered_.count = count;
  remembered_.depthFull = d.NephewDepthFull;
  remembered_.depthHalf = d.NephewDepthHalf;
  remembered_.slots[0] = m_->Input(ebnshg);
  remembered_.slots[1] = m_->Input(ebnakhab);
  remembered_.kindNames[0] = m_->KindName(kFullNephew);
  remembered_.kindNames[1] = m_->KindName(kPaternalNephew);
}

void TEbnAkhDialog::Click(int row, bool ticked) {
  // SortIt runs only when ClickRow reports that the click changed something.
  if (ClickRow(rows, row, ticked)) SortIt();
}

void TEbnAkhDialog::SortIt() {
  // A chosen row with a count of 0 would show a nephew nobody counts, so the count is raised to 1.
  if (KeepNearest(rows) != 0) count = std::max(count, 1);
  Publish();
}

void TEbnAkhDialog::numChange(int value) {
  // The count may be 0 only while no row is chosen. Otherwise it stays in 1..kMaxCount.
  count = std::clamp(value, Chosen() != 0 ? 1 : 0, kMaxCount);
}

void TEbnAkhDialog::MyOk() {
  // The facts are taken before any change so that RefreshAfterApply can compare against them.
  const CaseFacts before = FactsOf(m_);
  const int r = Chosen();
  if (r == 0) {
    count = 0;
    ResetEbnAkh();
    // These labels overwrite the ones ResetEbnAkh just wrote, and set the hints as well.
    m_->SetInputLabelAndHint(ebnshg, rows[0].caption);
    m_->SetInputLabelAndHint(ebnakhab, rows[1].caption);
  } else if (r % 2 == 1) {
    // Row 5 gives full depth (5+1)/2 = 3 with paternal depth 0. Row 4 gives paternal depth 2.
    m_->SetNephewDepths((r + 1) / 2, 0);
    SetChosenCount(m_, ebnshg, count);
    SetChosenCount(m_, ebnakhab, 0);
    m_->SetInputLabelAndHint(ebnshg, rows[r - 1].caption);
  } else {
    m_->SetNephewDepths(0, r / 2);
    SetChosenCount(m_, ebnshg, 0);
    SetChosenCount(m_, ebnakhab, count);
    m_->SetInputLabelAndHint(ebnakhab, rows[r - 1].caption);
  }
  CopyLabelsToKinds(m_, ebnshg, ebnakhab);
  Publish();
  // A nephew excludes every uncle, so an uncle chosen meanwhile is dropped.
  if (r != 0 && count >= 1 && set_->uncles.open) {
    set_->uncles.ResetAm();
    set_->uncles.Close();
  }
  RefreshAfterApply(m_, before);
}

void TEbnAkhDialog::OKBtnClick() {
  open = false;
  MyOk();
}

void TEbnAkhDialog::CancelBtnClick() {
  const CaseFacts before = FactsOf(m_);
  // Rows, count, depths, both inputs and both kind names go back to their state at FormShow.
  PutMarks(rows, remembered_.rows);
  count = remembered_.count;
  m_->SetNephewDepths(remembered_.depthFull, remembered_.depthHalf);
  m_->SetInput(ebnshg, remembered_.slots[0]);
  m_->SetInput(ebnakhab, remembered_.slots[1]);
  m_->SetKindName(kFullNephew, remembered_.kindNames[0]);
  m_->SetKindName(kPaternalNephew, remembered_.kindNames[1]);
  open = false;
  Publish();
  RefreshAfterApply(m_, before);
}

void TEbnAkhDialog::ResetEbnAkh() {
  OfferAll(rows);
  m_->SetNephewDepths(0, 0);
  SetChosenCount(m_, ebnshg, 0);
  SetChosenCount(m_, ebnakhab, 0);
  m_->SetInputLabel(ebnshg, kResetLabelFull);
  m_->SetInputLabel(ebnakhab, kResetLabelHalf);
  CopyLabelsToKinds(m_, ebnshg, ebnakhab);
  Publish();
}

}  // namespace zalvar
