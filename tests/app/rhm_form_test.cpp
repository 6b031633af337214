// The kindred window: the hand-over with the main window, the school switch and the
// counts typed into its grids.
#include "app/rhm_form.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "kindred/kindred_file.h"

namespace zalvar::test {
namespace {

using app::TRhmForm;

std::vector<std::string> ResultTexts(const TRhmForm& w) {
  std::vector<std::string> out;
  QTableWidget* g = w.resultGrid();
  for (int c = 0; c < g->columnCount(); ++c)
    for (int r = 0; r < g->rowCount(); ++r)
      out.push_back(g->item(r, c) ? g->item(r, c)->text().toStdString() : "");
  return out;
}

void TypeProximity(TRhmForm& w, int no1, const QString& text) {
  const int row = w.ProximityRow(no1);
  ASSERT_GE(row, 0);
  w.proximityGrid()->item(row, 3)->setText(text);
}

void TypeSubstitution(TRhmForm& w, int id, const QString& text) {
  const int row = w.SubstitutionRow(id);
  ASSERT_GE(row, 0);
  w.substitutionGrid()->item(row, 3)->setText(text);
}

// The first rows the school shows that the user types a count into.
std::vector<int> TypedRows(const KindredCase& k, size_t n) {
  std::vector<int> out;
  for (int id : k.SubstitutionGridRows())
    if (!k.IsDerivedCount2(id) && out.size() < n) out.push_back(id);
  return out;
}

class RhmFormTest : public AppTest {};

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

  Q_EMIT w->schoolBox()->activated(Shafii);
  w->closeButton()->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(form().isVisible());
  EXPECT_EQ(m().madhhab, Shafii);
  EXPECT_EQ(m().Count(rahm), 0);
  EXPECT_EQ(m().Count(zojat), 0);
}

TEST_F(RhmFormTest, ProximityCountsDoNotSurviveReopeningInTheHanafiSchool) {
  form().MthCBChange(Hanafi);
  form().heirPanel()->kindredButton()->click();
  TRhmForm* w = form().rhmForm();
  ASSERT_TRUE(w->ShowsProximity());
  EXPECT_EQ(w->methodLabel()->text().toStdString(), "قرابة");
  TypeProximity(*w, 1, "2");
  EXPECT_EQ(w->kase().Count1(1), 2);
  w->close();
  EXPECT_TRUE(form().isVisible());
  form().heirPanel()->kindredButton()->click();
  EXPECT_EQ(w->kase().Count1(1), 0);
  EXPECT_EQ(w->proximityGrid()->item(w->ProximityRow(1), 3)->text(), "0");
}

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

TEST_F(RhmFormTest, TheKindredWindowTakesTheMainWindowsLanguage) {
  form().MthCBChange(Hanbali);
  form().ArEnClick();
  ASSERT_FALSE(m().Language);
  form().heirPanel()->kindredButton()->click();
  TRhmForm* w = form().rhmForm();
  EXPECT_EQ(w->methodLabel()->text().toStdString(), "Tanzeel");
  EXPECT_EQ(w->closeButton()->text().toStdString(), "Close ");
  EXPECT_EQ(w->resultGrid()->item(rhm_row::kCount, 0)->text().toStdString(), "Count");
  EXPECT_EQ(w->layoutDirection(), Qt::LeftToRight);
  w->close();
  EXPECT_EQ(m().madhhab, Hanbali);
}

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

TEST(RhmForm, TypingACountRecalculatesAtOnce) {
  TRhmForm w;
  w.OpenFrom(Hanafi, true, true, "5000");
  EXPECT_FALSE(w.classLabel()->isVisible() && w.isVisible());
  const int before = w.resultGrid()->columnCount();
  TypeProximity(w, 1, "2");
  EXPECT_EQ(w.kase().Count1(1), 2);
  EXPECT_GT(w.resultGrid()->columnCount(), before);
  EXPECT_EQ(w.resultGrid()->item(0, 1)->text().toStdString(), w.kase().RhmRes()[1][0]);
  EXPECT_EQ(w.classLabel()->text().toStdString().rfind("الصنف: 1", 0), 0u);
}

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

  KindredCase probe;
  probe.SetSchool(Maliki);
  const std::vector<int> ids = TypedRows(probe, 2);
  ASSERT_EQ(ids.size(), 2u);
  const std::vector<Entry> maliki = {{false, ids[0], "1"}, {false, ids[1], "2"}};
  const auto forward = run(Maliki, maliki);
  EXPECT_GT(forward.size(), static_cast<size_t>(kRhmResRows));
  EXPECT_EQ(forward, run(Maliki, {maliki[1], maliki[0]}));
}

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

TEST(RhmForm, SearchGoesToTheRowByNumberOrName) {
  TRhmForm w;
  w.OpenFrom(Hanafi, true, true, "5000");
  w.searchEdit()->setText("12");
  EXPECT_EQ(w.proximityGrid()->currentRow(), w.ProximityRow(12));
  w.searchEdit()->setText(QString::fromUtf8("عمة"));
  EXPECT_EQ(w.proximityGrid()->currentRow(), w.ProximityRow(97));
}

}  // namespace
}  // namespace zalvar::test
