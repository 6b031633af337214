// Zalvar's desktop program: zalvar [--home DIR] [FILE.TRK]
#include <QApplication>

#include "app/app_setup.h"
#include "app/session_ui_qt.h"
#include "app/zalvar_form.h"

int main(int argc, char** argv) {
  // Qt takes its own options out of the arguments; the program's remain.
  zalvar::app::GuardedApplication app(argc, argv);
  zalvar::app::PrepareApplication(app);
  zalvar::app::QtSessionUi sessionUi;
  zalvar::app::QtWindowUi windowUi;
  const auto form = zalvar::app::MakeMainWindow(argc, argv, sessionUi, windowUi);
  sessionUi.SetParent(form.get());
  form->showMaximized();
  return QApplication::exec();
}
