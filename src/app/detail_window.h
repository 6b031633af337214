// What the windows of the five detail dialogs share: caption and buttons in the
// current language, the rows of check boxes drawn from a dialog model's rows, and
// the report that the case changed.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "dialogs/choice_rows.h"
#include "files/captions.h"

namespace zalvar::app {

// Check boxes drawn from a dialog's rows: withdrawn rows stay in place, disabled,
// so that nothing moves under the mouse.
class RowBoxes {
 public:
  // `clicked(row, ticked)` is called with rows numbered from 1.
  void Create(int count, QWidget* parent, const std::function<void(int, bool)>& clicked);
  void Draw(const ChoiceRows& rows);
  QCheckBox* box(int row) const { return boxes_[static_cast<size_t>(row - 1)]; }
  int size() const { return static_cast<int>(boxes_.size()); }

 private:
  std::vector<QCheckBox*> boxes_;
};

// The count field under the rows of the nephews and uncles dialogs: one count for
// the chosen kind, at least 1 while a kind is chosen.
class CountField {
 public:
  // `changed(value)` is called when the user steps the count.
  void Create(QWidget* parent, QVBoxLayout* body, int maxCount,
              const std::function<void(int)>& changed);
  void ApplyTexts(DetailDialog which, bool arabic);
  void Draw(bool chosen, int count);
  QSpinBox* spin() const { return count_; }

 private:
  QLabel* label_ = nullptr;
  QSpinBox* count_ = nullptr;
};

class DetailWindow : public QDialog {
  Q_OBJECT
 public:
  DetailWindow(DetailDialog which, QWidget* parent);

  // Whether the dialog model is open, and drawing the window from it.
  virtual bool ModelOpen() const = 0;
  virtual void Draw() = 0;
  void ApplyLanguage(bool arabic);
  QPushButton* okButton() const { return ok_; }
  // Shown in front with the keyboard on its first chosen row, else its first row.
  void ShowInFront();
  QPushButton* cancelButton() const { return cancel_; }
  // Who runs the window's answers (OK, Cancel, closing) on the case: the main
  // window puts the case back and says why when one fails, and redraws.
  using Guard = std::function<void(const std::function<void()>&)>;
  void SetGuard(Guard guard) { guard_ = std::move(guard); }

 Q_SIGNALS:
  // The dialog model changed the case or closed.
  void changed();

 protected:
  virtual void Ok() = 0;
  virtual void Cancel() = 0;
  // The user closed the window without OK or Cancel.
  virtual void CloseUnanswered() = 0;
  virtual void ApplyTexts(bool /*arabic*/) {}

  QVBoxLayout* body() const { return body_; }
  // Redraws and reports a change after an action on the model.
  void Acted();
  // An answer of the window, through the guard when there is one.
  void Answer(const std::function<void()>& action);
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void reject() override;

  DetailDialog which_;

 private:
  Guard guard_;
  QVBoxLayout* body_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace zalvar::app
