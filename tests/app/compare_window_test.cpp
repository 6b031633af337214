// The comparison window of the View menu: the case in the four schools, the
// differing rows marked, both languages, copy and PDF, and the case untouched.
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <fstream>

#include "app_fixture.h"
#include "reports/clipboard_text.h"

namespace zalvar::test {
namespace {

using CompareWindowTest = AppTest;

// The Hanafi grandfather excludes the brother; the other schools let them share.
void EnterGrandfatherAndBrother(AppDriver& d) {
  d.ReleaseOnGrandfatherBox();
  d.form->grandfathersWindow()->row(1)->click();
  d.form->grandfathersWindow()->okButton()->click();
  d.Step(shg, 1);
}

TEST_F(CompareWindowTest, MenuCommandShowsTheSchoolsAndLeavesTheCaseAlone) {
  EnterGrandfatherAndBrother(d());
  ASSERT_EQ(m().Count(jd), 1);
  const auto table = m().Table();
  const int school = m().School();
  form().commands().action("CompareM")->trigger();
  app::CompareWindow* w = form().compareWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
  QTableWidget* g = w->grid();
  ASSERT_EQ(g->columnCount(), 6);
  EXPECT_EQ(g->horizontalHeaderItem(2)->text(), QStringLiteral("المذهب الحنفي"));
  // Grandfather and brother both differ: marked, bold and coloured.
  int marked = 0;
  for (int r = 0; r + 1 < g->rowCount(); ++r) {
    if (g->item(r, 0)->text() != QStringLiteral("*")) continue;
    ++marked;
    EXPECT_TRUE(g->item(r, 1)->font().bold());
    EXPECT_NE(g->item(r, 3)->foreground().color(), QColor(Qt::black));
  }
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(m().Table(), table);
  EXPECT_EQ(m().School(), school);
  EXPECT_EQ(m().Count(shg) + m().RememberedCount(shg), 1);
  EXPECT_EQ(m().Listener(), &form().dialogs());

  w->CopyClick();
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(QString::fromUtf8(kClipboardMarker.data())));
  EXPECT_TRUE(copied.contains(QStringLiteral("المذهب المالكي")));

  // The language switch relabels the open window; a change of the case refills it.
  form().ArEnClick();
  EXPECT_EQ(w->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(g->horizontalHeaderItem(3)->text(), QStringLiteral("Malky Doctring"));
  d().Step(shg, 1);
  EXPECT_EQ(g->item(g->rowCount() - 2, 1)->text(), QStringLiteral("BrotherS"));
}

TEST_F(CompareWindowTest, PdfHoldsTheComparison) {
  d().Step(zojat, 1);
  d().EnterDaughters(1);
  form().CompareMClick();
  app::CompareWindow* w = form().compareWindow();
  ASSERT_NE(w, nullptr);
  const std::filesystem::path file = home.path() / "compare.pdf";
  d().ui.pdfPath = QString::fromStdString(file.string());
  w->PdfClick();
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream in(file, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
}  // namespace zalvar::test
