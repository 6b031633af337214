// Pictures of the main window in each view and language and of every dialog, for
// looking at the program without a display: app_screenshots OUTPUT_FOLDER.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <iostream>

#include "app/app_setup.h"
#include "app_driver.h"

using namespace zalvar;

namespace {
void Save(QWidget* w, const QString& folder, const QString& name) {
  QApplication::processEvents();
  const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
  if (!w->grab().save(file)) std::cerr << "cannot write " << file.toStdString() << "\n";
}

// Wife, two daughters, mother and father, entered as a user enters them.
void EnterFamily(test::AppDriver& d) {
  d.Step(zojat, 1);
  d.EnterDaughters(2);
  d.Check(om, true);
  d.Check(ab, true);
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app::PrepareApplication(app);
  if (argc < 2) {
    std::cerr << "usage: app_screenshots OUTPUT_FOLDER\n";
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  test::TempHome home;
  test::AppDriver d(home.path(), {1280, 860});
  auto* f = d.form.get();

  Save(f, out, QStringLiteral("heirs-empty-ar"));
  f->ArEnClick();
  Save(f, out, QStringLiteral("heirs-empty-en"));
  f->ArEnClick();
  d.Check(om, true);
  d.Step(shg, 1);
  Save(f, out, QStringLiteral("heirs-siblings-box-ar"));
  QTest::mouseClick(f->toolBar()->allZeroButton(), Qt::LeftButton);
  EnterFamily(d);
  d.Type(f->toolBar()->nameEdit(), QStringLiteral("أحمد"));
  for (bool arabic : {true, false}) {
    const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    if (d.model().Language != arabic) f->ArEnClick();
    f->WarthaShowClick();
    Save(f, out, QStringLiteral("heirs-") + lang);
    f->OneColMClick();
    Save(f, out, QStringLiteral("combined-") + lang);
    f->TrkaShowClick();
    Save(f, out, QStringLiteral("estate-") + lang);
    f->OneColMClick();

    d.ClickInput(bnt);
    Save(f->descendantsWindow(), out, QStringLiteral("dialog-descendants-") + lang);
    f->descendantsWindow()->cancelButton()->click();
    d.ReleaseOnGrandfatherBox();
    Save(f->grandfathersWindow(), out, QStringLiteral("dialog-grandfathers-") + lang);
    f->grandfathersWindow()->cancelButton()->click();
    d.ClickInput(jda);
    Save(f->grandmothersWindow(), out, QStringLiteral("dialog-grandmothers-") + lang);
    f->grandmothersWindow()->cancelButton()->click();
    d.ClickInput(ebnshg);
    Save(f->nephewsWindow(), out, QStringLiteral("dialog-nephews-") + lang);
    f->nephewsWindow()->cancelButton()->click();
    d.ClickInput(amshg);
    Save(f->unclesWindow(), out, QStringLiteral("dialog-uncles-") + lang);
    f->unclesWindow()->cancelButton()->click();
    f->optForm()->ShowWindow();
    Save(f->optForm(), out, QStringLiteral("options-") + lang);
    f->optForm()->close();
  }
  f->ArEnClick();
  f->infoForm()->ShowInFront();
  Save(f->infoForm(), out, QStringLiteral("info"));
  f->infoForm()->close();
  f->ShowAbout();
  Save(f, out, QStringLiteral("about"));
  f->HolOkClick();
  f->OneColMClick();
  Save(f, out, QStringLiteral("screenshot"));
  std::cout << "pictures in " << out.toStdString() << "\n";
  return 0;
}
