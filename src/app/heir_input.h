// One heir input of the panel: a count typed in or stepped by its arrows, or one
// changed only by a dialog (opened by a click, Enter or Space), check box or
// button; and the small panel with a check box that covers some inputs.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QSpinBox>

namespace zalvar::app {

class HeirInputBox : public QSpinBox {
  Q_OBJECT
 public:
  HeirInputBox(int input, bool stepped, QWidget* parent);
  int input() const { return input_; }
  bool stepped() const { return stepped_; }
  void stepBy(int steps) override;
  // The count as the model holds it, without reporting it as a user's change.
  void ShowCount(int count, int upperLimit);
  void SetBackground(const QColor& colour);

 Q_SIGNALS:
  void clicked(int input);
  void entered(int input);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  StepEnabled stepEnabled() const override;

 private:
  int input_;
  bool stepped_;
};

// A check box on a small panel laid over an input; it takes the input's colour.
class CheckOverlay : public QFrame {
  Q_OBJECT
 public:
  // `opensDialog`: a click does not tick the box, releasing the mouse (or Space or
  // Enter) reports released() instead (the grandfather's box opens its dialog).
  CheckOverlay(int input, bool opensDialog, QWidget* parent);
  QCheckBox* box() const { return box_; }
  int input() const { return input_; }
  void Show(bool checked, const QColor& colour);

 Q_SIGNALS:
  void toggledByUser(int input, bool checked);
  void released(int input);
  // The box took the keyboard focus.
  void entered(int input);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int input_;
  bool opensDialog_;
  QCheckBox* box_;
};

}  // namespace zalvar::app
