// The report as PDF, pictures and printer pages: its rows come back out of the PDF as
// text, in the columns of the reading direction; it renders; long cases and long
// notes run over several pages with the header, the counter and the continuation mark.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <algorithm>
#include <map>
#include <memory>

#include "files/captions.h"
#include "report_fixture.h"
#include "reports/report_layout.h"

namespace zalvar::testing {
namespace {
using zalvar::testing::PrintTo;

// A female deceased with a husband and two full sisters; several tests look for its values, such
// as 1428.571, in the PDF.
const std::vector<std::string> kIncrease = {"--sex", "female", "husband=1", "full-sister=2"};

// The extra arguments go before the case's own, so options such as --lang come first.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.begin(), more.begin(), more.end());
  return args;
}

struct ContentCase {
  const char* name;
  std::vector<std::string> args;
  bool arabic;
};

class PdfContent : public ::testing::TestWithParam<ContentCase> {};

// Every text of every record, the headers, the title, the notes and the end line.
TEST_P(PdfContent, HoldsTheRowsAsText) {
  // The name given to the deceased goes into the title, which expectText looks for below.
  const PreparedReport prepared(GetParam().args, "Omar");
  QTemporaryDir dir;
  const QString pdf = WritePdf(dir, prepared.report);
  ASSERT_EQ(PdfPageCount(pdf), 1);
  // PageTexts normalises the page, so it has no blanks or direction marks, and every expected text
  // is normalised the same way before the search.
  const QString text = PageTexts(pdf).at(0);
  // A text mixing Arabic with digits comes out in visual pieces; each piece is looked for.
  auto expectText = [&](const std::string& cell) {
    const QString want = Normalised(cell);
    // Each piece only has to appear somewhere on the page; their order is not checked, since the
    // visual order may swap them.
    for (const QString& piece : ScriptPieces(want))
      EXPECT_TRUE(text.contains(piece)) << cell << " (" << piece.toStdString() << ")";
  };
  for (const auto& row : prepared.report.rows)
    for (int f = 2; f < 8; ++f) expectText(row[f]);
  for (int c = 0; c < 8; ++c) expectText(prepared.report.Object(report_object::HeaderMemo(c)).text);
  expectText("Omar");
  expectText(GetParam().arabic ? " هذه تركة" : " The estate of");
  expectText(std::string(lang::kReportEnd.In(GetParam().arabic)));
  // The notes wrap; their start is looked for without the blanks.
  expectText(QString::fromStdString(prepared.model.AbsentText()).left(30).toStdString());
  // The counter for page 1 of 1, as PageCounterText builds it from the pattern of the report's
  // language.
  EXPECT_TRUE(text.contains(Normalised(PageCounterText(
      QString::fromStdString(std::string(lang::kReportPageCounter.In(GetParam().arabic))), 1, 1))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfContent,
    ::testing::Values(ContentCase{"ArabicIncrease", kIncrease, true},
                      ContentCase{"EnglishIncrease", With(kIncrease, {"--lang", "en"}), false},
                      ContentCase{
                          "ArabicFamily", {"son=2", "daughter=3", "wife=2", "mother=1"}, true},
                      ContentCase{"NoHeirAtAll", {"moslem=0"}, true}));

TEST(PdfDeductions, StandAboveTheTable) {
  // From 11500 left after the funeral, the 4000 bequest stands as a third of it, 3833.333, which
  // leaves 7666.667 to divide.
  const PreparedReport prepared(
      With(kIncrease, {"--lang", "en", "--gross", "12000", "--funeral", "500", "--bequest", "4000"}));
  QTemporaryDir dir;
  const QString pdf = WritePdf(dir, prepared.report);
  ASSERT_EQ(PdfPageCount(pdf), 1);
  const QString text = PageTexts(pdf).at(0);
  // indexOf on the page text gives the reading order, so a later line has a larger index.
  const qsizetype gross = text.indexOf(Normalised(std::string("Gross estate: 12000")));
  const qsizetype net = text.indexOf(Normalised(std::string("Net estate to divide: 7666.667")));
  const qsizetype header = text.indexOf(
      Normalised(prepared.report.Object(report_object::HeaderMemo(4)).text));
  ASSERT_GE(gross, 0) << text.toStdString();
  EXPECT_GT(net, gross);
  EXPECT_GT(header, net) << "the deductions come before the table";
}

TEST(PdfFile, NamesItsSubjectAndEmbedsItsFonts) {
  const PreparedReport prepared(kIncrease);
  QTemporaryDir dir;
  const QString pdf = WritePdf(dir, prepared.report);
  const QString info = QString::fromUtf8(RunTool("pdfinfo", {pdf}).out);
  // The regex needs the Subject line to hold that word alone, so no longer subject matches.
  EXPECT_TRUE(info.contains(QRegularExpression(R"(\nSubject:\s+Zalvar\n)"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:.*\(A4\))"))) << info.toStdString();

  const ToolRun fonts = RunTool("pdffonts", {pdf});
  ASSERT_EQ(fonts.exitCode, 0);
  // pdffonts prints two heading lines before one line per font, so the check starts at index 2.
  const QStringList lines = QString::fromUtf8(fonts.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_GT(lines.size(), 2);
  // The three columns matched are emb, sub and uni: embedded, subset or not, and with a Unicode
  // map.
  for (qsizetype i = 2; i < lines.size(); ++i)
    EXPECT_TRUE(lines[i].contains(QRegularExpression(R"(\s+yes\s+(yes|no)\s+yes\s+)")))
        << "not embedded with a Unicode map: " << lines[i].toStdString();
}

TEST(PdfFile, RendersAsAPicture) {
  const PreparedReport prepared(kIncrease);
  QTemporaryDir dir;
  const QString pdf = WritePdf(dir, prepared.report);
  // At 40 dots per inch an A4 page is about 331 by 468 pixels, which the checks below allow within
  // 2 pixels.
  ASSERT_EQ(RunTool("pdftoppm", {"-png", "-r", "40", pdf, dir.filePath("page")}).exitCode, 0);
  const QImage page(dir.filePath("page-1.png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), 210 / 25.4 * 40, 2);
  EXPECT_NEAR(page.height(), 297 / 25.4 * 40, 2);
  // Pixels darker than mid grey must cover between 1 and 50 percent of the page, so both a blank
  // page and a page mostly black fail.
  int dark = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
  const double share = double(dark) / (page.width() * page.height());
  EXPECT_GT(share, 0.01);
  EXPECT_LT(share, 0.5);
}

struct ColumnCase {
  const char* name;
  std::vector<std::string> args;
  double f0Left, f0Right, f7Left, f7Right;  // cm from the printable area's left edge
};

class ColumnOrder : public ::testing::TestWithParam<ColumnCase> {};

// The second person's number and amount sit in the first and last columns of the
// reading direction: the number on the right in Arabic, on the left in English.
TEST_P(ColumnOrder, FollowsTheReadingDirection) {
  const auto& c = GetParam();
  const PreparedReport prepared(c.args);
  QTemporaryDir dir;
  // Word centres come in points from the page's left edge, the same scale PagePoints converts the
  // column bounds to.
  const auto words = PdfWords(WritePdf(dir, prepared.report));
  const auto amount = std::find_if(words.begin(), words.end(),
                                   [](const PdfWord& w) { return w.text == "1428.571"; });
  ASSERT_NE(amount, words.end());
  const auto number = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
    // The number is a word reading 2 whose centre is within 4 points of the amount's line, since a
    // 2 may also stand elsewhere on the page.
    return w.text == "2" && std::abs(w.Y() - amount->Y()) < 4;
  });
  ASSERT_NE(number, words.end());
  EXPECT_GT(number->X(), PagePoints(c.f0Left));
  EXPECT_LT(number->X(), PagePoints(c.f0Right));
  EXPECT_GT(amount->X(), PagePoints(c.f7Left));
  EXPECT_LT(amount->X(), PagePoints(c.f7Right));
}

// In Arabic the number sits between 17.8 and 19.0 cm and the amount at the left; in English the
// two columns are mirrored.
INSTANTIATE_TEST_SUITE_P(Languages, ColumnOrder,
                         ::testing::Values(ColumnCase{"Arabic", kIncrease, 17.8, 19.0, 0.2, 2.3},
                                           ColumnCase{"English", With(kIncrease, {"--lang", "en"}),
                                                      0, 1.2, 16.7, 18.8}));

// 150 sons and 120 daughters: several pages, prepared once for the tests below.
class LongCase : public ::testing::Test {
 protected:
  // The report is built and written once for the whole suite; the static pointers keep it for
  // every test, and TearDownTestSuite deletes them in the reverse order.
  static void SetUpTestSuite() {
    prepared_ = new PreparedReport({"son=150", "daughter=120"});
    dir_ = new QTemporaryDir;
    pdf_ = new QString(WritePdf(*dir_, prepared_->report));
  }
  static void TearDownTestSuite() {
    delete pdf_;
    delete dir_;
    delete prepared_;
  }
  static const ReportTemplate& Report() { return prepared_->report; }
  static inline PreparedReport* prepared_ = nullptr;
  static inline QTemporaryDir* dir_ = nullptr;
  static inline QString* pdf_ = nullptr;
};

TEST_F(LongCase, EveryRecordAppearsOnceInPageOrder) {
  // At least five pages, and the PDF must agree with the page count ReportLayout works out.
  const int pages = PdfPageCount(*pdf_);
  EXPECT_GE(pages, 5);
  EXPECT_EQ(pages, ReportLayout(Report()).PageCount());

  // The number column, read page by page from the top, gives the records' marks.
  const ReportLayout layout(Report());
  const QString numberHeader = Normalised(std::string(lang::kResultHeaders[0].arabic));
  std::map<int, double> tableTop;  // page -> the number column's header
  const auto words = PdfWords(*pdf_);
  // The top of the table on a page is the first number header found right of 17.8 cm, counted only
  // on pages where ReportLayout places rows.
  for (const PdfWord& w : words)
    if (w.text == numberHeader && w.X() > PagePoints(17.8) && !tableTop.count(w.page) &&
        layout.RowCountOn(w.page) > 0)
      tableTop[w.page] = w.yMin;
  std::vector<PdfWord> marks;
  for (const PdfWord& w : words) {
    if (w.X() < PagePoints(17.8) || !tableTop.count(w.page) || w.text == numberHeader ||
        layout.RowCountOn(w.page) == 0)
      continue;
    // Below the last row's middle, above the notes that may follow it.
    const double bottom = tableTop[w.page] + (layout.RowCountOn(w.page) + 0.8) * 0.6 * 72 / 2.54;
    if (w.Y() > tableTop[w.page] && w.Y() < bottom) marks.push_back(w);
  }
  // Sorting by page and then by vertical centre gives reading order from the top of each page;
  // stable_sort keeps equal places in the order pdftotext gave them.
  std::stable_sort(marks.begin(), marks.end(), [](const PdfWord& a, const PdfWord& b) {
    return a.page != b.page ? a.page < b.page : a.Y() < b.Y();
  });
  // Every page with rows has the header; the notes may end on a page of their own.
  int pagesWithRows = 0;
  for (int p = 0; p < pages; ++p) pagesWithRows += layout.RowCountOn(p) > 0 ? 1 : 0;
  EXPECT_EQ(tableTop.size(), static_cast<size_t>(pagesWithRows));
  std::vector<QString> seen, expected;
  for (const auto& w : marks)
    if (const QString mark = QString(w.text).remove('*'); !mark.isEmpty()) seen.push_back(mark);
  for (const auto& row : Report().rows)
    if (const QString mark = QString::fromStdString(row[0]).remove('*'); !mark.isEmpty())
      expected.push_back(mark);
  ASSERT_EQ(expected.size(), 273u);  // 270 persons and the three closing rows
  // mismatch finds the first mark that differs, which the failure message reports along with its
  // place.
  const auto [a, b] = std::mismatch(seen.begin(), seen.end(), expected.begin(), expected.end());
  EXPECT_TRUE(a == seen.end() && b == expected.end())
      << "from record " << (b - expected.begin()) << ": seen "
      << (a == seen.end() ? "nothing" : a->toStdString()) << ", expected "
      << (b == expected.end() ? "nothing" : b->toStdString());
}

TEST_F(LongCase, EveryPageHasHeaderCounterAndAllButTheLastTheContinuationMark) {
  const std::vector<QString> pages = PageTexts(*pdf_);
  const int count = static_cast<int>(pages.size());
  ASSERT_GT(count, 1);
  // Only the pattern's first word is looked for in the page text; the numbers are checked through
  // the words' positions.
  const QString pattern = QString::fromStdString(std::string(lang::kReportPageCounter.arabic));
  const QString header = Normalised(std::string(lang::kResultHeaders[7].arabic));
  const QString continued = Normalised(std::string(lang::kReportContinued.arabic)).remove('.');
  std::map<int, std::vector<QString>> numbers;  // page -> numbers in the counter's corner
  // Words that start with a digit, within 4.9 cm of the left and less than PagePoints(3.0) from
  // the top, are taken as the counter's numbers.
  for (const PdfWord& w : PdfWords(*pdf_))
    if (w.X() < PagePoints(4.9) && w.Y() < PagePoints(3.0) && !w.text.isEmpty() &&
        w.text[0].isDigit())
      numbers[w.page].push_back(w.text);
  for (int p = 0; p < count; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_EQ(pages[p].contains(header), ReportLayout(Report()).RowCountOn(p) > 0);
    EXPECT_TRUE(pages[p].contains(Normalised(pattern.section(' ', 0, 0))));
    auto n = numbers[p];
    // Both lists are sorted numerically, so the order of page and total in the counter does not
    // matter: page 3 of 6 gives 3 and 6.
    std::sort(n.begin(), n.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    std::vector<QString> want = {QString::number(p + 1), QString::number(count)};
    std::sort(want.begin(), want.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(n, want);
    // Every page but the last carries the continuation mark, and the last page carries the end
    // line instead.
    EXPECT_EQ(pages[p].contains(continued), p + 1 < count);
  }
  EXPECT_TRUE(pages.back().contains(Normalised(std::string(lang::kReportEnd.arabic))));
}

// The window prints and previews through PaintReport on a QPrinter; without a printer
// it writes PDF, which is read back here.
TEST_F(LongCase, PrinterGetsTheSamePagesAndHonoursARange) {
  QPrinter printer(QPrinter::HighResolution);
  // With PdfFormat the printer writes a file, which pdfinfo and pdftotext can read back.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir_->filePath("printer.pdf"));
  const int pages = ReportLayout(Report()).PageCount();
  EXPECT_EQ(PaintReport(Report(), printer), pages);
  EXPECT_EQ(PdfPageCount(dir_->filePath("printer.pdf")), pages);

  QPrinter range(QPrinter::HighResolution);
  range.setOutputFormat(QPrinter::PdfFormat);
  range.setOutputFileName(dir_->filePath("range.pdf"));
  // Pages 2 to 3: PaintReport returns the two pages it painted, and the first of them must match
  // page index 1 of the full PDF.
  EXPECT_EQ(PaintReport(Report(), range, 2, 3), 2);
  const std::vector<QString> text = PageTexts(dir_->filePath("range.pdf"));
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0], PageTexts(*pdf_).at(1));
}

TEST_F(LongCase, JpegExportWritesEveryPage) {
  QString error;
  // At 60 dots per inch; the first page keeps the given name and later pages add -2, -3 and so on
  // before the extension.
  const QStringList files = ExportReportJpeg(Report(), dir_->filePath("page.jpg"), 60, &error);
  ASSERT_EQ(files.size(), ReportLayout(Report()).PageCount()) << error.toStdString();
  EXPECT_EQ(files[0], dir_->filePath("page.jpg"));
  EXPECT_EQ(files[1], dir_->filePath("page-2.jpg"));
  for (const QString& file : files) {
    const QImage image(file, "JPEG");
    ASSERT_FALSE(image.isNull()) << file.toStdString();
    // At 60 dots per inch the A4 width is about 496 pixels.
    EXPECT_NEAR(image.width(), 210 / 25.4 * 60, 2);
  }
}

TEST(ReportLayout, NotesLongerThanAPageRunOnToFurtherPages) {
  PreparedReport prepared({"father=1", "mother=1"});
  std::string notes;
  // 120 numbered lines separated by CR, more than one page can hold.
  for (int i = 1; i <= 120; ++i) notes += "note line " + std::to_string(i) + "\r";
  notes += "the end";
  prepared.report.SetReportMemo(report_object::kNotes, notes);
  const ReportLayout layout(prepared.report);
  ASSERT_GE(layout.PageCount(), 2);
  // Every page after the first holds notes only.
  for (int p = 1; p < layout.PageCount(); ++p) EXPECT_EQ(layout.RowCountOn(p), 0);

  QTemporaryDir dir;
  QString all;
  for (const QString& page : PageTexts(WritePdf(dir, prepared.report))) all += page;
  qsizetype from = 0;
  for (int i = 1; i <= 120; ++i) {
    const auto at =
        all.indexOf(QRegularExpression(QStringLiteral("noteline%1(?!\\d)").arg(i)), from);
    ASSERT_GE(at, 0) << "line " << i << " missing or out of order";
    from = at;
  }
  EXPECT_GT(all.indexOf("theend", from), from);
}

TEST(ReportLayout, ShortPagesStillPlaceEveryRecord) {
  const PreparedReport prepared({"son=40", "daughter=30"});
  // Shorter page heights force more pages; at each height every record must still be placed once,
  // in order.
  for (double height : {277.0, 150.0, 40.0}) {
    const ReportLayout layout(prepared.report, height);
    int rows = 0;
    for (int p = 0; p < layout.PageCount(); ++p) {
      // Each page must start where the previous one ended, so no record is skipped or repeated.
      EXPECT_EQ(layout.FirstRowOn(p), rows) << "height " << height << " page " << p;
      rows += layout.RowCountOn(p);
    }
    EXPECT_EQ(rows, static_cast<int>(prepared.report.rows.size())) << "height " << height;
  }
}

}  // namespace
}  // namespace zalvar::testing
