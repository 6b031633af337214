// Uncles dialog window.
#include "app/uncles_window.h"

#include <QGridLayout>


namespace zalvar::app {

// Builds the uncles window. The row checkboxes go into a grid with kPositions rows per column, and
// the count field comes below it. Each check or count change goes to the TAmDialog model and then
// to Acted(). Draw copies the model's rows and count back, passing whether any row is chosen.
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
  count_.Create(this, body(), TAmDialog::kMaxCount, [this](int v) {
    d_.numChange(v);
    Acted();
  });
}

void UnclesWindow::ApplyTexts(bool arabic) { count_.ApplyTexts(which_, arabic); }

void UnclesWindow::Draw() {
  rows_.Draw(d_.rows);
  count_.Draw(d_.Chosen() != 0, d_.count);
}

}  // namespace zalvar::app
