// Drawing and arranging the heir panel.
#include "app/heir_panel.h"

#include <algorithm>

#include "app/qt_text.h"
#include "files/captions.h"
#include "files/shown_text.h"

namespace zalvar::app {

namespace {
// Inputs that change by steps of one through their arrows and arrow keys.
constexpr SmallSet kStepped = {zojat, shg, shga, akhab, akhtab, akhwaom, motek};
// Inputs covered by a check-box panel; the grandfather's box opens his dialog.
constexpr SmallSet kOverlaid = {zoj, ab, om, jd, BytAlmal, rahm, moslem};

// Absent uses the caller's colour, ExcludedCounted is yellow, and any other state is white.
QColor StateColour(InputState state, const QColor& absent) {
  switch (state) {
    case InputState::Absent:
      return absent;
    case InputState::ExcludedCounted:
      return Qt::yellow;
    default:
      return Qt::white;
  }
}
}  // namespace

HeirPanel::HeirPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("HeirPanel"));
  // Inputs and labels are created for indexes 1 to kInputCount. A change reaches countEdited only
  // from the user, because ShowCount blocks signals while the model's count is written.
  for (int i = 1; i <= kInputCount; ++i) {
    auto* in = new HeirInputBox(i, kStepped.Has(i), this);
    inputs_[i] = in;
    // Under a check-box panel the box, not the input, takes the keyboard.
    if (kOverlaid.Has(i)) in->setFocusPolicy(Qt::NoFocus);
    connect(in, &QSpinBox::valueChanged, this, [this, i](int v) { Q_EMIT countEdited(i, v); });
    connect(in, &HeirInputBox::clicked, this, &HeirPanel::inputClicked);
    connect(in, &HeirInputBox::entered, this, &HeirPanel::inputEntered);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("label%1").arg(i));
    labels_[i] = label;
  }
  for (int i : kOverlaid.Members()) {
    // Only jd's panel opens a dialog. `released` is emitted only by such a panel, so
    // grandfatherReleased comes only from jd, while toggledByUser comes only from the others.
    auto* o = new CheckOverlay(i, i == jd, this);
    overlays_[i] = o;
    connect(o, &CheckOverlay::toggledByUser, this, &HeirPanel::checkToggled);
    connect(o, &CheckOverlay::released, this, [this] { Q_EMIT grandfatherReleased(); });
    connect(o, &CheckOverlay::entered, this, &HeirPanel::inputEntered);
  }
  kindredButton_ = new QPushButton(this);
  kindredButton_->setObjectName(QStringLiteral("RhmBtn"));
  connect(kindredButton_, &QPushButton::clicked, this, &HeirPanel::kindredClicked);
  siblingsBox_ = new QCheckBox(this);
  siblingsBox_->setObjectName(QStringLiteral("AkhwaSum"));
  connect(siblingsBox_, &QCheckBox::clicked, this, &HeirPanel::siblingsBoxToggled);
  // The tab order is set once here. The texts start in Arabic until the owner calls ApplyLanguage
  // again.
  SetTabOrder();
  ApplyLanguage(true);
}

// Inputs follow their number order, except that BntEbnEbn comes right after bntebn. The boxes of
// zoj, ab, om and jd follow zojat, and those of BytAlmal, rahm and moslem follow ebnakhab.
void HeirPanel::SetTabOrder() {
  std::vector<QWidget*> chain;
  for (int i = 1; i <= kInputCount; ++i) {
    if (i == BntEbnEbn) continue;
    chain.push_back(inputs_[i]);
    if (i == bntebn) chain.push_back(inputs_[BntEbnEbn]);
    if (i == zojat)
      for (int o : {zoj, ab, om, jd}) chain.push_back(overlays_[o]->box());
    if (i == ebnakhab)
      for (int o : {BytAlmal, rahm, moslem}) chain.push_back(overlays_[o]->box());
  }
  // Each widget is linked to the next, making a single chain from the first input to the last.
  for (size_t k = 1; k < chain.size(); ++k) setTabOrder(chain[k - 1], chain[k]);
}

void HeirPanel::ApplyLanguage(bool arabic) {
  kindredButton_->setText(Q(FindWindowText("RhmBtn")->In(arabic)));
  siblingsBox_->setText(Q(FindWindowText("AkhwaSum")->In(arabic)));
  siblingsBox_->setToolTip(Q(FindWindowText("AkhwaSum.Hint")->In(arabic)));
}

// Each input gets its count, state colour, tooltip and visibility from the model. The rahm label
// is never shown.
void HeirPanel::Draw(const CaseModel& m, const QColor& absentColour) {
  for (int i = 1; i <= kInputCount; ++i) {
    const auto& slot = m.Input(i);
    auto* in = inputs_[i];
    const bool shown = m.Visible(i);
    const QColor colour = StateColour(m.State(i), absentColour);
    in->ShowCount(slot.count, slot.upperLimit);
    in->SetBackground(colour);
    in->setToolTip(Q(ShownText(slot.hint, m.Arabic())));
    in->setVisible(shown);
    labels_[i]->setText(Q(slot.label));
    labels_[i]->setToolTip(Q(slot.labelHint));
    labels_[i]->setVisible(shown && i != rahm);
    if (auto* o = overlays_[i]) {
      // A panel is ticked only when the count is exactly 1, so a count of 2 shows it unticked. It
      // is raised so it stays above its input.
      o->Show(slot.count == 1, colour);
      o->box()->setToolTip(Q(ShownText(slot.hint, m.Arabic())));
      o->setVisible(shown);
      if (shown) o->raise();
    }
  }
  overlays_[moslem]->box()->setEnabled(!m.Visible(moslem));
  // isVisibleTo(this) judges the rahm panel relative to this panel, so the button follows it even
  // while the whole panel is hidden.
  kindredButton_->setVisible(overlays_[rahm]->isVisibleTo(this));
  {
    const QSignalBlocker block(siblingsBox_);
    siblingsBox_->setChecked(m.SiblingsTwoPlus());
  }
  siblingsBox_->setVisible(m.SiblingsBoxOffered());
  // New texts change the labels' widths, so the labels are placed again.
  PlaceLabels();
}

void HeirPanel::SetInputSize(const QSize& size) {
  for (int i = 1; i <= kInputCount; ++i) inputs_[i]->resize(size);
}

// The layout and view are kept for later calls to PlaceLabels. Inputs with an empty rectangle keep
// their previous geometry.
void HeirPanel::Arrange(const HeirLayout& layout, ViewMode view) {
  layout_ = layout;
  view_ = view;
  for (int i = 1; i <= kInputCount; ++i) {
    const QRect& r = layout.inputs[i];
    if (r.isEmpty()) continue;
    inputs_[i]->setGeometry(r);
    if (auto* o = overlays_[i]) o->setGeometry(OverlayRect(r));
  }
  kindredButton_->setGeometry(layout.kindredButton);
  // As wide as its text, from the left edge of its place, as the labels are.
  QRect siblings = layout.siblingsBox;
  // The box is never wider than its place, and no wider than its text needs.
  siblings.setWidth(std::min(siblings.width(), siblingsBox_->sizeHint().width()));
  siblingsBox_->setGeometry(siblings);
  setMinimumSize(layout.panel);
  PlaceLabels();
}

void HeirPanel::PlaceLabels() {
  // Labels are as wide as their text and start at their input's left edge.
  for (int i = 1; i <= kInputCount; ++i) {
    // Labels with an empty box keep their last geometry.
    const QRect& box = layout_.labels[i];
    if (box.isEmpty()) continue;
    QLabel* label = labels_[i];
    // The width comes from the text plus 6 pixels, so a long label may reach beyond its box.
    const int textWidth = label->fontMetrics().horizontalAdvance(label->text()) + 6;
    // A label never gets less height than its font needs.
    const int height = std::max(box.height(), label->fontMetrics().height() + 2);
    if (view_ == ViewMode::HeirsView) {
      label->setAlignment(Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignBottom);
      // The label's bottom stays on the box's bottom edge. For example, a box at y 40 with height
      // 20 has bottom 59, so a 20-pixel label starts at 59+1-20 = 40.
      label->setGeometry(box.x(), box.bottom() + 1 - height, textWidth, height);
    } else {
      label->setAlignment(Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter);
      // In the single column the label is centred on its row, beside the input.
      label->setGeometry(box.x(), box.center().y() - height / 2, textWidth, height);
    }
  }
}

}  // namespace zalvar::app
