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
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <iostream>
#include <vector>

#include "app/app_setup.h"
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

int Pictures(const QString& out) {
  QDir().mkpath(out);
  test::TempHome home;
  test::AppDriver d(home.path(), {1100, 860});
  auto* f = d.form.get();

  // Wife, two daughters, mother and father: an increase ('awl) from 24 to 27.
  d.Step(zojat, 1);
  d.EnterDaughters(2);
  d.Check(om, true);
  d.Check(ab, true);
  for (bool arabic : {true, false}) {
    const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    if (d.model().Language != arabic) f->ArEnClick();
    if (d.model().madhhab != Shafii) f->MthCBChange(Shafii);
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
  if (!d.model().Language) f->ArEnClick();

  // The kindred window, opened from a fresh main window in the school of its method:
  // a daughter's son and a daughter's daughter (Hanafi, proximity), then a full
  // paternal aunt and a full maternal uncle (Shafii, substitution).
  struct Shot {
    int school;
    const char* name;
    std::vector<int> rows;
  };
  for (bool arabic : {true, false}) {
    const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    for (const Shot& shot : {Shot{Hanafi, "kindred-hanafi-", {1, 2}},
                             Shot{Shafii, "kindred-substitution-", {23, 36}}}) {
      test::TempHome kinHome;
      test::AppDriver k(kinHome.path(), {1000, 640});
      if (!arabic) k.form->ArEnClick();
      k.form->MthCBChange(shot.school);
      k.form->heirPanel()->kindredButton()->click();
      app::TRhmForm* w = k.form->rhmForm();
      w->resize(1000, 620);
      const bool hanafi = shot.school == Hanafi;
      QTableWidget* grid = hanafi ? w->proximityGrid() : w->substitutionGrid();
      for (int id : shot.rows)
        TypeCount(grid, hanafi ? w->ProximityRow(id) : w->SubstitutionRow(id), 1);
      w->hideZerosBox()->click();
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
