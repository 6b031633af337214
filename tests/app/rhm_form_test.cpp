// The kindred window: the hand-over with the main window, the school switch and the
// counts typed into its grids.
#include "app/rhm_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <fstream>

#include "app/report_preview.h"
#include "app_fixture.h"
#include "files/codepage.h"
#include "files/text_file.h"
#include "kindred/kindred_file.h"
#include "kindred_window_texts.h"

namespace zalvar::test {
namespace {

using app::TRhmForm;


// Writes text into column 3, the count column, of the proximity row with that No1. Setting the
// item's text is enough for the window to react, as the tests after it show. When the row is
// missing, ASSERT_GE returns from this helper only, and the calling test goes on.
void TypeProximity(TRhmForm& w, int no1, const QString& text) {
  const int row = w.ProximityRow(no1);
  ASSERT_GE(row, 0);
  w.proximityGrid()->item(row, 3)->setText(text);
}

// Does the same on the substitution grid, with the row found by its id.
void TypeSubstitution(TRhmForm& w, int id, const QString& text) {
  const int row = w.SubstitutionRow(id);
  ASSERT_GE(row, 0);
  w.substitutionGrid()->item(row, 3)->setText(text);
}

// The first rows the school shows that the user types a count into.
std::vector<int> TypedRows(const KindredCase& k, size_t n) {
  // Walks the substitution rows in grid order and keeps the first n whose count is not derived by
  // IsDerivedCount2; it returns fewer than n when the school shows fewer such rows.
  std::vector<int> out;
  for (int id : k.SubstitutionGridRows())
    if (!k.IsDerivedCount2(id) && out.size() < n) out.push_back(id);
  return out;
}

class RhmFormTest : public AppTest {};

// Under Maliki with two wives, the kindred button hides the main window and shows the kindred one
// with the same school. The wives are cleared in both cases, and the proximity grid is not shown.
// A school change made in the kindred window marks its case changed, so closing it asks one
// question; after the answer No, the main window returns with the new school.
TEST_F(RhmFormTest, KindredButtonHandsOverAndClosingHandsBack) {
  form().MthCBChange(Maliki);
  d().Step(zojat, 2);
  form().heirPanel()->kindredButton()->click();
  TRhmForm* w = form().rhmForm();
  EXPECT_FALSE(form().isVisible());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(m().Count(zojat), 0);
  EXPECT_EQ(w->kase().School(), Maliki);
  EXPECT_EQ(w->schoolBox()->currentIndex(), Maliki);
  EXPECT_EQ(w->methodLabel()->text().toStdString(), "تنزيل");
  EXPECT_TRUE(w->maleBox()->isChecked());
  EXPECT_EQ(w->kase().WifCount(), 0);
  EXPECT_FALSE(w->ShowsProximity());

  // Emitting activated stands in for a user's choice; setCurrentIndex alone does not emit
  // activated.
  Q_EMIT w->schoolBox()->activated(Shafii);
  // The kindred case changed: closing asks about it as the main window does.
  d().ui.answers.push_back(SessionUi::Answer::No);
  w->closeButton()->click();
  EXPECT_EQ(d().ui.questions.size(), 1u);
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(form().isVisible());
  EXPECT_EQ(m().School(), Shafii);
  EXPECT_EQ(m().Count(rahm), 0);
  EXPECT_EQ(m().Count(zojat), 0);
}

// Under Hanafi the proximity grid is shown. A count of 2 is typed and the window is closed with
// the answer No; on reopening, both the case and the cell are back to 0.
TEST_F(RhmFormTest, ProximityCountsDoNotSurviveReopeningInTheHanafiSchool) {
  form().MthCBChange(Hanafi);
  form().heirPanel()->kindredButton()->click();
  TRhmForm* w = form().rhmForm();
  ASSERT_TRUE(w->ShowsProximity());
  EXPECT_EQ(w->methodLabel()->text().toStdString(), "قرابة");
  TypeProximity(*w, 1, "2");
  EXPECT_EQ(w->kase().Count1(1), 2);
  d().ui.answers.push_back(SessionUi::Answer::No);
  w->close();
  EXPECT_TRUE(form().isVisible());
  form().heirPanel()->kindredButton()->click();
  EXPECT_EQ(w->kase().Count1(1), 0);
  EXPECT_EQ(w->proximityGrid()->item(w->ProximityRow(1), 3)->text(), "0");
}

// A kindred case written with MySave1, with two wives and a count of 2 for No1 1, is opened
// through the main window's Open command and goes straight to the kindred window. The result grid
// has kRhmResRows texts for each entry of RhmRes(), because ResultTexts reads every cell column by
// column.
TEST_F(RhmFormTest, OpeningAKindredFileShowsItInTheKindredWindow) {
  KindredCase saved;
  saved.SetWives(2);
  saved.SetCount1(1, 2);
  const std::filesystem::path file = home.path() / "kindred.TRK";
  MySave1(saved, file);
  d().ui.openPaths.push_back(file.string());
  form().OpenMClick();
  TRhmForm* w = form().rhmForm();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(w->kase().Count1(1), 2);
  EXPECT_EQ(w->kase().WifCount(), 2);
  EXPECT_EQ(w->proximityGrid()->item(w->ProximityRow(1), 3)->text(), "2");
  EXPECT_EQ(ResultTexts(*w).size(), saved.RhmRes().size() * kRhmResRows);
  w->close();
  EXPECT_TRUE(form().isVisible());
}

// The kindred window takes English, the left-to-right direction and the school from the main
// window, and the school is still Hanbali after closing.
TEST_F(RhmFormTest, TheKindredWindowTakesTheMainWindowsLanguage) {
  form().MthCBChange(Hanbali);
  form().ArEnClick();
  ASSERT_FALSE(m().Arabic());
  form().heirPanel()->kindredButton()->click();
  TRhmForm* w = form().rhmForm();
  EXPECT_EQ(w->methodLabel()->text().toStdString(), "Tanzeel");
  EXPECT_EQ(w->closeButton()->text().toStdString(), "Close ");
  EXPECT_EQ(w->resultGrid()->item(rhm_row::kCount, 0)->text().toStdString(), "Count");
  EXPECT_EQ(w->layoutDirection(), Qt::LeftToRight);
  w->close();
  EXPECT_EQ(m().School(), Hanbali);
}

// Saves a Hanafi case that has two wives, a count of 2 and a name typed under the last result
// column; the window title becomes the file's stem. After All Zero, reopening the file must
// restore the same result texts, name included, with an empty error line.
TEST_F(RhmFormTest, SaveAndOpenFromTheKindredWindowBringTheCaseBack) {
  form().MthCBChange(Hanafi);
  form().heirPanel()->kindredButton()->click();
  TRhmForm* w = form().rhmForm();
  w->wivesBox()->setValue(2);
  TypeProximity(*w, 1, "2");
  w->resultGrid()->item(rhm_row::kName, w->resultGrid()->columnCount() - 1)->setText("Ali");
  const auto before = ResultTexts(*w);
  const std::filesystem::path file = home.path() / "saved.TRK";
  d().ui.savePaths.push_back(file.string());
  w->saveButton()->click();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(w->windowTitle().toStdString(), "saved");

  // All Zero marks the case changed, so Open asks first, and the queued No gives the changes up.
  w->allZeroButton()->click();
  ASSERT_EQ(w->kase().Count1(1), 0);
  d().ui.answers.push_back(SessionUi::Answer::No);
  d().ui.openPaths.push_back(file.string());
  w->openButton()->click();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(w->kase().Count1(1), 2);
  EXPECT_EQ(ResultTexts(*w), before);
  EXPECT_TRUE(w->errorLine()->text().isEmpty()) << w->errorLine()->text().toStdString();
}

// A main case saved from the main window, when opened from the kindred window, hides the kindred
// window and restores the main case: two wives, and rahm at 0.
TEST_F(RhmFormTest, OpeningAMainCaseFromTheKindredWindowGoesBackToTheMainWindow) {
  d().Step(zojat, 2);
  const std::filesystem::path file = home.path() / "main.TRK";
  d().ui.savePaths.push_back(file.string());
  form().SaveAsMClick();
  ASSERT_TRUE(std::filesystem::exists(file));
  form().heirPanel()->kindredButton()->click();
  TRhmForm* w = form().rhmForm();
  ASSERT_EQ(m().Count(zojat), 0);
  d().ui.answers.push_back(SessionUi::Answer::No);
  d().ui.openPaths.push_back(file.string());
  w->openButton()->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(form().isVisible());
  EXPECT_EQ(m().Count(zojat), 2);
  EXPECT_EQ(m().Count(rahm), 0);
}

// Uses a window of its own, without the main form. Typing a count adds result columns, column c of
// the result grid shows RhmRes()[c], and the class label starts with the class text.
TEST(RhmForm, TypingACountRecalculatesAtOnce) {
  TRhmForm w;
  w.OpenFrom(Hanafi, true, true, "5000");
  EXPECT_FALSE(w.classLabel()->isVisible() && w.isVisible());
  const int before = w.resultGrid()->columnCount();
  TypeProximity(w, 1, "2");
  EXPECT_EQ(w.kase().Count1(1), 2);
  EXPECT_GT(w.resultGrid()->columnCount(), before);
  EXPECT_EQ(w.resultGrid()->item(0, 1)->text().toStdString(), w.kase().RhmRes()[1][0]);
  // rfind with position 0 returns 0 only when the text starts with the given prefix.
  EXPECT_EQ(w.classLabel()->text().toStdString().rfind("الصنف: 1", 0), 0u);
}

// Each refused text, a letter, a negative number and 100000, keeps the count at 2, fills the error
// line, puts "2" back in the cell and leaves the result unchanged. A valid count afterwards
// empties the error line.
TEST(RhmForm, ARefusedCountIsShownAndLeavesTheCase) {
  TRhmForm w;
  w.OpenFrom(Hanafi, true, true, "5000");
  TypeProximity(w, 1, "2");
  const auto result = ResultTexts(w);
  for (const QString& bad : {QStringLiteral("x"), QStringLiteral("-1"), QStringLiteral("100000")}) {
    TypeProximity(w, 1, bad);
    EXPECT_EQ(w.kase().Count1(1), 2) << bad.toStdString();
    EXPECT_FALSE(w.errorLine()->text().isEmpty()) << bad.toStdString();
    EXPECT_EQ(w.proximityGrid()->item(w.ProximityRow(1), 3)->text(), "2");
    EXPECT_EQ(ResultTexts(w), result);
  }
  TypeProximity(w, 1, "1");
  EXPECT_TRUE(w.errorLine()->text().isEmpty());
}

TEST(RhmForm, ResultDoesNotDependOnTheOrderOfEntry) {
  struct Entry {
    bool proximity;
    int key;
    QString count;
  };
  // Each run builds a new window with the husband ticked, types the entries in the given order and
  // returns every result text, so that two orders can be compared.
  auto run = [](int school, const std::vector<Entry>& entries) {
    TRhmForm w;
    w.OpenFrom(school, false, true, "1200");
    Q_EMIT w.husbandBox()->clicked(true);
    for (const Entry& e : entries)
      e.proximity ? TypeProximity(w, e.key, e.count) : TypeSubstitution(w, e.key, e.count);
    return ResultTexts(w);
  };
  const std::vector<Entry> hanafi = {{true, 1, "1"}, {true, 2, "2"}, {true, 97, "1"}};
  EXPECT_EQ(run(Hanafi, hanafi), run(Hanafi, {hanafi[2], hanafi[1], hanafi[0]}));

  // A bare case set to Maliki gives the ids of the rows that school shows, before any window
  // exists.
  KindredCase probe;
  probe.SetSchool(Maliki);
  const std::vector<int> ids = TypedRows(probe, 2);
  ASSERT_EQ(ids.size(), 2u);
  const std::vector<Entry> maliki = {{false, ids[0], "1"}, {false, ids[1], "2"}};
  const auto forward = run(Maliki, maliki);
  // More than kRhmResRows texts means the result has at least one column besides the first.
  EXPECT_GT(forward.size(), static_cast<size_t>(kRhmResRows));
  EXPECT_EQ(forward, run(Maliki, {maliki[1], maliki[0]}));
}

// Going from Maliki to Shafii keeps the substitution counts and the substitution grid. Going to
// Hanafi clears those counts and shows the proximity grid. Back under Shafii, ids 340 to 342 are
// checked as hidden rows when they exist and fall outside the filter; the others are skipped, so
// the loop may check none of them.
TEST(RhmForm, SchoolSwitchKeepsOrClearsTheCounts) {
  TRhmForm w;
  w.OpenFrom(Maliki, true, true, "5000");
  const std::vector<int> ids = TypedRows(w.kase(), 1);
  ASSERT_FALSE(ids.empty());
  const int before = w.resultGrid()->columnCount();
  TypeSubstitution(w, ids[0], "1");
  EXPECT_EQ(w.kase().Count2(ids[0]), 1);
  EXPECT_GT(w.resultGrid()->columnCount(), before);

  Q_EMIT w.schoolBox()->activated(Shafii);
  EXPECT_EQ(w.kase().School(), Shafii);
  EXPECT_EQ(w.kase().Count2(ids[0]), 1);
  EXPECT_FALSE(w.ShowsProximity());

  Q_EMIT w.schoolBox()->activated(Hanafi);
  EXPECT_EQ(w.kase().Count2(ids[0]), 0);
  EXPECT_TRUE(w.ShowsProximity());
  EXPECT_EQ(w.methodLabel()->text().toStdString(), "قرابة");
  // Rows outside the school's filter are not on the grid.
  Q_EMIT w.schoolBox()->activated(Shafii);
  for (int id : {340, 341, 342}) {
    const RhmNzlRow* row = w.kase().Relations().Nzl(id);
    if (!row || w.kase().InSchoolFilter(id)) continue;
    EXPECT_TRUE(w.substitutionGrid()->isRowHidden(w.SubstitutionRow(id))) << id;
  }
}

// The window is shown so that isVisible reflects the sex. A male shows the wives box, and wives
// add result columns; after switching to female, the husband box shows, and ticking it sets ZojChk
// without an error.
TEST(RhmForm, SpouseBoxesFollowTheSex) {
  TRhmForm w;
  w.OpenFrom(Hanafi, true, true, "5000");
  w.show();
  EXPECT_TRUE(w.wivesBox()->isVisible());
  EXPECT_FALSE(w.husbandBox()->isVisible());
  TypeProximity(w, 1, "1");
  const int withoutSpouse = w.resultGrid()->columnCount();
  w.wivesBox()->setValue(2);
  EXPECT_EQ(w.kase().WifCount(), 2);
  EXPECT_GT(w.resultGrid()->columnCount(), withoutSpouse);
  Q_EMIT w.maleBox()->clicked(false);
  EXPECT_FALSE(w.wivesBox()->isVisible());
  EXPECT_TRUE(w.husbandBox()->isVisible());
  Q_EMIT w.husbandBox()->clicked(true);
  EXPECT_TRUE(w.kase().ZojChk());
  EXPECT_TRUE(w.errorLine()->text().isEmpty());
}

// Under Hanafi the count goes into the proximity grid, and under Hanbali into the first typed
// substitution row. In both, All Zero returns the count, the column count and the cell to their
// empty values.
TEST(RhmForm, AllZeroClearsTheCountsOfEitherMethod) {
  for (int school : {Hanafi, Hanbali}) {
    TRhmForm w;
    w.OpenFrom(school, true, true, "5000");
    const int empty = w.resultGrid()->columnCount();
    int key = 1;
    if (school == Hanafi) {
      TypeProximity(w, key, "3");
    } else {
      key = TypedRows(w.kase(), 1).at(0);
      TypeSubstitution(w, key, "3");
    }
    ASSERT_GT(w.resultGrid()->columnCount(), empty) << school;
    w.allZeroButton()->click();
    EXPECT_EQ(school == Hanafi ? w.kase().Count1(key) : w.kase().Count2(key), 0) << school;
    EXPECT_EQ(w.resultGrid()->columnCount(), empty) << school;
    QTableWidget* grid = school == Hanafi ? w.proximityGrid() : w.substitutionGrid();
    const int row = school == Hanafi ? w.ProximityRow(key) : w.SubstitutionRow(key);
    EXPECT_EQ(grid->item(row, 3)->text(), "0") << school;
  }
}

// With one count entered, hiding zeros leaves only that row shown, and unhiding brings back the
// earlier number. That number is taken after typing, so it counts the rows the school and the
// exclusions leave, which may be fewer than the grid's rows.
TEST(RhmForm, HideZerosShowsOnlyRowsWithACountAndBack) {
  for (int school : {Hanafi, Shafii}) {
    TRhmForm w;
    w.OpenFrom(school, true, true, "5000");
    QTableWidget* grid = school == Hanafi ? w.proximityGrid() : w.substitutionGrid();
    auto shownRows = [&] {
      int n = 0;
      for (int r = 0; r < grid->rowCount(); ++r) n += grid->isRowHidden(r) ? 0 : 1;
      return n;
    };
    int key = 1;
    if (school == Hanafi)
      TypeProximity(w, key, "1");
    else
      TypeSubstitution(w, key = TypedRows(w.kase(), 1).at(0), "1");
    // What the exclusion and the school leave on the grid.
    const int all = shownRows();
    ASSERT_GT(all, 1) << school;
    Q_EMIT w.hideZerosBox()->clicked(true);
    EXPECT_EQ(shownRows(), 1) << school;
    const int row = school == Hanafi ? w.ProximityRow(key) : w.SubstitutionRow(key);
    EXPECT_FALSE(grid->isRowHidden(row)) << school;
    Q_EMIT w.hideZerosBox()->clicked(false);
    EXPECT_EQ(shownRows(), all) << school;
  }
}

// Only the name row of a result column is editable: the count row never is, and neither is column
// 0. A typed name is stored in RhmRes and survives a recalculation.
TEST(RhmForm, ANameTypedUnderTheResultStaysWithItsColumn) {
  TRhmForm w;
  w.OpenFrom(Hanafi, true, true, "5000");
  TypeProximity(w, 1, "1");
  ASSERT_GE(w.resultGrid()->columnCount(), 2);
  EXPECT_TRUE(w.resultGrid()->item(rhm_row::kName, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(w.resultGrid()->item(rhm_row::kCount, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(w.resultGrid()->item(rhm_row::kName, 0)->flags() & Qt::ItemIsEditable);
  w.resultGrid()->item(rhm_row::kName, 1)->setText("Ali");
  EXPECT_EQ(w.kase().RhmRes()[1][rhm_row::kName], "Ali");
  w.calcButton()->click();
  EXPECT_EQ(w.resultGrid()->item(rhm_row::kName, 1)->text(), "Ali");
  EXPECT_TRUE(w.errorLine()->text().isEmpty());
}

// A number in the search field selects the proximity row with that No1; the name in the second
// search selects the row of No1 97.
TEST(RhmForm, SearchGoesToTheRowByNumberOrName) {
  TRhmForm w;
  w.OpenFrom(Hanafi, true, true, "5000");
  w.searchEdit()->setText("12");
  EXPECT_EQ(w.proximityGrid()->currentRow(), w.ProximityRow(12));
  w.searchEdit()->setText(QString::fromUtf8("عمة"));
  EXPECT_EQ(w.proximityGrid()->currentRow(), w.ProximityRow(97));
}

// ---- The file, print and language commands while the kindred window is shown.

std::vector<std::string> FileLines(const std::filesystem::path& file) {
  // Returns an empty list when the file cannot be read; otherwise converts the bytes from code
  // page 1256 to UTF-8 before splitting them into lines.
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return {};
  return SplitLines(Cp1256ToUtf8(*bytes));
}

int No1Of(const KindredCase& k, const char* arabicName) {
  // Looks the relation up by its Arabic name and returns 0 when there is none; the callers assert
  // a result above 0.
  const RhmRow* row = k.Relations().RhmByName(arabicName, true);
  return row ? row->No1 : 0;
}

class RhmCommandsTest : public AppTest {
 protected:
  // The kindred window in the school, opened with the main window's kindred button.
  TRhmForm& Open(int school) {
    // Sets the main window's school first, since the kindred window takes the school at the
    // hand-over.
    form().MthCBChange(school);
    form().heirPanel()->kindredButton()->click();
    return *form().rhmForm();
  }
};

// Runs once as a male with three wives and once as a female with a husband. At the hand-over the
// spouse is cleared in the main case and is not brought into the kindred case, while the sex
// carries over. Closing returns to an untitled main window that keeps the school.
TEST_F(RhmCommandsTest, HandOverTakesTheSexAndClearsEitherSpouse) {
  struct Case {
    int sex;
    int spouse;
    int count;
  };
  for (const Case c : {Case{0, zojat, 3}, Case{1, zoj, 1}}) {
    // The sex signal is emitted directly instead of clicking a radio button.
    Q_EMIT form().toolBar()->sexChosen(c.sex);
    if (c.spouse == zoj)
      d().Check(zoj, true);
    else
      d().Step(zojat, c.count);
    ASSERT_EQ(m().Count(c.spouse), c.count) << c.sex;
    TRhmForm& w = Open(Shafii);
    EXPECT_EQ(m().Count(c.spouse), 0) << c.sex;
    EXPECT_EQ(w.maleBox()->isChecked(), c.sex == 0);
    EXPECT_EQ(w.kase().WifCount(), 0) << c.sex;
    EXPECT_FALSE(w.kase().ZojChk()) << c.sex;
    EXPECT_EQ(w.husbandBox()->isVisible(), c.sex == 1);
    EXPECT_EQ(w.kase().School(), Shafii);
    w.closeButton()->click();
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(m().School(), Shafii);
    EXPECT_EQ(form().windowTitle().toStdString(), std::string(kUntitledCaption));
  }
}

// Print, preview and PDF stay disabled until a kindred relative has a count; a wife alone does not
// enable them.
TEST_F(RhmCommandsTest, PrintPreviewAndPdfWaitForAResult) {
  TRhmForm& w = Open(Hanafi);
  for (QPushButton* b : {w.printButton(), w.previewButton(), w.pdfButton()})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  // A spouse alone is not a kindred result.
  w.wivesBox()->setValue(1);
  EXPECT_FALSE(w.printButton()->isEnabled());
  TypeProximity(w, 1, "1");
  for (QPushButton* b : {w.printButton(), w.previewButton(), w.pdfButton()})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(w.newButton()->toolTip().isEmpty());
  EXPECT_EQ(w.printButton()->toolTip().toStdString(), "طباعة التركة");
  EXPECT_EQ(w.copyButton()->toolTip().toStdString(), "نسخ لإكسل");
}

// One daughter's son and one daughter's daughter give 3 result columns: the label column and one
// for each relative. The report then has 2 relative rows plus the notes row, which is 3 rows,
// matching the column count.
TEST_F(RhmCommandsTest, PreviewAndPdfShowTheKindredRows) {
  TRhmForm& w = Open(Hanafi);
  const int daughtersSon = No1Of(w.kase(), "ابن بنت");
  const int daughtersDaughter = No1Of(w.kase(), "بنت بنت");
  ASSERT_GT(daughtersSon, 0);
  ASSERT_GT(daughtersDaughter, 0);
  TypeProximity(w, daughtersSon, "1");
  TypeProximity(w, daughtersDaughter, "1");
  const int columns = w.resultGrid()->columnCount();
  ASSERT_EQ(columns, 3);

  int pages = 0;
  bool previewSeen = false;
  // The preview is modal, so click() returns only after it closes; the zero-delay timer runs
  // inside the preview's event loop, counts its pages and rejects it.
  QTimer::singleShot(0, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<app::ReportPreview*>(top); p && p->isVisible()) {
        previewSeen = true;
        if (p->view()) {
          p->view()->updatePreview();
          pages = p->view()->pageCount();
        }
        p->reject();
      }
  });
  w.previewButton()->click();
  EXPECT_TRUE(previewSeen);
  EXPECT_GE(pages, 1);
  // One row per result column, then the notes row.
  const auto& rows = w.report().rows;
  ASSERT_EQ(rows.size(), static_cast<size_t>(columns));
  for (int c = 1; c < columns; ++c)
    EXPECT_EQ(rows[c - 1][2], w.resultGrid()->item(rhm_row::kRelation, c)->text().toStdString());
  EXPECT_EQ(rows.back()[1], "ملاحظات#");

  const std::filesystem::path pdf = home.path() / "kindred.pdf";
  d().ui.pdfPath = QString::fromStdString(pdf.string());
  w.pdfButton()->click();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::ifstream in(pdf, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
}

// The clipboard text starts with a header line, followed by one CRLF-ended line for each result
// row, with cells separated by tabs. An empty cell is copied as a single space, and a name with an
// apostrophe is copied unchanged.
TEST_F(RhmCommandsTest, CopyPutsTheResultGridOnTheClipboard) {
  TRhmForm& w = Open(Hanafi);
  TypeProximity(w, 1, "2");
  w.resultGrid()->item(rhm_row::kName, 1)->setText("O'Neil");
  const int columns = w.resultGrid()->columnCount();
  ASSERT_GE(columns, 2);
  QApplication::clipboard()->clear();
  w.copyButton()->click();
  const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), kRhmResRows + 1);
  EXPECT_EQ(lines[0], QStringLiteral("Zalvar GRD\t\t"));
  for (int r = 0; r < kRhmResRows; ++r) {
    const QStringList cells = lines[r + 1].split(QLatin1Char('\t'));
    ASSERT_EQ(cells.size(), columns) << r;
    for (int c = 0; c < columns; ++c) {
      const QString shown = w.resultGrid()->item(r, c)->text();
      EXPECT_EQ(cells[c], shown.isEmpty() ? QStringLiteral(" ") : shown) << r << " " << c;
    }
  }
}

// The main window's language command, triggered while that window is hidden, also switches the
// kindred window: its direction, captions, method label, language box, relation texts built from
// Qe, and the notes row of the report. The window's own language box then switches the whole
// program back to Arabic.
TEST_F(RhmCommandsTest, LanguageSwitchWhileOpenChangesCaptionsAndReport) {
  TRhmForm& w = Open(Hanafi);
  TypeProximity(w, 1, "1");
  const std::string relationAr = w.resultGrid()->item(rhm_row::kRelation, 1)->text().toStdString();
  // The main window's language command, reached while it is hidden.
  form().commands().action("ChgLngM")->trigger();
  ASSERT_FALSE(m().Arabic());
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(w.layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(w.closeButton()->text().toStdString(), "Close ");
  EXPECT_EQ(w.printButton()->toolTip().toStdString(), "Print");
  EXPECT_EQ(w.methodLabel()->text().toStdString(), "Qaraba");
  EXPECT_FALSE(w.languageBox()->isChecked());
  EXPECT_EQ(w.resultGrid()->item(rhm_row::kCount, 0)->text().toStdString(), "Count");
  EXPECT_NE(w.resultGrid()
                ->item(rhm_row::kRelation, 1)
                ->text()
                .toStdString()
                .find(w.kase().Relations().Rhm(1)->Qe),
            std::string::npos);
  EXPECT_EQ(w.proximityGrid()->item(w.ProximityRow(1), 1)->text().toStdString(),
            w.kase().Relations().Rhm(1)->Qe);
  EXPECT_EQ(w.kase().Count1(1), 1);
  d().ui.pdfPath = QString::fromStdString((home.path() / "en.pdf").string());
  w.pdfButton()->click();
  EXPECT_EQ(w.report().rows.back()[1], "# Notes");

  // The window's own language box is the program's switch.
  w.languageBox()->click();
  EXPECT_TRUE(m().Arabic());
  EXPECT_TRUE(w.languageBox()->isChecked());
  EXPECT_EQ(w.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(w.closeButton()->text().toStdString(), "رجوع");
  EXPECT_EQ(w.resultGrid()->item(rhm_row::kRelation, 1)->text().toStdString(), relationAr);
  w.pdfButton()->click();
  EXPECT_EQ(w.report().rows.back()[1], "ملاحظات#");
}

// A count of 500 is refused in both languages, each time with the range message in the current
// language, and the count stays 0.
TEST_F(RhmCommandsTest, ARefusedCountSpeaksTheInterfaceLanguage) {
  TRhmForm& w = Open(Hanafi);
  TypeProximity(w, 1, "500");
  const std::string arabic = w.errorLine()->text().toStdString();
  EXPECT_NE(arabic.find("خارج المجال"), std::string::npos) << arabic;
  form().ArEnClick();
  TypeProximity(w, 1, "500");
  const std::string english = w.errorLine()->text().toStdString();
  EXPECT_NE(english.find("is outside the range"), std::string::npos) << english;
  EXPECT_EQ(w.kase().Count1(1), 0);
}

// Right after a save, New asks nothing and clears the case and the title. After a change, the main
// New command, triggered while the main window is hidden, asks first; Cancel keeps the count, and
// No clears it.
TEST_F(RhmCommandsTest, NewActsOnTheKindredCaseAfterTheQuestion) {
  TRhmForm& w = Open(Hanafi);
  w.wivesBox()->setValue(2);
  TypeProximity(w, 1, "2");
  const std::filesystem::path file = home.path() / "kept.TRK";
  d().ui.savePaths.push_back(file.string());
  w.saveButton()->click();
  ASSERT_EQ(w.windowTitle().toStdString(), "kept");
  // Unchanged since the save: no question.
  w.newButton()->click();
  EXPECT_TRUE(d().ui.questions.empty());
  EXPECT_EQ(w.kase().Count1(1), 0);
  EXPECT_EQ(w.kase().WifCount(), 0);
  EXPECT_EQ(w.windowTitle().toStdString(), "توريث ذوي الأرحام");
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(form().isVisible());

  // Changed: Cancel keeps the case, No gives it up; the main window's New command
  // (Ctrl+N) does the same while it is hidden.
  TypeProximity(w, 1, "3");
  d().ui.answers.push_back(SessionUi::Answer::Cancel);
  form().commands().action("NewM")->trigger();
  EXPECT_EQ(d().ui.questions.size(), 1u);
  EXPECT_EQ(w.kase().Count1(1), 3);
  d().ui.answers.push_back(SessionUi::Answer::No);
  form().commands().action("NewM")->trigger();
  EXPECT_EQ(d().ui.questions.size(), 2u);
  EXPECT_EQ(w.kase().Count1(1), 0);
  EXPECT_TRUE(w.isVisible());
}

// Ctrl+S needs the kindred window to be active, so the test waits for that before sending the key.
// The saved file is checked line by line at fixed positions, and after closing and reopening it
// the school, the count and the result texts come back.
TEST_F(RhmCommandsTest, MainSaveCommandWritesTheKindredCaseWhileItIsShown) {
  TRhmForm& w = Open(Maliki);
  const std::vector<int> ids = TypedRows(w.kase(), 1);
  ASSERT_FALSE(ids.empty());
  TypeSubstitution(w, ids[0], "2");
  const auto before = ResultTexts(w);
  const std::filesystem::path file = home.path() / "nzl.TRK";
  d().ui.savePaths.push_back(file.string());
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 1000));
  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto lines = FileLines(file);
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[1], "RHM");
  EXPECT_EQ(lines[3], "1");
  EXPECT_EQ(lines[8], "****####");
  EXPECT_EQ(w.windowTitle().toStdString(), "nzl");
  EXPECT_FALSE(form().isVisible());

  // Saved: closing asks nothing, and the file brings the same result back.
  w.close();
  EXPECT_TRUE(d().ui.questions.empty());
  ASSERT_TRUE(form().isVisible());
  // The queued No answers the question about the main case.
  d().ui.answers.push_back(SessionUi::Answer::No);  // the emptied main case
  d().ui.openPaths.push_back(file.string());
  form().OpenMClick();
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(w.kase().School(), Maliki);
  EXPECT_EQ(w.kase().Count2(ids[0]), 2);
  EXPECT_EQ(ResultTexts(w), before);
}

// The file must hold exactly these lines, in order: the header, the kindred marker, the estate and
// the fixed fields, the No1 and its count, then the four names in column order, with the empty
// name as an empty line. There are 5 result columns: the label column and the four shown here.
TEST_F(RhmCommandsTest, HanafiFileOfADaughtersSonsAndTwoWives) {
  TRhmForm& w = Open(Hanafi);
  const int no1 = No1Of(w.kase(), "ابن بنت");
  ASSERT_GT(no1, 0);
  w.wivesBox()->setValue(2);
  TypeProximity(w, no1, "2");
  ASSERT_EQ(w.resultGrid()->columnCount(), 5);
  const std::vector<std::string> names = {"Hind", "Zainab", "", "Omar"};
  for (int c = 1; c <= 4; ++c)
    w.resultGrid()->item(rhm_row::kName, c)->setText(QString::fromStdString(names[c - 1]));
  const auto before = ResultTexts(w);
  const std::filesystem::path file = home.path() / "edge.TRK";
  d().ui.savePaths.push_back(file.string());
  w.saveButton()->click();

  std::vector<std::string> expected = {
      std::string(kCaseFileHeader), "RHM", "5000", "0", "1", "0", "2", "0", "1",
      std::to_string(no1),          "2"};
  expected.insert(expected.end(), names.begin(), names.end());
  EXPECT_EQ(FileLines(file), expected);

  // Read into the window showing the Maliki school: back to Hanafi, other counts gone.
  Q_EMIT w.schoolBox()->activated(Maliki);
  const std::vector<int> ids = TypedRows(w.kase(), 1);
  TypeSubstitution(w, ids.at(0), "1");
  d().ui.answers.push_back(SessionUi::Answer::No);
  d().ui.openPaths.push_back(file.string());
  w.openButton()->click();
  EXPECT_EQ(w.kase().School(), Hanafi);
  EXPECT_EQ(w.schoolBox()->currentIndex(), Hanafi);
  EXPECT_EQ(w.kase().Count2(ids[0]), 0);
  EXPECT_EQ(w.kase().Count1(no1), 2);
  EXPECT_EQ(ResultTexts(w), before);
  EXPECT_EQ(w.windowTitle().toStdString(), "edge");
}

// From the search field, Tab must reach the hide-zeros box, All Zero and Calculate in that order.
// A count typed into the grid takes effect after Return, and Tab in either grid moves the focus
// out of it.
TEST_F(RhmCommandsTest, KeyboardReachesEveryControlAndTypesACount) {
  TRhmForm& w = Open(Hanafi);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 1000));
  // The second row of the bar in reading order, whatever order the controls were made in.
  w.searchEdit()->setFocus();
  const std::vector<QWidget*> expected = {w.hideZerosBox(), w.allZeroButton(), w.calcButton()};
  for (QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  // A count typed into the grid, then Tab leaves the grid instead of walking its cells.
  QTableWidget* grid = w.proximityGrid();
  grid->setFocus();
  grid->setCurrentCell(w.ProximityRow(1), 3);
  QTest::keyClicks(grid, QStringLiteral("2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // Processing pending events lets the editor's value reach the case before the count is checked.
  QApplication::processEvents();  // the editor's value is taken after the key
  EXPECT_EQ(w.kase().Count1(1), 2);
  for (QTableWidget* g : {w.resultGrid(), grid}) {
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), g) << g->objectName().toStdString();
  }
}

}  // namespace
}  // namespace zalvar::test
