// Preparing the report from the main case: the template's texts, the records of
// RepResult, the recomputation before reading, the database table and its failures.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "files/captions.h"
#include "files/shown_text.h"
#include "report_fixture.h"
#include "reports/books_print.h"

namespace zalvar::testing {
namespace {
using zalvar::testing::PrintTo;

// A result row with the given mark in field 0 and fixed values in the other seven fields.
ResRow Row(const std::string& mark) {
  return {mark, "n", "r", "1", "w", "1/2", "50", "2500"};
}

TEST(RepResultRows, RunFromRowOneToTheFirstEmptyMark) {
  // Row 0, the header, is skipped and reading stops at the first empty mark, so the row marked 2
  // after it is not taken.
  const std::vector<ResRow> grid = {Row(" م"), Row("1*"), Row("-"), Row(""), Row("2")};
  EXPECT_EQ(RepResultRows(grid), (std::vector<RepResultRow>{Row("1*"), Row("-")}));
  EXPECT_TRUE(RepResultRows({Row(" م")}).empty());
  EXPECT_TRUE(RepResultRows({}).empty());
}

TEST(ReportTitle, NamesTheDeceasedOrShowsTheXs) {
  // Without a name the title shows a run of X's; the title's lines are joined by LF CR.
  EXPECT_EQ(ReportTitleText(""), " هذه تركة : XXXXXXXXXXXXXXXX\n\r    \n\r نسخة غير معتمدة شرعياً");
  EXPECT_EQ(ReportTitleText("O'Neil"), " هذه تركة : O'Neil\n\r    \n\r نسخة غير معتمدة شرعياً");
  EXPECT_EQ(ReportTitleText("O'Neil", false),
            " The estate of: O'Neil\n\r    \n\r Not an officially approved copy");
}

struct LanguageCase {
  const char* name;
  std::vector<std::string> args;
  bool arabic;
};

class Preparation : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(Preparation, FillsTheTemplateFromTheCase) {
  const auto& c = GetParam();
  CaseModel model = ComputedCase(c.args);
  ReportTemplate report;
  // Hidden in advance, so the check below shows that RepairForPrint makes the count column visible
  // again.
  report.SetReportMemoVisible(report_object::FieldMemo(3), false);  // as a kindred print leaves it
  ASSERT_TRUE(RepairForPrint(model, report).Printable());

  ASSERT_GT(model.Table().size(), 4u);
  // One record fewer than the table: the header row is no record.
  EXPECT_EQ(report.rows.size(), model.Table().size() - 1);
  EXPECT_EQ(report.rows, RepResultRows(model.Table()));
  for (int col = 0; col < 8; ++col)
    EXPECT_EQ(report.Object(report_object::HeaderMemo(col)).text,
              lang::kResultHeaders[col].In(c.arabic));
  ASSERT_FALSE(model.AbsentText().empty());
  // After the table: the absent relatives, the case's numbered notes in the
  // interface language, the end line.
  const std::string notes = report.Object(report_object::kNotes).text;
  // The notes begin with the absent relatives' text followed by a CR.
  EXPECT_EQ(notes.rfind(model.AbsentText() + "\r", 0), 0u) << notes;
  EXPECT_TRUE(notes.ends_with("\r" + std::string(lang::kReportEnd.In(c.arabic)))) << notes;
  ASSERT_GE(model.Notes().size(), 3u);
  // Each note is searched from the last hit, so the notes must appear in the case's order.
  size_t at = 0;
  for (const auto& line : model.Notes()) {
    at = notes.find("\r" + ShownText(line, c.arabic) + "\r", at);
    EXPECT_NE(at, std::string::npos) << line;
  }
  if (!c.arabic) {
    // In English no line may start with M, which would be a message key shown in place of its
    // text.
    EXPECT_EQ(notes.find("\rM"), std::string::npos) << "a message key: " << notes;
  }
  EXPECT_EQ(report.Object(report_object::kPageCounter).text, lang::kReportPageCounter.In(c.arabic));
  EXPECT_EQ(report.Object(report_object::kContinued).text, lang::kReportContinued.In(c.arabic));
  EXPECT_EQ(report.Object(report_object::kTitle).text, ReportTitleText("", c.arabic));
  EXPECT_TRUE(report.Object(report_object::FieldMemo(3)).visible);
  // Arabic puts the columns right to left and aligns the notes right; English does the reverse.
  EXPECT_EQ(report.columnsRightToLeft, c.arabic);
  EXPECT_EQ(report.Object(report_object::kNotes).align,
            c.arabic ? TextAlign::Right : TextAlign::Left);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, Preparation,
    ::testing::Values(
        LanguageCase{"Arabic", {"--sex", "female", "husband=1", "full-sister=2"}, true},
        LanguageCase{
            "English", {"--lang", "en", "--sex", "female", "husband=1", "full-sister=2"}, false}));

// The deductions stand under the title, in the interface language, while they give
// the estate; the rows and notes are those of the net estate.
TEST_P(Preparation, PutsTheDeductionsUnderTheTitle) {
  const auto& c = GetParam();
  std::vector<std::string> args = c.args;
  // Debts of 1500 leave 7500, and the 4000 bequest stands as a third of that, 2500, so the net
  // estate is 5000, the estate of the plain case below.
  args.insert(args.end(), {"--gross", "9000", "--debts", "1500", "--bequest", "4000"});
  CaseModel model = ComputedCase(args);
  ReportTemplate report;
  ASSERT_TRUE(RepairForPrint(model, report).Printable());
  const DeductionResult d = Deduct(model.EstateDeductions());
  std::string title = ReportTitleText("", c.arabic);
  // Each deduction line follows the title behind the same LF CR the title's own lines use.
  for (const auto& line : DeductionLines(d, c.arabic)) title += "\n\r" + line;
  EXPECT_EQ(report.Object(report_object::kTitle).text, title);

  std::vector<std::string> plainArgs = c.args;
  plainArgs.insert(plainArgs.end(), {"--estate", "5000"});
  CaseModel plain = ComputedCase(plainArgs);
  ReportTemplate plainReport;
  ASSERT_TRUE(RepairForPrint(plain, plainReport).Printable());
  EXPECT_EQ(report.rows, plainReport.rows);
  EXPECT_EQ(report.Object(report_object::kNotes).text, plainReport.Object(report_object::kNotes).text);

  // An estate typed afresh leaves the deductions out.
  model.SetEstateText("6000");
  ReportTemplate retyped;
  ASSERT_TRUE(RepairForPrint(model, retyped).Printable());
  EXPECT_EQ(retyped.Object(report_object::kTitle).text, ReportTitleText("", c.arabic));
}

// In the heirs view a change does not recompute the table; the print must not show
// the rows and notes of the case as it was before.
TEST(Preparation, RecomputesACaseChangedInTheHeirsView) {
  CaseModel model = ComputedCase({"father=1", "mother=1"});
  // The case starts in the Inputs scope, so the SetCount calls below leave Table as it was.
  ASSERT_EQ(model.Scope(), RefreshScope::Inputs);
  model.SetCount(ebn, 1);
  model.SetCount(zojat, 1);
  const CaseModel fresh = ComputedCase({"father=1", "mother=1", "son=1", "wife=1"});
  // If the table already matched the fresh case, the test could not show a recomputation, so it
  // stops here.
  ASSERT_NE(RepResultRows(model.Table()), RepResultRows(fresh.Table()))
      << "the table was not stale";
  ReportTemplate report;
  ASSERT_TRUE(RepairForPrint(model, report).Printable());
  EXPECT_EQ(report.rows, RepResultRows(fresh.Table()));
  EXPECT_EQ(report.Object(report_object::kNotes).text, ReportNotesText(fresh));
  // Printing is no change of view: the next refresh still leaves the table alone.
  EXPECT_EQ(model.Scope(), RefreshScope::Inputs);
}

TEST(Preparation, ACaseThatCannotBeComputedIsNotPrintable) {
  CaseModel model = ComputedCase({"son=1"});
  // An estate of 25 digits cannot be computed; the error must hold the typed text.
  model.SetEstateText("1234567890123456789012345");
  ReportTemplate report;
  const ReportPreparation prepared = RepairForPrint(model, report);
  EXPECT_FALSE(prepared.Printable());
  EXPECT_NE(prepared.computeError.find("1234567890123456789012345"), std::string::npos);
}

// Reads RepResult back in the order the rows were written, by rowid, eight text fields per row.
std::vector<RepResultRow> StoredRows(KindredDb& db) {
  std::vector<RepResultRow> rows;
  Statement select =
      db.Sql().Prepare("select F0,F1,F2,F3,F4,F5,F6,F7 from RepResult order by rowid");
  while (select.Step()) {
    RepResultRow row;
    for (int f = 0; f < 8; ++f) row[f] = select.Text(f);
    rows.push_back(row);
  }
  return rows;
}

TEST(Preparation, StoresTheRowsInRepResultAndReplacesThemNextTime) {
  QTemporaryDir folder;
  KindredDb db = KindredDb::Open(folder.path().toStdString());
  CaseModel big = ComputedCase({"son=3", "daughter=2", "wife=2"});
  big.SetName(2, "O'Neil");  // the first son; row 1 is the sons' group
  ReportTemplate report;
  // An empty storeError means the rows reached RepResult.
  ASSERT_TRUE(RepairForPrint(big, report, &db).storeError.empty());
  EXPECT_EQ(StoredRows(db), report.rows);
  EXPECT_EQ(StoredRows(db)[1][1], "O'Neil");

  CaseModel small = ComputedCase({"father=1"});
  // A smaller case afterwards: only its rows remain, so the table is replaced, not added to.
  ASSERT_TRUE(RepairForPrint(small, report, &db).storeError.empty());
  EXPECT_EQ(StoredRows(db), report.rows);
}

// The table only mirrors the report's rows; losing it must not cost the print.
TEST(Preparation, AMissingTableIsReportedAndTheReportKeepsItsRows) {
  QTemporaryDir folder;
  KindredDb db = KindredDb::Open(folder.path().toStdString());
  // With the table dropped, storing fails while the computation still succeeds.
  db.Sql().Exec("drop table RepResult");
  CaseModel model = ComputedCase({"father=1", "mother=1"});
  ReportTemplate report;
  const ReportPreparation prepared = RepairForPrint(model, report, &db);
  EXPECT_TRUE(prepared.Printable());
  EXPECT_NE(prepared.storeError, "");
  EXPECT_EQ(report.rows, RepResultRows(model.Table()));
}

struct ObjectOperation {
  const char* name;
  void (*apply)(ReportTemplate&);
  bool throws;
};

class TemplateOperations : public ::testing::TestWithParam<ObjectOperation> {};

// A name must exist and be of the right kind: a memo setter on a sys memo, a sys memo setter on a
// memo, an unknown name and visibility on a picture all throw invalid_argument.
TEST_P(TemplateOperations, FindObjectsByNameAndKind) {
  ReportTemplate report;
  if (GetParam().throws)
    EXPECT_THROW(GetParam().apply(report), std::invalid_argument);
  else
    EXPECT_NO_THROW(GetParam().apply(report));
}

INSTANTIATE_TEST_SUITE_P(
    Objects, TemplateOperations,
    ::testing::Values(
        ObjectOperation{"MemoText", [](ReportTemplate& r) { r.SetReportMemo("Memo1", "x"); },
                        false},
        ObjectOperation{"SysMemoText",
                        [](ReportTemplate& r) { r.SetReportSysMemo("SysMemo1", "x"); }, false},
        ObjectOperation{"MemoTextOnSysMemo",
                        [](ReportTemplate& r) { r.SetReportMemo("SysMemo1", "x"); }, true},
        ObjectOperation{"SysMemoTextOnMemo",
                        [](ReportTemplate& r) { r.SetReportSysMemo("Memo1", "x"); }, true},
        ObjectOperation{"UnknownName", [](ReportTemplate& r) { r.SetReportMemo("Memo99", "x"); },
                        true},
        ObjectOperation{"VisibleOnPicture",
                        [](ReportTemplate& r) { r.SetReportMemoVisible("Picture1", false); }, true},
        ObjectOperation{"DirectionOnField",
                        [](ReportTemplate& r) { r.SetReportMemoRTL("frxDBDataset1F2", false); },
                        false}));

TEST(TemplateOperations, RightToLeftAlsoAlignsRight) {
  ReportTemplate report;
  // Setting the direction also sets the alignment to the matching side, left for left to right and
  // right for right to left.
  report.SetReportMemoRTL("NotHaveLb", false);
  EXPECT_EQ(report.Object("NotHaveLb").direction, TextDirection::LeftToRight);
  EXPECT_EQ(report.Object("NotHaveLb").align, TextAlign::Left);
  report.SetReportMemoRTL("NotHaveLb", true);
  EXPECT_EQ(report.Object("NotHaveLb").direction, TextDirection::RightToLeft);
  EXPECT_EQ(report.Object("NotHaveLb").align, TextAlign::Right);
}

TEST(PdfBeginExport, NamesTheFileAfterTheDateAndTime) {
  const PdfExportName name = PdfBeginExport("12/05/2024 10:30:15");
  // Slashes and colons in the stamp become hyphens, both in the message and in the file name.
  EXPECT_EQ(name.message, "--------------:12-05-2024 10-30-15");
  EXPECT_EQ(name.fileName, "12-05-2024 10-30-15.pdf");
}

struct JobTitleCase {
  const char* name;
  bool selection;
  std::optional<std::string_view> node;
  std::string expected;
};

class BooksJobTitle : public ::testing::TestWithParam<JobTitleCase> {};

TEST_P(BooksJobTitle, FollowsTheRangeAndTheNode) {
  EXPECT_EQ(BooksPrintJobTitle(GetParam().selection, GetParam().node), GetParam().expected);
}

// With no node the title falls back to a fixed word, and printing a whole node adds a suffix after
// the node's name.
INSTANTIATE_TEST_SUITE_P(
    Titles, BooksJobTitle,
    ::testing::Values(JobTitleCase{"SelectionOfANode", true, "آيات المواريث",
                                   "التحديد منآيات المواريث"},
                      JobTitleCase{"SelectionWithoutNode", true, std::nullopt, "التحديد من نقاط"},
                      JobTitleCase{"WholeNode", false, "آيات المواريث", "آيات المواريث كاملاً"},
                      JobTitleCase{"WholeWithoutNode", false, std::nullopt, " نقاط كاملاً"}));

}  // namespace
}  // namespace zalvar::testing
