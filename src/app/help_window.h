// The user guide in a window of its own, opened at the section of the place the
// user asked from (the main window, its result grid, the kindred window in either
// method).
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <filesystem>

namespace zalvar::app {

// The guide's sections the program opens.
enum HelpContext {
  kHelpMainWindow = 4,
  kHelpResultGrid = 6,
  kHelpProximity = 7,
  kHelpSubstitution = 8
};

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(std::filesystem::path programFolder, std::filesystem::path shippedData,
             QWidget* parent = nullptr);

  void SetShippedData(std::filesystem::path shippedData) { shipped_ = std::move(shippedData); }
  // Shows the guide of the language at the context's section, or a message saying
  // where the guide was looked for when it is not there.
  void ShowContext(int context, bool arabic);

  QTextBrowser* browser() const { return browser_; }
  bool GuideFound() const { return found_; }

 private:
  std::filesystem::path programFolder_;
  std::filesystem::path shipped_;
  QTextBrowser* browser_ = nullptr;
  bool found_ = false;
  bool placed_ = false;
};

}  // namespace zalvar::app
