// The status bar's three panels: the modified mark, the residuaries line and the
// latest explanatory message.
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <array>
#include <string>

namespace zalvar::app {

class StatusPanels : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusPanels(QWidget* parent = nullptr);
  // The texts as the interface language shows them.
  void Draw(const std::array<std::string, 3>& texts, bool arabic);
  QLabel* panel(int i) const { return panels_[static_cast<size_t>(i)]; }

 private:
  std::array<QLabel*, 3> panels_{};
};

}  // namespace zalvar::app
