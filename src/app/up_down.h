// A pair of arrow buttons that move a position within a range, as a stepper
// without a text field.
#pragma once

#include <QToolButton>
#include <QWidget>

namespace zalvar::app {

class UpDown : public QWidget {
  Q_OBJECT
 public:
  UpDown(Qt::Orientation orientation, int minimum, int maximum, QWidget* parent);
  int position() const { return position_; }
  void SetPosition(int position);
  // One step as a click on an arrow does.
  void Step(int steps);
  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 Q_SIGNALS:
  void clicked(int position);

 private:
  int minimum_, maximum_, position_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace zalvar::app
