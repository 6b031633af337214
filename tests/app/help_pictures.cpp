// Pictures for the user guide, taken from the program as a user would see it, and
// a look at the guide itself as the help window's text browser shows it.
//   help_pictures pictures OUTPUT_FOLDER   the guide's pictures (data/help/images)
//   help_pictures render PAGE.html OUTPUT_PREFIX
//                                          the page in a QTextBrowser, one PNG per screen
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <iostream>
#include <vector>

#include "app/app_setup.h"
#include "app/books_panel_view.h"
#include "app/descendants_window.h"
#include "app/result_grid.h"
#include "app/rhm_form.h"
#include "app_driver.h"

using namespace zalvar;

namespace {

// The guide's pictures are shown at their natural size, so they are kept small.
void Save(const QPixmap& picture, const QString& folder, const QString& name) {
  const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
  if (!picture.save(file)) std::cerr << "cannot write " << file.toStdString() << "\n";
}

QPixmap Grab(QWidget* w) {
  QApplication::processEvents();
  return w->grab();
}

void TypeCount(QTableWidget* grid, int row, int count) {
  if (row >= 0 && grid->item(row, 3)) grid->item(row, 3)->setText(QString::number(count));
}

void TypeCell(QTableWidget* grid, int row, int col, int value) {
  if (QTableWidgetItem* item = grid->item(row, col)) item->setText(QString::number(value));
}

// Moves the substitution grid to the school's row of relation `no2`, as a click does.
void SelectRelation(app::TRhmForm& w, int no2) {
  for (int id : w.kase().Relations().NzlIdsOf(no2))
    if (w.kase().InSchoolFilter(id)) {
      w.substitutionGrid()->setCurrentCell(w.SubstitutionRow(id), app::nzl_col::kCount);
      return;
    }
}

// The topic "math" (the calculation of shares) is one of the texts shipped with the program.
constexpr int kMathTopic = 70;

int Pictures(const QString& out) {
  QDir().mkpath(out);
  test::TempHome home;
  // The shipped texts: the books panel opens its topics from them.
  test::AppDriver d(home.path(), {1100, 860}, std::filesystem::path(ZALVAR_SOURCE_DATA));
  auto* f = d.form.get();

  // Wife, two daughters, mother and father: an increase ('awl) from 24 to 27.
  d.Step(zojat, 1);
  d.EnterDaughters(2);
  d.Check(om, true);
  d.Check(ab, true);
  for (bool arabic : {true, false}) {
    const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    if (d.model().Arabic() != arabic) f->ArEnClick();
    if (d.model().School() != Shafii) f->MthCBChange(Shafii);
    // A user's clicks come one event apart; the layout settles in between.
    QApplication::processEvents();
    f->OneColMClick();
    Save(Grab(f), out, QStringLiteral("main-") + lang);

    f->TrkaShowClick();
    QWidget* grid = f->resultGrid();
    const QPixmap whole = Grab(f);
    // The grid alone, without the tool bar.
    const QPoint at = grid->mapTo(f, QPoint(0, 0));
    // The grid's columns take about 740 pixels, on the side the language starts from.
    const int width = std::min(f->width(), 760);
    const int x = arabic ? f->width() - width : 0;
    Save(whole.copy(QRect(x, at.y(), width, std::min(f->height() - at.y(), 250))), out,
         QStringLiteral("result-") + lang);
    f->OneColMClick();

    d.ClickInput(bnt);
    Save(Grab(f->descendantsWindow()), out, QStringLiteral("descendants-") + lang);
    f->descendantsWindow()->cancelButton()->click();
  }
  if (!d.model().Arabic()) f->ArEnClick();

  // The books panel with a topic open: the tree on its language's side, the text beside it,
  // in a window narrow enough for the picture to show it whole.
  f->resize(760, 860);
  for (bool arabic : {true, false}) {
    const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    if (d.model().Arabic() != arabic) f->ArEnClick();
    app::BooksPanelView* books = f->booksPanel();
    // The panel drawn taller, as a user drags its divider to read.
    auto* split = f->findChild<QSplitter*>(QStringLiteral("BooksSplitter"));
    const QList<int> sizes = split->sizes();
    split->setSizes({sizes[0] + sizes[1] - 330, 330});
    books->OpenNode(books->NodeOf(kMathTopic));
    QApplication::processEvents();
    Save(Grab(books), out, QStringLiteral("books-") + lang);
  }
  if (!d.model().Arabic()) f->ArEnClick();

  // The kindred window, opened from a fresh main window in the school of its method:
  // a daughter's son and a daughter's daughter (Hanafi, proximity); two dead full
  // sisters, one with a son and the other with two daughters (Hanbali, substitution,
  // with the intermediaries table open); a tree of dead daughters and their children
  // (Shafii).
  enum class Kindred { Hanafi, Sisters, Tree };
  struct Shot {
    Kindred kind;
    int school;
    const char* name;
  };
  for (bool arabic : {true, false}) {
    const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    for (const Shot& shot : {Shot{Kindred::Hanafi, Hanafi, "kindred-hanafi-"},
                             Shot{Kindred::Sisters, Hanbali, "kindred-substitution-"},
                             Shot{Kindred::Tree, Shafii, "kindred-tree-"}}) {
      test::TempHome kinHome;
      test::AppDriver k(kinHome.path(), {1000, 640});
      if (!arabic) k.form->ArEnClick();
      k.form->MthCBChange(shot.school);
      k.form->heirPanel()->kindredButton()->click();
      app::TRhmForm* w = k.form->rhmForm();
      w->resize(1000, shot.kind == Kindred::Hanafi ? 640 : 900);
      QApplication::processEvents();
      app::TRhmPanels& p = *w->panels();
      switch (shot.kind) {
        case Kindred::Hanafi:
          for (int no1 : {1, 2}) TypeCount(w->proximityGrid(), w->ProximityRow(no1), 1);
          w->hideZerosBox()->click();
          break;
        case Kindred::Sisters:
          SelectRelation(*w, 65);
          TypeCell(p.groupGrid(), 0, 2, 2);
          TypeCell(p.groupChildren(), 0, 1, 1);
          TypeCell(p.groupChildren(), 1, 2, 2);
          p.mdlonBox()->click();
          w->hideZerosBox()->click();
          break;
        case Kindred::Tree: {
          SelectRelation(*w, 1);
          const DescendantsTree& t = w->kase().Tree();
          p.SelectNode(t.Roots()[0]);
          p.treeButton(DescendantsTree::Button::SonBelow)->click();
          p.treeButton(DescendantsTree::Button::DaughterSameLevel)->click();
          p.SelectNode(t.Roots()[0]);
          p.treeButton(DescendantsTree::Button::DaughterSameLevel)->click();
          p.treeButton(DescendantsTree::Button::SonBelow)->click();
          p.treeButton(DescendantsTree::Button::SonBelow)->click();
          // The first daughter selected: the excluded great-grandson shows his colour.
          p.SelectNode(t.Roots()[0]);
          break;
        }
      }
      // The tree's picture is its panel and the grid beside it.
      if (shot.kind == Kindred::Tree)
        Save(Grab(w->panels()), out, QString::fromLatin1(shot.name) + lang);
      else
        Save(Grab(w), out, QString::fromLatin1(shot.name) + lang);
      w->close();
    }
  }
  std::cout << "pictures in " << out.toStdString() << "\n";
  return 0;
}

// The page as the help window shows it: a text browser of a usual size, scrolled
// screen by screen.
int Render(const QString& page, const QString& prefix) {
  QTextBrowser browser;
  browser.resize(820, 900);
  browser.setSearchPaths({QFileInfo(page).absolutePath()});
  browser.setSource(QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
  browser.show();
  QApplication::processEvents();
  QScrollBar* bar = browser.verticalScrollBar();
  int n = 0;
  for (int y = 0;; y += browser.viewport()->height() - 40) {
    bar->setValue(y);
    QApplication::processEvents();
    browser.grab().save(QStringLiteral("%1-%2.png").arg(prefix).arg(++n, 2, 10, QLatin1Char('0')));
    if (bar->value() >= bar->maximum()) break;
  }
  std::cout << n << " screens of " << page.toStdString() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app::PrepareApplication(app);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == QLatin1String("pictures") && argc == 3)
    return Pictures(QString::fromLocal8Bit(argv[2]));
  if (mode == QLatin1String("render") && argc == 4)
    return Render(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  std::cerr << "usage: help_pictures pictures OUTPUT_FOLDER\n"
               "       help_pictures render PAGE.html OUTPUT_PREFIX\n";
  return 2;
}
