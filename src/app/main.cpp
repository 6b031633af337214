// Zalvar's desktop program.
#include <QApplication>

#include "app/app_setup.h"
#include "app/session_ui_qt.h"
#include "app/zalvar_form.h"
#include "files/program_folder.h"

int main(int argc, char** argv) {
  zalvar::app::GuardedApplication app(argc, argv);
  zalvar::app::PrepareApplication(app);
  const auto folder =
      zalvar::ResolveProgramFolder(zalvar::ExecutablePath(argv[0]), zalvar::HomeOption(argc, argv));
  zalvar::app::QtSessionUi sessionUi;
  zalvar::app::QtWindowUi windowUi;
  zalvar::app::TZalvarForm form(folder, sessionUi, windowUi);
  sessionUi.SetParent(&form);
  form.showMaximized();
  return QApplication::exec();
}
