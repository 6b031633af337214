// Not a test: shows the main window with a family and the deductions dialog filled
// in, for looking at it on a real display and taking screenshots.
//   app_deductions_show ar|en [milliseconds]
#include <QApplication>
#include <QTimer>
#include <cstring>
#include <iostream>

#include "app/app_setup.h"
#include "app_driver.h"

using namespace zalvar;

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  app::PrepareApplication(qapp);
  if (argc < 2) {
    std::cerr << "usage: app_deductions_show ar|en [milliseconds]\n";
    return 2;
  }
  const bool arabic = std::strcmp(argv[1], "en") != 0;
  const int ms = argc > 2 ? std::atoi(argv[2]) : 0;
  test::TempHome home;
  test::AppDriver d(home.path(), {1180, 760});
  auto* f = d.form.get();
  if (!arabic) f->ArEnClick();
  d.Step(zojat, 1);
  d.EnterSons(1);
  d.Check(om, true);
  f->OneColMClick();
  f->commands().action("DeductM")->trigger();
  auto* w = f->deductionsWindow();
  const char* amounts[] = {"١٢٠٬٠٠٠", "2,500", "17,500", "40000"};
  if (!arabic) amounts[0] = "120,000";
  for (size_t i = 0; i < 4; ++i) {
    QLineEdit* field = w->field(static_cast<DeductionField>(i));
    field->setText(QString::fromUtf8(amounts[i]));
  }
  w->toHeirBox()->setChecked(false);
  if (ms > 0) QTimer::singleShot(ms, &qapp, &QApplication::quit);
  return qapp.exec();
}
