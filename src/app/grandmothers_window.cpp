// Grandmothers dialog window.
#include "app/grandmothers_window.h"

#include <QGridLayout>

#include "app/qt_text.h"

namespace zalvar::app {

namespace {
// The school's grandmother rules in English, as the dialog composes them in Arabic.
QString EnglishRules(const CaseModel& m) {
  // Three parts joined by " / ". A MaxGrandmothers at or above kUnlimited reads "no limit";
  // otherwise the number itself, so 2 gives "at most: 2".
  const MadhhabRules& r = m.Rules();
  QString text = Q(m.MadhhabName()) + QStringLiteral(": ");
  text += r.NearPaternalExcludesFarMaternal
              ? QStringLiteral("the nearer on the father's side excludes the farther on the "
                               "mother's")
              : QStringLiteral("the nearer on the father's side does not exclude the farther on "
                               "the mother's");
  text += QStringLiteral(" / at most: ");
  text += r.MaxGrandmothers >= kUnlimited ? QStringLiteral("no limit")
                                          : QString::number(r.MaxGrandmothers);
  text += r.AncestorExcludesGrandmother
              ? QStringLiteral(" / the father and the grandfather exclude the grandmothers "
                               "related through them")
              : QStringLiteral(" / the father and the grandfather do not exclude the "
                               "grandmothers related through them");
  return text;
}
}  // namespace

GrandmothersWindow::GrandmothersWindow(TJdatDialog& dialog, const CaseModel& model,
                                       QWidget* parent)
    : DetailWindow(DetailDialog::Grandmothers, parent), d_(dialog), model_(model) {
  setObjectName(QStringLiteral("JdatDialog"));
  rules_ = new QLabel(this);
  rules_->setObjectName(QStringLiteral("RuleLabel"));
  rules_->setWordWrap(true);
  rules_->setMinimumWidth(420);
  body()->addWidget(rules_);
  // Grid rows are levels and columns are positions; both count from 1 in TJdatDialog, hence the
  // shift by one.
  auto* grid = new QGridLayout;
  rows_.Create(TJdatDialog::kRows, this, [this](int row, bool on) {
    // The flat row number is split back into level and position before the model sees the click.
    d_.Click(TJdatDialog::LevelOf(row), TJdatDialog::PositionOf(row), on);
    Acted();
  });
  // One line per level, the mother's line first.
  for (int r = 1; r <= TJdatDialog::kRows; ++r)
    grid->addWidget(rows_.box(r), TJdatDialog::LevelOf(r) - 1, TJdatDialog::PositionOf(r) - 1);
  body()->addLayout(grid);
}

void GrandmothersWindow::Draw() {
  // One language, one direction: the label never mixes the two.
  const bool arabic = model_.Arabic();
  // In Arabic the model's own rule text is used; in English it is composed here from the case's
  // rules.
  rules_->setText(arabic ? Q(d_.ruleText) : EnglishRules(model_));
  rules_->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  // Without AlignAbsolute, Qt swaps Left and Right under a right-to-left direction, and the text
  // would sit on the wrong side.
  rules_->setAlignment(Qt::AlignAbsolute | (arabic ? Qt::AlignRight : Qt::AlignLeft));
  rows_.Draw(d_.rows);
}

}  // namespace zalvar::app
