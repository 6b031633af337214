// Grandfathers dialog window.
#include "app/grandfathers_window.h"

namespace zalvar::app {

GrandfathersWindow::GrandfathersWindow(TJdDialog& dialog, QWidget* parent)
    : DetailWindow(DetailDialog::Grandfathers, parent), d_(dialog) {
  setObjectName(QStringLiteral("JdDialog"));
  // Each click passes the 1-based row and its tick state to k1Click, then Acted redraws from the
  // model and emits `changed`.
  rows_.Create(TJdDialog::kRows, this, [this](int row, bool on) {
    d_.k1Click(row, on);
    Acted();
  });
  for (int r = 1; r <= TJdDialog::kRows; ++r) body()->addWidget(rows_.box(r));
}

}  // namespace zalvar::app
