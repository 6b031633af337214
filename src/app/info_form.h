// The information window: what the user must know before entering a case
// (multiple kinship, drowning victims, the hermaphrodite, the missing person, the
// unborn child, bars to inheritance, successive deaths).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace zalvar::app {

class TInfoForm : public QDialog {
  Q_OBJECT
 public:
  explicit TInfoForm(QWidget* parent = nullptr);
  static QString InfoText(bool arabic = true);
  void ApplyLanguage(bool arabic);
  QLabel* label() const { return label_; }
  // Shows the window centred on the screen, in front of the others.
  void ShowInFront();

 private:
  QLabel* label_;
  QPushButton* close_;
  bool arabic_ = true;
};

}  // namespace zalvar::app
