// Menus of the main window built from the caption table.
#include "app/main_commands.h"

#include <QKeySequence>
#include <array>
#include <stdexcept>
#include <vector>

#include "app/qt_text.h"
#include "files/captions.h"

namespace zalvar::app {

namespace {
// ApplyLanguage sets this caption after the table captions, so it wins over any caption the table
// gives CompareM.
constexpr BiText kCompareSchoolsCaption{"مقارنة ال&مذاهب", "Compare the &Schools"};

struct MenuEntry {
  const char* menu;
  std::vector<const char*> items;  // an empty menu is an action on the bar itself
};
// Menus appear on the bar in this order. HelpM and AboutM have no items, so each becomes an action
// directly on the bar.
const std::array<MenuEntry, 6> kMenus = {{
    {"FileM", {"NewM", "OpenM", "SaveM", "SaveAsM", "DeductM", "pdf1", "PrintM", "PrevM", "ExitM"}},
    {"N1", {"N2"}},
    {"ViewM", {"WarthaShow", "OneColM", "TrkaShow", "BooksM", "CompareM"}},
    {"OptM", {"Opt2M", "FontM", "BKM", "ChgLngM"}},
    {"HelpM", {}},
    {"AboutM", {}},
}};
}  // namespace

MainCommands::MainCommands(QWidget* window)
    : QObject(window), menuBar_(new QMenuBar(window)), views_(new QActionGroup(this)) {
  menuBar_->setObjectName(QStringLiteral("MainMenu"));
  for (const auto& entry : kMenus) {
    if (entry.items.empty()) {
      Add(entry.menu, nullptr);
      continue;
    }
    QMenu* menu = menuBar_->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(entry.menu));
    // The menu's own action is stored under the menu's name, so action("FileM") resolves like any
    // item.
    actions_[entry.menu] = menu->menuAction();
    for (const char* item : entry.items) Add(item, menu);
  }
  // A QActionGroup is exclusive by default, so checking one view unchecks the other two.
  for (const char* v : {"WarthaShow", "OneColM", "TrkaShow"}) {
    QAction* a = action(v);
    a->setCheckable(true);
    views_->addAction(a);
  }
  ApplyLanguage(true, true);
}

QAction* MainCommands::Add(const std::string& name, QMenu* menu) {
  auto* a = new QAction(this);
  a->setObjectName(Q(name));
  // A shortcut is set only when the caption table has the command with a non-empty shortcut. Names
  // missing from the table still get an action.
  if (const CommandCaption* c = FindCommand(name); c && !c->shortcut.empty())
    a->setShortcut(QKeySequence(Q(c->shortcut)));
  if (menu)
    menu->addAction(a);
  else
    menuBar_->addAction(a);
  actions_[name] = a;
  return a;
}

QAction* MainCommands::action(const std::string& name) const {
  const auto it = actions_.find(name);
  // An unknown name fails at once with its name in the message, instead of handing back a null
  // action.
  if (it == actions_.end()) throw std::out_of_range("no command " + name);
  return it->second;
}

QMenuBar* MainCommands::TakeMenuBar() {
  return menuBar_;
}

void MainCommands::ApplyLanguage(bool arabic, bool booksShown) {
  for (const auto& c : kCommandCaptions) {
    // Every command in the caption table must already have an action here, or action() throws,
    // even out of the constructor.
    QAction* a = action(std::string(c.menu));
    a->setText(Q(c.caption.In(arabic)));
    // Only commands that also have a toolbar button get a tooltip.
    if (!c.button.empty()) a->setToolTip(Q(c.hint.In(arabic)));
  }
  action("BooksM")->setText(Q(BooksMenuCaption(arabic, booksShown)));
  action("CompareM")->setText(Q(kCompareSchoolsCaption.In(arabic)));
  menuBar_->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
}

void MainCommands::ShowBooksState(bool arabic, bool booksShown) {
  action("BooksM")->setText(Q((booksShown ? lang::kHideBooks : lang::kShowBooks).In(arabic)));
}

// Any view other than the two named ones maps to TrkaShow.
void MainCommands::CheckView(ViewMode view) {
  const char* name = view == ViewMode::HeirsView            ? "WarthaShow"
                     : view == ViewMode::HeirsAndEstateView ? "OneColM"
                                                            : "TrkaShow";
  action(name)->setChecked(true);
}

}  // namespace zalvar::app
