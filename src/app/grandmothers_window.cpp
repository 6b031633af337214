// Grandmothers dialog window.
#include "app/grandmothers_window.h"

#include <QGridLayout>

#include "app/qt_text.h"

namespace zalvar::app {

GrandmothersWindow::GrandmothersWindow(TJdatDialog& dialog, QWidget* parent)
    : DetailWindow(DetailDialog::Grandmothers, parent), d_(dialog) {
  setObjectName(QStringLiteral("JdatDialog"));
  rules_ = new QLabel(this);
  rules_->setObjectName(QStringLiteral("RuleLabel"));
  rules_->setWordWrap(true);
  rules_->setMinimumWidth(420);
  body()->addWidget(rules_);
  auto* grid = new QGridLayout;
  rows_.Create(TJdatDialog::kRows, this, [this](int row, bool on) {
    d_.Click(TJdatDialog::LevelOf(row), TJdatDialog::PositionOf(row), on);
    Acted();
  });
  // One line per level, the mother's line first.
  for (int r = 1; r <= TJdatDialog::kRows; ++r)
    grid->addWidget(rows_.box(r), TJdatDialog::LevelOf(r) - 1, TJdatDialog::PositionOf(r) - 1);
  body()->addLayout(grid);
}

void GrandmothersWindow::Draw() {
  rules_->setText(Q(d_.ruleText));
  rows_.Draw(d_.rows);
}

}  // namespace zalvar::app
