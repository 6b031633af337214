// Status bar panels.
#include "app/status_panels.h"

#include "app/qt_text.h"
#include "files/shown_text.h"

namespace zalvar::app {

namespace {
// Builds the status bar from three sunken labels whose minimum widths come from this table, 50,
// 200 and 100 pixels. The first label is also capped at its width, and the third takes the room
// that is left. Draw converts each text to the interface language and sets a label's text only
// when it differs.
constexpr std::array<int, 3> kWidths = {50, 200, 100};
}  // namespace

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  setSizeGripEnabled(false);
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    label->setMinimumWidth(kWidths[static_cast<size_t>(i)]);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    panels_[static_cast<size_t>(i)] = label;
    // The message panel takes the room that is left; its text is often long.
    addWidget(label, i == 2 ? 1 : 0);
  }
  panels_[0]->setMaximumWidth(kWidths[0]);
}

void StatusPanels::Draw(const std::array<std::string, 3>& texts, bool arabic) {
  for (size_t i = 0; i < 3; ++i) {
    const QString t = Q(ShownText(texts[i], arabic));
    if (panels_[i]->text() != t) panels_[i]->setText(t);
    // The tooltip repeats the whole text, which a narrow panel may cut off.
    panels_[i]->setToolTip(t);
  }
}

}  // namespace zalvar::app
