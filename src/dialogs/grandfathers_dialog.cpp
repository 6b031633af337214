// Choosing the grandfather's level and mapping it onto input 9 and its label.
#include "dialogs/grandfathers_dialog.h"

#include "dialogs/dialog_set.h"

namespace zalvar {

namespace {
constexpr std::string_view kCaption = "الجد(الذي يدلي بذكور خلص)ـ";
}  // namespace

TJdDialog::TJdDialog(CaseModel& model, DialogSet& set)
    : caption(kCaption),
      rows(MakeRows(
          {"أب أب ", "أب أب أب ", "أب أب أب / أب ", "أب أب أب / أب أب ", "أب أب أب / أب أب أب "})),
      m_(model),
      set_(set) {}

void TJdDialog::Publish() {
  if (!RowsHeld(m_, rows)) m_->SetGrandfatherRows(rows);
}

void TJdDialog::FormShow() {
  open = true;
  // The marks are remembered after MyJdRepare so they match the case, and the whole input slot is
  // kept so that Cancel puts it back as it was.
  MyJdRepare();
  remembered_.rows = MarksOf(rows);
  remembered_.level = m_->Details().JdLevel;
  remembered_.slot = m_->Input(jd);
}

void TJdDialog::MyJdRepare() {
  UntickAll(rows);
  const int level = m_->Details().JdLevel;
  // A level of 0, or one outside 1..5, leaves every row unticked.
  if (level >= 1 && level <= kRows) rows[level - 1].ticked = true;
  SortIt();
}

void TJdDialog::SortIt() {
  KeepNearest(rows);
  Publish();
}

void TJdDialog::k1Click(int row, bool ticked) {
  if (!ClickRow(rows, row, ticked)) return;
  SortIt();
  // The grandmothers are re-sorted here only when their dialog is open; MyOk re-sorts them in any
  // case when the count or the level changes.
  set_->CloseNephewsAndUncles();
  if (set_->grandmothers.open) set_->grandmothers.SortJda();
}

void TJdDialog::MyOk() {
  const CaseFacts before = FactsOf(m_);
  const int r = Chosen();
  // A chosen row sets count 1 and its caption as the label; none sets count 0, level 0 and the
  // dialog caption.
  SetChosenCount(m_, jd, r != 0 ? 1 : 0);
  m_->SetGrandfatherLevel(r);
  m_->SetInputLabel(jd, r != 0 ? rows[r - 1].caption : caption);
  Publish();
  RefreshAfterApply(m_, before);
  // The grandmothers related through a grandfather who is alive lose their share
  // whether or not their dialog happens to be open.
  if (m_->Count(jd) != before.counts[jd] || m_->Details().JdLevel != before.details.JdLevel)
    set_->grandmothers.SortJda();
}

void TJdDialog::OKBtnClick() {
  open = false;
  MyOk();
}

void TJdDialog::CancelBtnClick() {
  const CaseFacts before = FactsOf(m_);
  PutMarks(rows, remembered_.rows);
  m_->SetGrandfatherLevel(remembered_.level);
  m_->SetInput(jd, remembered_.slot);
  open = false;
  Publish();
  RefreshAfterApply(m_, before);
  if (m_->Count(jd) != before.counts[jd] || m_->Details().JdLevel != before.details.JdLevel)
    set_->grandmothers.SortJda();
}

void TJdDialog::Reset() {
  // The count of jd is left as it stands.
  m_->SetGrandfatherLevel(0);
  OfferAll(rows);
  open = false;
  Publish();
}

}  // namespace zalvar
