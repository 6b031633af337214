// Uncles dialog window.
#include "app/uncles_window.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "app/qt_text.h"

namespace zalvar::app {

UnclesWindow::UnclesWindow(TAmDialog& dialog, QWidget* parent)
    : DetailWindow(DetailDialog::Uncles, parent), d_(dialog) {
  setObjectName(QStringLiteral("AmDialog"));
  auto* grid = new QGridLayout;
  rows_.Create(TAmDialog::kRows, this, [this](int row, bool on) {
    d_.k1Click(row, on);
    Acted();
  });
  // One column per generation, nearest first.
  for (int r = 1; r <= TAmDialog::kRows; ++r)
    grid->addWidget(rows_.box(r), (r - 1) % TAmDialog::kPositions, (r - 1) / TAmDialog::kPositions);
  body()->addLayout(grid);
  auto* countRow = new QHBoxLayout;
  countLabel_ = new QLabel(this);
  count_ = new QSpinBox(this);
  count_->setObjectName(QStringLiteral("num"));
  count_->setRange(0, TAmDialog::kMaxCount);
  connect(count_, &QSpinBox::valueChanged, this, [this](int v) {
    d_.numChange(v);
    Acted();
  });
  countRow->addWidget(countLabel_);
  countRow->addWidget(count_);
  countRow->addStretch();
  body()->addLayout(countRow);
}

void UnclesWindow::ApplyTexts(bool arabic) {
  countLabel_->setText(Q(DialogText(which_, DialogPart::CountLabel, arabic)));
}

void UnclesWindow::Draw() {
  rows_.Draw(d_.rows);
  const QSignalBlocker block(count_);
  count_->setMinimum(d_.Chosen() != 0 ? 1 : 0);
  count_->setValue(d_.count);
}

}  // namespace zalvar::app
