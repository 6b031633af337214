// Names typed into the result grid, which rows take them, and the grid's copy.
#include <QApplication>
#include <QClipboard>
#include <QPrintPreviewWidget>
#include <QStyle>
#include <fstream>

#include "app/report_preview.h"
#include "app_fixture.h"
#include "reports/report_preparation.h"

namespace zalvar::test {
namespace {

// Each test starts in the one-column view with a wife, two daughters and the mother, so the grid
// holds both group rows and person rows.
class GridTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    form().OneColMClick();
    d().Step(zojat, 1);
    d().EnterDaughters(2);
    d().Check(om, true);
  }
  // Types a name into column 1 of grid row `row` (1 = first row under the header).
  void TypeName(int row, const QString& name) {
    app::ResultGrid* grid = form().resultGrid();
    // Grid row 1 is model row 0, since row 0 of GridText is the header.
    const QModelIndex cell = grid->model()->index(row - 1, 1);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // If focus stayed on the grid, no editor opened and typing would go to the view itself.
    ASSERT_NE(editor, grid);
    AppDriver::Type(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text through a queued call.
    QApplication::processEvents();
  }
  // A row counts as editable when the name cell in column 1 has the ItemIsEditable flag.
  bool Editable(int row) {
    const QModelIndex cell = form().resultGrid()->model()->index(row - 1, 1);
    return form().resultGrid()->model()->flags(cell) & Qt::ItemIsEditable;
  }
};

TEST_F(GridTest, TypedNameSurvivesARecalculationOnTheRowOfTheSameRelation) {
  int wife = GridRow(d().GridText(), "زوجة");
  ASSERT_GE(wife, 1);
  TypeName(wife, QStringLiteral("فاطمة"));
  // GridText keeps the header at index 0, so a grid row number can index it directly.
  EXPECT_EQ(d().GridText()[static_cast<size_t>(wife)][1], "فاطمة");

  d().Check(ab, true);  // a new heir: every row is computed again
  const auto grid = d().GridText();
  wife = GridRow(grid, "زوجة");
  ASSERT_GE(wife, 1);
  EXPECT_EQ(grid[static_cast<size_t>(wife)][1], "فاطمة");
  const int mother = GridRow(grid, "أم");
  ASSERT_GE(mother, 1);
  // The mother's row must stay empty after the recalculation, so the name did not move to the
  // wrong row.
  EXPECT_EQ(grid[static_cast<size_t>(mother)][1], "");
}

TEST_F(GridTest, NameIsLostWhenItsRelationLeavesTheResult) {
  const int mother = GridRow(d().GridText(), "أم");
  ASSERT_GE(mother, 1);
  TypeName(mother, QStringLiteral("خديجة"));
  ASSERT_EQ(d().GridText()[static_cast<size_t>(mother)][1], "خديجة");
  // Unticking and ticking again removes the relation and puts it back; the name does not come back
  // with it.
  d().Check(om, false);
  d().Check(om, true);
  const auto grid = d().GridText();
  const int again = GridRow(grid, "أم");
  ASSERT_GE(again, 1);
  EXPECT_EQ(grid[static_cast<size_t>(again)][1], "");
}

TEST_F(GridTest, OnlyPersonRowsAndOnePersonKindsTakeNames) {
  const auto grid = d().GridText();
  for (size_t r = 1; r < grid.size(); ++r) {
    const std::string& mark = grid[r][0];
    const bool person = !mark.empty() && std::isdigit(static_cast<unsigned char>(mark[0]));
    // A row takes a name when its mark starts with a digit (a person row) or its count in column 3
    // is "1". The two daughters' group row has mark "*" and count 2, so it fails both tests.
    EXPECT_EQ(Editable(static_cast<int>(r)), person || grid[r][3] == "1") << r << " " << mark;
  }
  // The daughters' group row ("*") does not take a name; its person rows do.
  EXPECT_FALSE(Editable(1));
  EXPECT_EQ(grid[1][0], "*");
}

TEST_F(GridTest, CopyPutsTheGridOnTheClipboardAsTabSeparatedLines) {
  // Action "N2" copies the grid. Lines are separated by CRLF, and the second line is the header
  // with eight tab-separated cells.
  form().commands().action("N2")->trigger();
  const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.first(), QStringLiteral("Zalvar GRD\t\t"));
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[1].split(QLatin1Char('\t')).size(), 8);
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral(" م\tالاسم")));
}

TEST_F(GridTest, ColumnsCanBeResizedByTheUserAndKeepTheirHeadersWhole) {
  app::ResultGrid* grid = form().resultGrid();
  EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(2), QHeaderView::Interactive);
  // A width of 300 set by hand must survive the recalculation that Step causes.
  grid->setColumnWidth(7, 300);
  d().Step(zojat, 1);
  EXPECT_EQ(grid->columnWidth(7), 300);
  // A width of 5 is narrower than the header, so after the recalculation the column must be
  // widened to at least the header's text.
  grid->setColumnWidth(7, 5);
  d().Step(zojat, -1);
  const int header = grid->fontMetrics().horizontalAdvance(QStringLiteral("الحصة النهائية"));
  EXPECT_GE(grid->columnWidth(7), header);
}

TEST_F(GridTest, EveryHeaderShowsWholeInBothLanguagesEvenInBoldType) {
  // The header of the column holding the current cell is drawn in bold, inside the
  // style's margins.
  app::ResultGrid* grid = form().resultGrid();
  QHeaderView* header = grid->horizontalHeader();
  QFont bold = header->font();
  bold.setBold(true);
  const QFontMetrics boldMetrics(bold);
  // The header margin is counted on both sides of the text.
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  const auto expectWhole = [&](const char* when) {
    for (int c = 0; c < 8; ++c) {
      const QString text = header->model()->headerData(c, Qt::Horizontal).toString();
      EXPECT_GE(grid->columnWidth(c), boldMetrics.horizontalAdvance(text) + margins)
          << when << ", column " << c << " " << text.toStdString();
    }
  };
  for (const char* language : {"English", "Arabic"}) {
    // The fixture starts in Arabic, so the first toggle gives English; the assertion checks that
    // each toggle landed in the language the loop names.
    form().ArEnClick();
    ASSERT_EQ(m().Arabic(), std::string_view(language) == "Arabic");
    expectWhole(language);
    // Widths stored narrower than the headers, as from a session in the other language.
    grid->SetColumnWidths({10, 10, 10, 10, 10, 10, 10, 10});
    // Stepping down and back up forces two recalculations, which must widen the 10-pixel columns
    // again.
    d().Step(zojat, -1);
    expectWhole(language);
    d().Step(zojat, 1);
  }
}

TEST_F(GridTest, PdfExportWritesTheReportOfTheEstateView) {
  const std::filesystem::path pdf = home.path() / "report.pdf";
  d().ui.pdfPath = QString::fromStdString(pdf.string());
  form().commands().action("pdf1")->trigger();
  EXPECT_EQ(v().View(), ViewMode::EstateView);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::ifstream in(pdf, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  // A PDF file begins with the bytes "%PDF", which shows the export wrote a real PDF and not an
  // empty or other file.
  EXPECT_EQ(head, "%PDF");
  // The export's message carries the date with "/" and ":" replaced; the file name
  // proposed is the deceased's, else the program's.
  EXPECT_EQ(d().ui.messages.back().rfind("--------------:", 0), 0u);
  EXPECT_EQ(d().ui.saveSuggestions.back(), "Zalvar.pdf");
  d().Type(form().toolBar()->nameEdit(), QStringLiteral("Ali/Omar"));
  form().commands().action("pdf1")->trigger();
  // The "/" in the deceased's name becomes "-" in the file name that is offered.
  EXPECT_EQ(d().ui.saveSuggestions.back(), "Ali-Omar.pdf");
}

TEST(ReportFileStem, NameOfTheDeceasedElseOfTheCaseFile) {
  struct Case {
    const char* deceased;
    const char* caseName;
    const char* stem;
  };
  const Case cases[] = {{"أحمد", "family", "أحمد"},
                        {"", "family", "family"},
                        {"", "", "Zalvar"},
                        {"  ", "", "Zalvar"},
                        {"a:b*c?", "", "a-b-c-"}};
  // The deceased's name comes first, then the case name, then "Zalvar". A name of only spaces
  // counts as empty, and ":", "*" and "?" each become "-", so "a:b*c?" gives "a-b-c-".
  for (const auto& c : cases) EXPECT_EQ(app::ReportFileStem(c.deceased, c.caseName), c.stem);
}

TEST_F(GridTest, PreviewFitsThePageWidthAndExportsPdfAndJpeg) {
  d().EnterDaughters(2);
  form().TrkaShowClick();
  ReportTemplate report;
  // The preview is only built from a report that RepairForPrint marks printable.
  ASSERT_TRUE(RepairForPrint(m(), report).Printable());
  app::ReportPreview preview(report, d().ui, home.path(), "case", false, &form());
  ASSERT_NE(preview.view(), nullptr);
  EXPECT_EQ(preview.view()->zoomMode(), QPrintPreviewWidget::FitToWidth);
  EXPECT_GE(preview.width(), 600);

  d().ui.pdfPath = QString::fromStdString((home.path() / "case.pdf").string());
  d().ui.jpegPath = QString::fromStdString((home.path() / "case.jpg").string());
  ASSERT_NE(preview.pdfAction(), nullptr);
  ASSERT_NE(preview.jpegAction(), nullptr);
  preview.pdfAction()->trigger();
  // Both exports offer the stem "case" given to the preview, with the extension of each format.
  EXPECT_EQ(d().ui.saveSuggestions.back(), "case.pdf");
  preview.jpegAction()->trigger();
  EXPECT_EQ(d().ui.saveSuggestions.back(), "case.jpg");
  EXPECT_TRUE(std::filesystem::exists(home.path() / "case.pdf"));
  EXPECT_TRUE(std::filesystem::exists(home.path() / "case.jpg"));
  EXPECT_TRUE(preview.pdfAction()->isVisible());
}

}  // namespace
}  // namespace zalvar::test
