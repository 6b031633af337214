// The about panel's contents.
#include "app/about_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/screen_font.h"

namespace zalvar::app {

// Builds a raised panel with title, version, warning and button in one column; the labels and the
// button are children of the panel, so Qt deletes them with it.
AboutPanel::AboutPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("AboutPanel"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  setLayoutDirection(Qt::RightToLeft);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xE8));
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(40, 24, 40, 24);
  layout->setSpacing(14);

  auto* title = new QLabel(this);
  title_ = title;
  title->setObjectName(QStringLiteral("AboutTitle"));
  QFont big(ArabicFamily());
  big.setPointSize(26);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);

  auto* version = new QLabel(this);
  version_ = version;
  QFont mid(ArabicFamily());
  mid.setPointSize(14);
  version->setFont(mid);
  version->setAlignment(Qt::AlignCenter);

  auto* warning = new QLabel(this);
  warning_ = warning;
  warning->setObjectName(QStringLiteral("AboutWarning"));
  warning->setFont(mid);
  warning->setAlignment(Qt::AlignCenter);
  // The warning's own palette is copied and only its text colour is changed, so the other labels
  // keep black text.
  QPalette red = warning->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  warning->setPalette(red);

  ok_ = new QPushButton(QStringLiteral("Ok"), this);
  ok_->setObjectName(QStringLiteral("HolOk"));
  ok_->setDefault(true);
  ok_->setMinimumWidth(100);
  // The button's click is forwarded as the panel's confirmed signal, so listeners connect to the
  // panel rather than to the button.
  connect(ok_, &QPushButton::clicked, this, &AboutPanel::confirmed);

  layout->addWidget(title);
  layout->addWidget(version);
  layout->addWidget(warning);
  layout->addWidget(ok_, 0, Qt::AlignCenter);
  // ApplyLanguage writes through title_, version_ and warning_, so it must run after all three are
  // assigned; the panel thus starts in Arabic.
  ApplyLanguage(true);
}

void AboutPanel::ApplyLanguage(bool arabic) {
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  title_->setText(arabic ? QStringLiteral("Zalvar زلفار") : QStringLiteral("Zalvar"));
  version_->setText(arabic ? QStringLiteral("نسخة 3.5") : QStringLiteral("Version 3.5"));
  warning_->setText(arabic ? QStringLiteral("لم تعتمد من جهة شرعية بعد")
                           : QStringLiteral("Not yet approved by a religious authority"));
  // The Arabic and English texts differ in length, so the panel is resized to fit whichever was
  // just set.
  adjustSize();
}

}  // namespace zalvar::app
