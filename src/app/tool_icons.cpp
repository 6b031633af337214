// Drawing the toolbar images.
#include "app/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zalvar::app {

namespace {
// Paints each toolbar image onto a new transparent 24 by 24 pixmap with antialiasing and a thin
// dark pen, then wraps it in a QIcon. Shared shapes come from two helpers: a page with a cut
// top-right corner, and a framed table whose left and right bars stand for heirs and estate.
constexpr int kSize = 24;

void Page(QPainter& p) {
  QPainterPath path;
  path.moveTo(5, 2);
  path.lineTo(15, 2);
  path.lineTo(20, 7);
  path.lineTo(20, 22);
  path.lineTo(5, 22);
  path.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(path);
  // These two lines draw the fold, since the outline cuts the corner from (15,2) to (20,7).
  p.drawLine(15, 2, 15, 7);
  p.drawLine(15, 7, 20, 7);
}

// The heirs column is four 5-pixel bars at x=4 and the estate column four 9-pixel bars at x=11,
// with rows 4 pixels apart from y=5. The three table icons differ only in which columns are
// filled.
void Columns(QPainter& p, bool heirs, bool estate) {
  p.setBrush(Qt::white);
  p.drawRect(2, 3, 20, 18);
  if (heirs) {
    p.setBrush(QColor(120, 160, 220));
    for (int row = 0; row < 4; ++row) p.drawRect(4, 5 + row * 4, 5, 2);
  }
  if (estate) {
    p.setBrush(QColor(230, 200, 90));
    for (int row = 0; row < 4; ++row) p.drawRect(11, 5 + row * 4, 9, 2);
  }
}
}  // namespace

QIcon MakeToolIcon(ToolIcon which) {
  QPixmap pixmap(kSize, kSize);
  // Filled first because a new QPixmap's contents are undefined.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1.2));
  switch (which) {
    case ToolIcon::New:
      Page(p);
      break;
    case ToolIcon::Open:
      p.setBrush(QColor(240, 200, 90));
      p.drawRect(2, 7, 20, 14);
      p.drawRect(2, 4, 8, 3);
      break;
    case ToolIcon::Save:
      p.setBrush(QColor(70, 100, 170));
      p.drawRect(3, 3, 18, 18);
      p.setBrush(Qt::white);
      p.drawRect(7, 3, 10, 7);
      p.drawRect(6, 14, 12, 7);
      break;
    case ToolIcon::Print:
      p.setBrush(Qt::white);
      p.drawRect(7, 2, 10, 8);
      p.setBrush(QColor(150, 150, 150));
      p.drawRect(2, 9, 20, 9);
      p.setBrush(Qt::white);
      p.drawRect(7, 15, 10, 7);
      break;
    case ToolIcon::Preview:
      Page(p);
      // The magnifier has no fill and a thicker pen, so the page shows through the lens.
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(40, 40, 40), 2));
      p.drawEllipse(QPointF(11, 12), 4.5, 4.5);
      p.drawLine(14, 15, 19, 20);
      break;
    case ToolIcon::Heirs:
      Columns(p, true, false);
      break;
    case ToolIcon::HeirsAndEstate:
      Columns(p, true, true);
      break;
    case ToolIcon::Estate:
      Columns(p, false, true);
      break;
    case ToolIcon::Info:
      p.setBrush(QColor(60, 120, 200));
      p.drawEllipse(2, 2, 20, 20);
      p.setPen(QPen(Qt::white, 2.5));
      p.drawLine(12, 10, 12, 18);
      p.drawPoint(12, 6);
      break;
  }
  return QIcon(pixmap);
}

}  // namespace zalvar::app
