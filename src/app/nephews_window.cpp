// Nephews dialog window.
#include "app/nephews_window.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "app/qt_text.h"

namespace zalvar::app {

NephewsWindow::NephewsWindow(TEbnAkhDialog& dialog, QWidget* parent)
    : DetailWindow(DetailDialog::Nephews, parent), d_(dialog) {
  setObjectName(QStringLiteral("EbnAkhDialog"));
  auto* grid = new QGridLayout;
  rows_.Create(TEbnAkhDialog::kRows, this, [this](int row, bool on) {
    d_.Click(row, on);
    Acted();
  });
  // Full-brother line in the first column, paternal line in the second.
  for (int r = 1; r <= TEbnAkhDialog::kRows; ++r)
    grid->addWidget(rows_.box(r), (r - 1) / 2, (r - 1) % 2);
  body()->addLayout(grid);
  auto* countRow = new QHBoxLayout;
  countLabel_ = new QLabel(this);
  count_ = new QSpinBox(this);
  count_->setObjectName(QStringLiteral("num"));
  count_->setRange(0, TEbnAkhDialog::kMaxCount);
  connect(count_, &QSpinBox::valueChanged, this, [this](int v) {
    d_.numChange(v);
    Acted();
  });
  countRow->addWidget(countLabel_);
  countRow->addWidget(count_);
  countRow->addStretch();
  body()->addLayout(countRow);
}

void NephewsWindow::ApplyTexts(bool arabic) {
  countLabel_->setText(Q(DialogText(which_, DialogPart::CountLabel, arabic)));
}

void NephewsWindow::Draw() {
  rows_.Draw(d_.rows);
  const QSignalBlocker block(count_);
  count_->setMinimum(d_.Chosen() != 0 ? 1 : 0);
  count_->setValue(d_.count);
}

}  // namespace zalvar::app
