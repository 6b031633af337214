// The absent-relatives line.
#include "app/absent_note.h"

#include <QPainter>
#include <QStyle>

namespace zalvar::app {

// The button gets the note's parent, not the note, so the owner places it beside the note;
// unchecked and unwrapped, it first shows the down arrow.
AbsentNote::AbsentNote(QWidget* parent) : QLabel(parent), expand_(new QToolButton(parent)) {
  setObjectName(QStringLiteral("AbsentNote"));
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  expand_->setObjectName(QStringLiteral("AbsentNoteExpand"));
  expand_->setCheckable(true);
  expand_->setAutoRaise(true);
  connect(expand_, &QToolButton::toggled, this, &AbsentNote::SetExpanded);
  ShowButtonState();
}

void AbsentNote::SetNote(const QString& text) {
  // An unchanged text skips the relayout; an empty one also hides the button, since there is
  // nothing to expand.
  if (text == this->text()) return;
  setText(text);
  setToolTip(text);
  expand_->setVisible(!text.isEmpty());
  updateGeometry();
  update();
}

void AbsentNote::SetExpanded(bool expanded) {
  // Word wrap is the expanded state itself, read by expanded(), the size hints and the painting;
  // wrapped, the height is capped at MaxHeight, and unwrapped the cap is lifted.
  if (expanded != wordWrap()) setWordWrap(expanded);
  setMaximumHeight(expanded ? MaxHeight() : QWIDGETSIZE_MAX);
  {
    // Blocked so that a check set from code does not emit toggled and reenter this method.
    const QSignalBlocker block(expand_);
    expand_->setChecked(expanded);
  }
  ShowButtonState();
  updateGeometry();
  update();
}

void AbsentNote::ApplyLanguage(bool arabic) {
  arabic_ = arabic;
  ShowButtonState();
}

void AbsentNote::ShowButtonState() {
  const bool open = wordWrap();
  expand_->setArrowType(open ? Qt::UpArrow : Qt::DownArrow);
  expand_->setToolTip(open ? (arabic_ ? QStringLiteral("سطر واحد") : QStringLiteral("One line"))
                           : (arabic_ ? QStringLiteral("عرض النص كاملاً")
                                      : QStringLiteral("Show the whole text")));
}

namespace {
// In full the note grows to at most this many lines; its hint holds the rest.
constexpr int kMaxLines = 6;
}  // namespace

QSize AbsentNote::sizeHint() const {
  // Unwrapped, the hint is twenty widths of M wide and one line tall, plus margins and four
  // pixels.
  if (wordWrap()) return QLabel::sizeHint().boundedTo(QSize(QWIDGETSIZE_MAX, MaxHeight()));
  return QSize(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 20,
               fontMetrics().height() + 2 * margin() + 4);
}

QSize AbsentNote::minimumSizeHint() const {
  if (wordWrap()) return QLabel::minimumSizeHint().boundedTo(QSize(QWIDGETSIZE_MAX, MaxHeight()));
  return QSize(0, fontMetrics().height() + 2 * margin() + 4);
}

// For example, a line spacing of 16 and no margin give 6 × 16 + 0 + 4 = 100 pixels.
int AbsentNote::MaxHeight() const {
  return kMaxLines * fontMetrics().lineSpacing() + 2 * margin() + 4;
}

void AbsentNote::paintEvent(QPaintEvent* event) {
  if (wordWrap()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const QRect area = contentsRect();
  // Unwrapped, line breaks become spaces and the text is elided at the right to the contents
  // width, so it stays on one line.
  const QString line = fontMetrics().elidedText(QString(text()).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                                Qt::ElideRight, area.width());
  style()->drawItemText(&painter, area, Qt::AlignVCenter | Qt::AlignLeading, palette(), isEnabled(),
                        line, foregroundRole());
}

}  // namespace zalvar::app
