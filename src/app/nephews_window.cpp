// Nephews dialog window.
#include "app/nephews_window.h"

#include <QGridLayout>


namespace zalvar::app {

NephewsWindow::NephewsWindow(TEbnAkhDialog& dialog, QWidget* parent)
    : DetailWindow(DetailDialog::Nephews, parent), d_(dialog) {
  setObjectName(QStringLiteral("EbnAkhDialog"));
  auto* grid = new QGridLayout;
  // Each row toggle is passed to the dialog model first, and Acted is called after it.
  rows_.Create(TEbnAkhDialog::kRows, this, [this](int row, bool on) {
    d_.Click(row, on);
    Acted();
  });
  // Full-brother line in the first column, paternal line in the second.
  for (int r = 1; r <= TEbnAkhDialog::kRows; ++r)
    grid->addWidget(rows_.box(r), (r - 1) / 2, (r - 1) % 2);
  body()->addLayout(grid);
  count_.Create(this, body(), TEbnAkhDialog::kMaxCount, [this](int v) {
    d_.numChange(v);
    Acted();
  });
}

void NephewsWindow::ApplyTexts(bool arabic) { count_.ApplyTexts(which_, arabic); }

void NephewsWindow::Draw() {
  rows_.Draw(d_.rows);
  // The first argument is true only when Chosen() is non-zero.
  count_.Draw(d_.Chosen() != 0, d_.count);
}

}  // namespace zalvar::app
