// Descendants dialog window.
#include "app/descendants_window.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "app/qt_text.h"

namespace zalvar::app {

namespace {
// A count field hidden while its row is not ticked keeps its place, so that the
// dialog keeps its size and the rows stay under the mouse.
void KeepPlace(QWidget* w) {
  // The size is kept while the widget is hidden, so the layout holds its space.
  QSizePolicy policy = w->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  w->setSizePolicy(policy);
}

// The count of a row just ticked takes the keyboard, its text selected, so that a
// number typed next replaces it.
void FocusCount(QSpinBox* count) {
  // A count the last redraw left hidden gets no focus.
  if (!count->isVisible()) return;
  count->setFocus(Qt::OtherFocusReason);
  count->selectAll();
}
}  // namespace

DescendantsWindow::DescendantsWindow(TPranchDialog& dialog, QWidget* parent)
    : DetailWindow(DetailDialog::Descendants, parent), d_(dialog) {
  setObjectName(QStringLiteral("PranchDialog"));
  auto* groups = new QHBoxLayout;

  maleGroup_ = new QGroupBox(this);
  auto* maleGrid = new QGridLayout(maleGroup_);
  // The male rows fill column 0. Their count label and spin box sit below the rows, and the
  // stretch row after them pushes everything up.
  male_.Create(TPranchDialog::kRows, maleGroup_, [this](int row, bool on) {
    d_.MaleClick(row, on);
    Acted();
    // The count gets the focus only when the model made the clicked row its male row.
    if (on && d_.MaleRow() == row) FocusCount(maleCount_);
  });
  for (int r = 1; r <= TPranchDialog::kRows; ++r) maleGrid->addWidget(male_.box(r), r - 1, 0);
  maleCountLabel_ = new QLabel(maleGroup_);
  maleCount_ = new QSpinBox(maleGroup_);
  maleCount_->setObjectName(QStringLiteral("MaleCount"));
  // The range starts at 0; Draw raises the minimum to 1 while a male row is chosen.
  maleCount_->setRange(0, TPranchDialog::kMaxCount);
  connect(maleCount_, &QSpinBox::valueChanged, this, [this](int v) {
    d_.SetMaleCount(v);
    Acted();
  });
  KeepPlace(maleCountLabel_);
  KeepPlace(maleCount_);
  maleGrid->addWidget(maleCountLabel_, TPranchDialog::kRows, 0);
  maleGrid->addWidget(maleCount_, TPranchDialog::kRows + 1, 0);
  maleGrid->setRowStretch(TPranchDialog::kRows + 2, 1);

  femaleGroup_ = new QGroupBox(this);
  auto* femaleGrid = new QGridLayout(femaleGroup_);
  female_.Create(TPranchDialog::kRows, femaleGroup_, [this](int row, bool on) {
    d_.FemaleClick(row, on);
    Acted();
    // The count gets the focus only when the model left the clicked row ticked.
    if (on && d_.female[static_cast<size_t>(row - 1)].ticked)
      FocusCount(femaleCounts_[static_cast<size_t>(row - 1)]);
  });
  femaleCountLabel_ = new QLabel(femaleGroup_);
  // The count label heads column 1 in grid row 0, so checkbox r and its count share grid row r.
  femaleGrid->addWidget(femaleCountLabel_, 0, 1);
  for (int r = 1; r <= TPranchDialog::kRows; ++r) {
    femaleGrid->addWidget(female_.box(r), r, 0);
    auto* count = new QSpinBox(femaleGroup_);
    count->setObjectName(QStringLiteral("FemaleCount%1").arg(r));
    // Each female count is at least 1. The lambda captures r, so it updates that row's count.
    count->setRange(1, TPranchDialog::kMaxCount);
    connect(count, &QSpinBox::valueChanged, this, [this, r](int v) {
      d_.SetFemaleCount(r, v);
      Acted();
    });
    KeepPlace(count);
    femaleCounts_[static_cast<size_t>(r - 1)] = count;
    femaleGrid->addWidget(count, r, 1);
  }
  femaleGrid->setRowStretch(TPranchDialog::kRows + 1, 1);

  groups->addWidget(maleGroup_);
  groups->addWidget(femaleGroup_);
  body()->addLayout(groups);
}

// The female count label uses CountLabel and the male one SecondCountLabel.
void DescendantsWindow::ApplyTexts(bool arabic) {
  maleGroup_->setTitle(Q(DialogText(which_, DialogPart::MaleGroup, arabic)));
  femaleGroup_->setTitle(Q(DialogText(which_, DialogPart::FemaleGroup, arabic)));
  femaleCountLabel_->setText(Q(DialogText(which_, DialogPart::CountLabel, arabic)));
  maleCountLabel_->setText(Q(DialogText(which_, DialogPart::SecondCountLabel, arabic)));
}

// Redraws every control from d_. The blockers keep the values put in from being sent back through
// SetMaleCount, SetFemaleCount and Acted.
void DescendantsWindow::Draw() {
  male_.Draw(d_.male);
  female_.Draw(d_.female);
  const bool maleChosen = d_.MaleRow() != 0;
  {
    const QSignalBlocker block(maleCount_);
    // The minimum is set before the value, so a count of 0 is accepted while no male row is
    // chosen.
    maleCount_->setMinimum(maleChosen ? 1 : 0);
    maleCount_->setValue(d_.maleCount);
  }
  maleCount_->setVisible(maleChosen);
  maleCountLabel_->setVisible(maleChosen);
  for (int r = 1; r <= TPranchDialog::kRows; ++r) {
    QSpinBox* count = femaleCounts_[static_cast<size_t>(r - 1)];
    const bool ticked = d_.female[static_cast<size_t>(r - 1)].ticked;
    const QSignalBlocker block(count);
    // Only a ticked row's count is loaded; an unticked row's hidden box keeps its old value.
    if (ticked) count->setValue(d_.femaleCount[static_cast<size_t>(r - 1)]);
    count->setVisible(ticked);
  }
}

}  // namespace zalvar::app
