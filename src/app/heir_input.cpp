// Behaviour of the heir inputs and their check-box panels.
#include "app/heir_input.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

namespace zalvar::app {

HeirInputBox::HeirInputBox(int input, bool stepped, QWidget* parent)
    : QSpinBox(parent), input_(input), stepped_(stepped) {
  // Counts range from 0 to 200 until ShowCount widens the maximum. The filter on the line edit
  // lets clicks on the text be reported.
  setObjectName(QStringLiteral("input%1").arg(input));
  setRange(0, 200);
  // Stepped counts are typed as well; the others change only through their dialog
  // or check box.
  lineEdit()->setReadOnly(!stepped);
  lineEdit()->installEventFilter(this);
  setAlignment(Qt::AlignCenter);
  setAutoFillBackground(true);
  // Without buttons and with a step of 0, a non-stepped box cannot be changed by its arrows.
  if (!stepped) {
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setSingleStep(0);
  }
}

// Non-stepped boxes ignore every step request, including those from the arrow and page keys.
void HeirInputBox::stepBy(int steps) {
  if (stepped_) QSpinBox::stepBy(steps);
}

QAbstractSpinBox::StepEnabled HeirInputBox::stepEnabled() const {
  return stepped_ ? QSpinBox::stepEnabled() : StepNone;
}

void HeirInputBox::ShowCount(int count, int upperLimit) {
  const QSignalBlocker block(this);
  // The maximum is the larger of the limit and the count: with count 5 and limit 3, the box shows
  // 5 instead of clamping to 3. Signals are blocked, so countEdited is not emitted.
  setMaximum(std::max(upperLimit, count));
  // Rewriting an unchanged value would move the cursor of a count being typed.
  if (value() != count) setValue(count);
}

void HeirInputBox::SetBackground(const QColor& colour) {
  QPalette p = palette();
  // Skips setPalette when the colour is unchanged. The text is forced black so it stays readable
  // on every background.
  if (p.color(QPalette::Base) == colour) return;
  p.setColor(QPalette::Base, colour);
  p.setColor(QPalette::Text, Qt::black);
  setPalette(p);
}

// A left release on the text is reported for both kinds of box. The event is still passed on, so
// editing and selection behave as usual.
bool HeirInputBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    Q_EMIT clicked(input_);
  return QSpinBox::eventFilter(watched, event);
}

void HeirInputBox::focusInEvent(QFocusEvent* event) {
  QSpinBox::focusInEvent(event);
  Q_EMIT entered(input_);
}

void HeirInputBox::focusOutEvent(QFocusEvent* event) {
  QSpinBox::focusOutEvent(event);
  // Clears any selection left in the text when the box loses focus.
  lineEdit()->deselect();
}

void HeirInputBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Stepped boxes keep these keys for ordinary editing; for the others the key is swallowed after
  // `clicked` is emitted.
  if (!stepped_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    // The keyboard's way to click an input that opens a dialog.
    Q_EMIT clicked(input_);
    event->accept();
    return;
  }
  QSpinBox::keyPressEvent(event);
}

void HeirInputBox::wheelEvent(QWheelEvent* event) {
  // The wheel changes only a stepped box that has focus. An ignored wheel event goes on to the
  // parent, so scrolling past a box does not change its count.
  if (stepped_ && hasFocus())
    QSpinBox::wheelEvent(event);
  else
    event->ignore();
}

CheckOverlay::CheckOverlay(int input, bool opensDialog, QWidget* parent)
    : QFrame(parent), input_(input), opensDialog_(opensDialog), box_(new QCheckBox(this)) {
  setAutoFillBackground(true);
  box_->setObjectName(QStringLiteral("check%1").arg(input));
  box_->installEventFilter(this);
  // A box that opens a dialog is not connected to `clicked`; its mouse and key events are handled
  // in eventFilter instead.
  if (!opensDialog_) {
    connect(box_, &QCheckBox::clicked, this, [this](bool on) { Q_EMIT toggledByUser(input_, on); });
  }
}

void CheckOverlay::Show(bool checked, const QColor& colour) {
  {
    // Signals are blocked only around setChecked, so toggledByUser fires only for a user's click.
    const QSignalBlocker block(box_);
    box_->setChecked(checked);
  }
  QPalette p = palette();
  if (p.color(QPalette::Window) != colour) {
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    setPalette(p);
  }
}

bool CheckOverlay::eventFilter(QObject* watched, QEvent* event) {
  // Focus-in is reported for both kinds of box; all other filtering applies only to a box that
  // opens a dialog.
  if (watched != box_) return QFrame::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) Q_EMIT entered(input_);
  if (!opensDialog_) return QFrame::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)
        return QFrame::eventFilter(watched, event);
      // Space and Enter open the dialog as releasing the mouse does; the box itself
      // is never ticked by them.
      if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        Q_EMIT released(input_);
      return true;
    }
    // Presses and double clicks are swallowed so the box is never ticked; only a left-button
    // release emits `released`.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Q_EMIT released(input_);
      return true;
    default:
      return QFrame::eventFilter(watched, event);
  }
}

void CheckOverlay::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The box fills the panel except a 2-pixel strip on the left.
  box_->setGeometry(rect().adjusted(2, 0, 0, 0));
}

}  // namespace zalvar::app
