// The about panel that covers the main window at start and when chosen from the
// menu; confirming it the first time starts the program's work.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace zalvar::app {

class AboutPanel : public QFrame {
  Q_OBJECT
 public:
  explicit AboutPanel(QWidget* parent);
  QPushButton* okButton() const { return ok_; }
  void ApplyLanguage(bool arabic);

 Q_SIGNALS:
  void confirmed();

 private:
  QPushButton* ok_;
  QLabel* title_;
  QLabel* version_;
  QLabel* warning_;
};

}  // namespace zalvar::app
