// Not a test: shows the kindred window with a substitution case entered through its
// panels, for looking at it on a real display and taking screenshots.
//   app_kindred_show ar|en sisters|uncles|tree [help] [milliseconds]
#include <QApplication>
#include <QTimer>
#include <cstring>
#include <iostream>

#include "app/app_setup.h"
#include "app/rhm_form.h"

using namespace zalvar;

namespace {
int IdOf(const app::TRhmForm& w, int no2) {
  for (int id : w.kase().Relations().NzlIdsOf(no2))
    if (w.kase().InSchoolFilter(id)) return id;
  return 0;
}

void Select(app::TRhmForm& w, int no2) {
  w.substitutionGrid()->setCurrentCell(w.SubstitutionRow(IdOf(w, no2)), app::nzl_col::kCount);
}

void Type(QTableWidget* grid, int row, int col, int value) {
  if (QTableWidgetItem* item = grid->item(row, col)) item->setText(QString::number(value));
}
}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  app::PrepareApplication(qapp);
  if (argc < 3) {
    std::cerr << "usage: app_kindred_show ar|en sisters|uncles|tree [help] [milliseconds]\n";
    return 2;
  }
  const bool arabic = std::strcmp(argv[1], "en") != 0;
  const bool sisters = std::strcmp(argv[2], "sisters") == 0;
  int ms = 0;
  bool help = false;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "help") == 0)
      help = true;
    else
      ms = std::atoi(argv[i]);
  }
  app::TRhmForm w;
  w.OpenFrom(sisters ? Hanbali : Maliki, true, arabic, "4800");
  w.show();
  app::TRhmPanels& p = *w.panels();
  if (sisters) {
    // Two dead full sisters: one left a son, the other two daughters.
    Select(w, 65);
    Type(p.groupGrid(), 0, 2, 2);
    Type(p.groupChildren(), 0, 1, 1);
    Type(p.groupChildren(), 1, 2, 2);
    p.mdlonBox()->click();
  } else if (std::strcmp(argv[2], "tree") == 0) {
    // A dead daughter with a son and a daughter, and a dead daughter's dead son's son.
    Select(w, 1);
    const DescendantsTree& t = w.kase().Tree();
    p.SelectNode(t.Roots()[0]);
    p.treeButton(DescendantsTree::Button::SonBelow)->click();
    p.treeButton(DescendantsTree::Button::DaughterSameLevel)->click();
    p.SelectNode(t.Roots()[0]);
    p.treeButton(DescendantsTree::Button::DaughterSameLevel)->click();
    p.treeButton(DescendantsTree::Button::SonBelow)->click();
    p.treeButton(DescendantsTree::Button::SonBelow)->click();
  } else {
    // A maternal uncle and a paternal aunt; the grid then stands on the first
    // descendant, so the tree is on view.
    for (int no2 : {101, 97}) {
      Select(w, no2);
      Type(w.substitutionGrid(), w.SubstitutionRow(IdOf(w, no2)), app::nzl_col::kCount, 1);
    }
    Select(w, 1);
  }
  if (help) p.helpButton()->click();
  if (ms > 0) QTimer::singleShot(ms, &qapp, &QApplication::quit);
  return qapp.exec();
}
