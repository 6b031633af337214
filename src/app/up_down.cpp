// The arrow pair.
#include "app/up_down.h"

#include <QBoxLayout>
#include <algorithm>

namespace zalvar::app {

// Two auto-repeating arrow buttons move position_ one step within the range given here. Each click
// goes through Step, which clamps through SetPosition and then emits clicked. The signal fires
// even when the clamp leaves the position unchanged at an end. SetPosition on its own clamps
// without a signal. The horizontal pair puts the left, downward arrow first.
UpDown::UpDown(Qt::Orientation orientation, int minimum, int maximum, QWidget* parent)
    : QWidget(parent),
      minimum_(minimum),
      maximum_(maximum),
      position_(minimum),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
  const bool horizontal = orientation == Qt::Horizontal;
  auto* layout =
      new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The arrows point the way they move the size, whatever the text direction.
  setLayoutDirection(Qt::LeftToRight);
  up_->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
  down_->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
  up_->setAutoRepeat(true);
  down_->setAutoRepeat(true);
  if (horizontal) {
    layout->addWidget(down_);
    layout->addWidget(up_);
  } else {
    layout->addWidget(up_);
    layout->addWidget(down_);
  }
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::SetPosition(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
}

void UpDown::Step(int steps) {
  SetPosition(position_ + steps);
  Q_EMIT clicked(position_);
}

}  // namespace zalvar::app
