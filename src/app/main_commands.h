// The commands of the main window as actions, named as the menu items, with the
// menu bar that holds them; toolbar buttons reuse the same actions.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QMenuBar>
#include <map>
#include <string>

#include "engine/case_model.h"
#include "files/main_view.h"

namespace zalvar::app {

class MainCommands : public QObject {
  Q_OBJECT
 public:
  explicit MainCommands(QWidget* window);

  // The action of a menu item or menu ("NewM", "FileM", ...); throws when unknown.
  QAction* action(const std::string& name) const;
  QMenuBar* TakeMenuBar();
  QMenuBar* menuBar() const { return menuBar_; }

  void ApplyLanguage(bool arabic, bool booksShown);
  void ShowBooksState(bool arabic, bool booksShown);
  void CheckView(ViewMode view);

 private:
  QAction* Add(const std::string& name, QMenu* menu);

  QMenuBar* menuBar_;
  std::map<std::string, QAction*, std::less<>> actions_;
  QActionGroup* views_;
};

}  // namespace zalvar::app
