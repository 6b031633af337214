// Shared parts of the detail dialog windows.
#include "app/detail_window.h"

#include <QCloseEvent>
#include <QScreen>
#include <algorithm>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include "app/qt_text.h"

namespace zalvar::app {

// Each box captures its own row number, counted from 1, so `clicked` learns the row without
// looking up the sender. Boxes are appended in row order, so `box(r)` finds row r at index r-1.
// The connection is to `clicked`, which Qt emits only for user clicks and not for `setChecked`.
void RowBoxes::Create(int count, QWidget* parent, const std::function<void(int, bool)>& clicked) {
  for (int row = 1; row <= count; ++row) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QStringLiteral("row%1").arg(row));
    QObject::connect(box, &QCheckBox::clicked, parent,
                     [clicked, row](bool on) { clicked(row, on); });
    boxes_.push_back(box);
  }
}

// Stops at the shorter of the two lists, so any extra boxes or rows are left as they were. Signals
// are blocked so that redrawing from the model is never reported back as a click. Rows not offered
// stay in place, disabled.
void RowBoxes::Draw(const ChoiceRows& rows) {
  for (size_t i = 0; i < boxes_.size() && i < rows.size(); ++i) {
    QCheckBox* box = boxes_[i];
    const QSignalBlocker block(box);
    box->setText(Q(rows[i].caption));
    box->setChecked(rows[i].ticked);
    box->setEnabled(rows[i].offered);
  }
}

// Non-modal, so the main window stays usable while the dialog is up. Subclasses add their rows to
// `body_`, which sits above the centred button row. Both buttons go through Answer, so a guard,
// once set, runs them too.
DetailWindow::DetailWindow(DetailDialog which, QWidget* parent) : QDialog(parent), which_(which) {
  setModal(false);
  auto* outer = new QVBoxLayout(this);
  body_ = new QVBoxLayout;
  outer->addLayout(body_);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(this);
  ok_->setObjectName(QStringLiteral("OKBtn"));
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("CancelBtn"));
  ok_->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  outer->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { Answer([this] { Ok(); }); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Answer([this] { Cancel(); }); });
}

// ApplyTexts runs before Draw, so the redraw already sees the new language; Draw runs only while
// the model is open.
void DetailWindow::ApplyLanguage(bool arabic) {
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  setWindowTitle(Q(DialogText(which_, DialogPart::Caption, arabic)));
  ok_->setText(Q(DialogText(which_, DialogPart::Ok, arabic)));
  cancel_->setText(Q(DialogText(which_, DialogPart::Cancel, arabic)));
  ApplyTexts(arabic);
  if (ModelOpen()) Draw();
  // The whole title stays readable: room for it beside the frame's own buttons.
  int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 160;
  if (const QScreen* s = screen()) titleWidth = std::min(titleWidth, s->availableGeometry().width());
  setMinimumWidth(titleWidth);
}

// Focus goes to the first enabled, visible box that is ticked; failing that, to the first enabled,
// visible box. For example, if box 1 is disabled, box 2 unticked and box 3 ticked, box 3 gets the
// keyboard.
void DetailWindow::ShowInFront() {
  adjustSize();
  show();
  raise();
  activateWindow();
  QCheckBox* first = nullptr;
  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    if (!box->isEnabled() || !box->isVisibleTo(this)) continue;
    if (box->isChecked()) {
      first = box;
      break;
    }
    if (!first) first = box;
  }
  if (first) first->setFocus(Qt::OtherFocusReason);
}

void DetailWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // The keyboard goes back to the input that opened the dialog.
  if (QWidget* owner = parentWidget(); owner && owner->isVisible()) owner->activateWindow();
}

// Draws only while the model is open, but emits `changed` either way, so the owner also hears of a
// close.
void DetailWindow::Acted() {
  if (ModelOpen()) Draw();
  Q_EMIT changed();
}

// Without a guard the action runs here and Acted redraws. With a guard, only the action is handed
// over and Acted is not called, so the guard must do any redrawing itself.
void DetailWindow::Answer(const std::function<void()>& action) {
  if (!guard_) {
    action();
    Acted();
    return;
  }
  guard_(action);
}

void DetailWindow::closeEvent(QCloseEvent* event) {
  // Not QDialog's own handler: that would answer Cancel.
  if (ModelOpen()) Answer([this] { CloseUnanswered(); });
  // An answer that failed leaves the dialog open, as it was.
  if (ModelOpen())
    event->ignore();
  else
    event->accept();
}

// QDialog::reject is not called; the window hides only once the model reports that it is closed.
void DetailWindow::reject() {
  // Escape answers as Cancel does.
  if (ModelOpen()) Answer([this] { Cancel(); });
  if (!ModelOpen()) hide();
}

// The count ranges from 0 to `maxCount`. `changed` is tied to `valueChanged`, which fires for
// typed values as well as steps; Draw blocks it.
void CountField::Create(QWidget* parent, QVBoxLayout* body, int maxCount,
                        const std::function<void(int)>& changed) {
  auto* row = new QHBoxLayout;
  label_ = new QLabel(parent);
  count_ = new QSpinBox(parent);
  count_->setObjectName(QStringLiteral("num"));
  count_->setRange(0, maxCount);
  QObject::connect(count_, &QSpinBox::valueChanged, parent, changed);
  row->addWidget(label_);
  row->addWidget(count_);
  row->addStretch();
  body->addLayout(row);
}

void CountField::ApplyTexts(DetailDialog which, bool arabic) {
  label_->setText(Q(DialogText(which, DialogPart::CountLabel, arabic)));
}

// While a kind is chosen the minimum is 1, and QSpinBox clamps to its range, so a count of 0 is
// shown as 1, and no signal reports that.
void CountField::Draw(bool chosen, int count) {
  const QSignalBlocker block(count_);
  count_->setMinimum(chosen ? 1 : 0);
  count_->setValue(count);
}

}  // namespace zalvar::app
