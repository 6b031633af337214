// What the program sets on the application before its first window: title,
// style, the Arabic font; and the application object that keeps an exception out
// of Qt's event loop.
#pragma once

#include <QApplication>
#include <functional>

namespace zalvar::app {

void PrepareApplication(QApplication& app);
// Loads Qt's own translation for Arabic or removes it for English; false when the
// Arabic translation cannot be found.
bool SetQtLanguage(bool arabic);

// The last line of defence: an exception that a handler let through is shown to
// the user instead of ending the program. Every handler of the windows reports
// its own failures; this catches what one of them missed.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
  // Who shows the failure; without one it goes to standard error.
  static void SetFailureHandler(std::function<void(const QString&)> handler);
};

}  // namespace zalvar::app
