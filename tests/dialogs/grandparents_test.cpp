/*
 * Checks the grandfather and grandmother dialogs through the dialog set. Each test sets the school
 * and any excluding heir on the model, opens a dialog and ticks boxes. It then compares the
 * offered and ticked masks with the model's count, detail level or grid, label and result rows.
 * The grandfather cases are tabled by click sequence and the grandmother cases by school, father
 * and grandfather level, so one parameterised body covers each table.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"

namespace zalvar {
namespace {

using GrandfathersTest = DialogsTest;
using GrandmothersTest = DialogsTest;

// One grandfather run: the clicks in order, then the JdLevel and the label the model must show
// after OK.
struct GrandfatherCase {
  std::vector<int> clicks;  // positive: tick, negative: untick
  int level;
  const char* label;
};

// In {4, 2}, row 2 is nearer than row 4 and replaces it, leaving level 2; {3, -3} unticks the only
// choice, so the level and count are 0 and the input keeps its default label.
const GrandfatherCase kGrandfatherCases[] = {
    {{1}, 1, "أب أب "},
    {{4, 2}, 2, "أب أب أب "},
    {{5}, 5, "أب أب أب / أب أب أب "},
    {{3, -3}, 0, "الجد(الذي يدلي بذكور خلص)ـ"},
};

class GrandfatherChoice : public GrandfathersTest,
                          public ::testing::WithParamInterface<GrandfatherCase> {};

TEST_P(GrandfatherChoice, SetsTheCountTheLevelAndTheLabel) {
  const auto& c = GetParam();
  d.jdChkMouseUp();
  ASSERT_TRUE(d.grandfathers.open);
  for (int r : c.clicks) d.grandfathers.k1Click(r > 0 ? r : -r, r > 0);
  std::string offered(5, '0');
  // Only rows up to the chosen level stay offered, and with no choice all five are: level 2 gives
  // "11000", level 0 gives "11111".
  offered.replace(0, c.level ? c.level : 5, c.level ? c.level : 5, '1');
  EXPECT_EQ(Offered(d.grandfathers.rows), offered);
  d.grandfathers.OKBtnClick();
  EXPECT_EQ(m.Count(jd), c.level ? 1 : 0);
  EXPECT_EQ(m.Details().JdLevel, c.level);
  EXPECT_EQ(m.Input(jd).label, c.label);
  if (c.level) {
    m.FindTrk();
    // The result row's relation is the label padded with three spaces before it and one after.
    EXPECT_TRUE(ResultHas("   " + std::string(c.label) + " "));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, GrandfatherChoice, ::testing::ValuesIn(kGrandfatherCases));

TEST_F(GrandfathersTest, CancelRestoresTheLevelAtOpening) {
  d.jdChkMouseUp();
  d.grandfathers.k1Click(2, true);
  d.grandfathers.OKBtnClick();

  d.jdChkMouseUp();
  EXPECT_EQ(d.grandfathers.Chosen(), 2);
  d.grandfathers.k1Click(2, false);
  d.grandfathers.k1Click(4, true);
  d.InputClick(jda);  // applies the grandfathers' choice, which stays open
  ASSERT_EQ(m.Details().JdLevel, 4);
  ASSERT_TRUE(d.grandfathers.open);
  // Cancel returns to level 2, the level when the dialog opened, even though level 4 had already
  // been applied to the model.
  d.grandfathers.CancelBtnClick();
  EXPECT_EQ(m.Details().JdLevel, 2);
  EXPECT_EQ(m.Count(jd), 1);
  EXPECT_EQ(m.Input(jd).label, "أب أب أب ");
  EXPECT_EQ(d.grandfathers.Chosen(), 2);
}

TEST_F(GrandfathersTest, TheFatherForgetsTheLevelAndClosesTheDialogs) {
  d.jdChkMouseUp();
  d.grandfathers.k1Click(1, true);
  // MyOk applies the level without closing the dialog, so the father below finds it open.
  d.grandfathers.MyOk();
  d.InputClick(ebnshg);
  d.InputClick(amshg);
  // Ticking the father closes all three dialogs and clears the grandfather's chosen row, so
  // reopening would not show level 1.
  d.abChk(true);
  EXPECT_FALSE(d.grandfathers.open);
  EXPECT_FALSE(d.nephews.open);
  EXPECT_FALSE(d.uncles.open);
  EXPECT_EQ(m.Details().JdLevel, 0);
  EXPECT_EQ(m.Count(jd), 0);  // the father excludes the grandfather
  EXPECT_EQ(d.grandfathers.Chosen(), 0);
}

// Each grandmother case: the school, the father, the grandfather's level, the
// boxes ticked in order, then what the dialog offers and keeps.
struct GrandmotherCase {
  const char* name;
  int madhhab;
  bool father;
  int jdLevel;
  std::vector<std::pair<int, int>> ticks;  // (level, position)
  // Masks are grouped by level, from 2 positions at level 1 up to 6 at level 5, as GridOffered
  // splits them.
  const char* offered;
  const char* ticked;
  // The expected upperLimit of the grandmothers' input, which also bounds how many boxes stay
  // ticked; kUnlimited where no cap applies.
  int limit;
};

// Clicks on boxes the dialog does not offer change nothing. In HanafiFatherOneCounts, (1,2) is
// never offered and (3,1) stops being offered once (2,1) is ticked under the limit of 1. In
// MalikiTwoPositions the third tick would exceed the limit of 2.
const GrandmotherCase kGrandmotherCases[] = {
    {"ShafiiBothFirstLevel",
     Shafii,
     false,
     0,
     {{1, 1}, {1, 2}},
     "11|000|0000|00000|000000",
     "11|000|0000|00000|000000",
     kUnlimited},
    {"ShafiiMaternalExcludesAllFarther",
     Shafii,
     false,
     0,
     {{1, 1}},
     "11|000|0000|00000|000000",
     "10|000|0000|00000|000000",
     kUnlimited},
    {"ShafiiPaternalKeepsFartherMaternal",
     Shafii,
     false,
     0,
     {{1, 2}, {2, 1}},
     "11|100|0000|00000|000000",
     "01|100|0000|00000|000000",
     kUnlimited},
    {"HanafiPaternalExcludesFartherMaternal",
     Hanafi,
     false,
     0,
     {{1, 2}, {2, 1}},
     "11|000|0000|00000|000000",
     "01|000|0000|00000|000000",
     kUnlimited},
    {"HanafiFatherLeavesTheMaternalLine",
     Hanafi,
     true,
     0,
     {},
     "10|100|1000|10000|100000",
     "00|000|0000|00000|000000",
     1},
    {"HanafiFatherOneCounts",
     Hanafi,
     true,
     0,
     {{2, 1}, {1, 2}, {3, 1}},
     "10|100|0000|00000|000000",
     "00|100|0000|00000|000000",
     1},
    {"HanbaliFatherKeepsHisMother",
     Hanbali,
     true,
     0,
     {{1, 2}},
     "11|000|0000|00000|000000",
     "01|000|0000|00000|000000",
     3},
    {"HanbaliNeverAboveThirdPosition",
     Hanbali,
     false,
     0,
     {{3, 4}, {3, 3}, {3, 2}},
     "11|111|1110|00000|000000",
     "00|000|0110|00000|000000",
     3},
    {"MalikiTwoPositions",
     Maliki,
     false,
     0,
     {{2, 1}, {2, 2}, {2, 3}},
     "11|110|0000|00000|000000",
     "00|110|0000|00000|000000",
     2},
    {"GrandfatherSecondLevel",
     Hanafi,
     false,
     2,
     {},
     "11|111|1110|11100|111000",
     "00|000|0000|00000|000000",
     3},
    {"HanbaliGrandfatherExcludesNone",
     Hanbali,
     false,
     1,
     {{2, 3}},
     "11|111|0000|00000|000000",
     "00|001|0000|00000|000000",
     3},
};

class GrandmotherRules : public GrandmothersTest,
                         public ::testing::WithParamInterface<GrandmotherCase> {};

TEST_P(GrandmotherRules, FollowTheSchool) {
  const auto& c = GetParam();
  m.ChangeMth(c.madhhab);
  // All excluding heirs are set before the dialog opens, so the offered mask shows their effect
  // from the start.
  if (c.father) d.abChk(true);
  if (c.jdLevel) {
    d.jdChkMouseUp();
    d.grandfathers.k1Click(c.jdLevel, true);
    d.grandfathers.OKBtnClick();
  }
  d.InputClick(jda);
  ASSERT_TRUE(d.grandmothers.open);
  for (auto [level, position] : c.ticks) d.grandmothers.Click(level, position, true);
  EXPECT_EQ(GridOffered(d.grandmothers.rows), c.offered);
  EXPECT_EQ(GridTicked(d.grandmothers.rows), c.ticked);
  // Each click is applied at once, so the model's count equals the ticked boxes without pressing
  // OK.
  const int n = d.grandmothers.TickedCount();
  EXPECT_EQ(m.Count(jda), n);
  EXPECT_LE(n, c.limit);
  EXPECT_EQ(m.Input(jda).upperLimit, c.limit);
  // The model's grid must mirror every dialog row; LevelOf and PositionOf map a 1-based row to its
  // level and position.
  for (int row = 1; row <= TJdatDialog::kRows; ++row)
    EXPECT_EQ(
        m.Details().grandmothers[TJdatDialog::LevelOf(row) - 1][TJdatDialog::PositionOf(row) - 1],
        d.grandmothers.rows[row - 1].ticked);
}

INSTANTIATE_TEST_SUITE_P(Schools, GrandmotherRules, ::testing::ValuesIn(kGrandmotherCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrandmothersTest, CaptionsFollowTheLines) {
  // Rows run level by level, then position by position: rows 0–1 are level 1 and 2–4 level 2,
  // through 14–19 at level 5, so row 14 is level 5's first position and row 19 its last.
  EXPECT_EQ(d.grandmothers.rows[0].caption, "أم أم ");
  EXPECT_EQ(d.grandmothers.rows[1].caption, "أم أب ");
  EXPECT_EQ(d.grandmothers.rows[2].caption, "أم أم أم ");
  EXPECT_EQ(d.grandmothers.rows[3].caption, "أم أم أب ");
  EXPECT_EQ(d.grandmothers.rows[4].caption, "أم أب أب ");
  EXPECT_EQ(d.grandmothers.rows[14].caption, "أم أم أم أم أم أم ");
  EXPECT_EQ(d.grandmothers.rows[19].caption, "أم أب أب أب أب أب ");
}

TEST_F(GrandmothersTest, LabelListsTheChosenAndNamesEachInTheResult) {
  m.ChangeMth(Shafii);
  int markers = 0;
  // The marker writer is called on each apply, so counting its calls shows the ticks and the OK
  // reached it.
  d.SetMarkerWriter([&] { ++markers; });
  d.InputClick(jda);
  d.grandmothers.Click(1, 1, true);
  d.grandmothers.Click(1, 2, true);
  d.grandmothers.OkBtnClick();
  EXPECT_GE(markers, 2);  // every apply rewrites the marker file
  EXPECT_EQ(m.Count(jda), 2);
  EXPECT_EQ(m.Input(jda).label, "أم أم + أم أب ");
  m.FindTrk();
  // The members of the kind take the items of the label in order.
  EXPECT_TRUE(ResultHas("أم أم "));
  // The second item keeps the space that follows the '+' in the label.
  EXPECT_TRUE(ResultHas(" أم أب "));

  d.InputClick(jda);
  // Unticking applies at once too: with both boxes cleared the count is 0 and the label returns to
  // the input's default.
  d.grandmothers.Click(1, 1, false);
  d.grandmothers.Click(1, 2, false);
  EXPECT_EQ(m.Count(jda), 0);
  EXPECT_EQ(m.Input(jda).label, "الجدات");
}

TEST_F(GrandmothersTest, RuleTextNamesTheSchoolAndItsRules) {
  const std::string kinds[4] = {std::string(kMadhhabNamesAr[Hanafi]) +
                                    ":القربى من الأب تحجب البعدى من الأم/عددهن الأعظمي: غير محدد/ "
                                    "الأب والجد يحجبان الجدات المدليات بهما",
                                std::string(kMadhhabNamesAr[Maliki]) +
                                    ":القربى من الأب لا تحجب البعدى من الأم/عددهن الأعظمي:2/ الأب "
                                    "والجد يحجبان الجدات المدليات بهما",
                                std::string(kMadhhabNamesAr[Shafii]) +
                                    ":القربى من الأب لا تحجب البعدى من الأم/عددهن الأعظمي: غير "
                                    "محدد/ الأب والجد يحجبان الجدات المدليات بهما",
                                std::string(kMadhhabNamesAr[Hanbali]) +
                                    ":القربى من الأب تحجب البعدى من الأم/عددهن الأعظمي:3/ الأب "
                                    "والجد لا يحجبان الجدات المدليات بهما"};
  // kinds is indexed by the school value, so this relies on Hanafi through Hanbali being 0 to 3.
  for (int s : {Hanafi, Maliki, Shafii, Hanbali}) {
    m.ChangeMth(s);
    d.InputClick(jda);
    EXPECT_EQ(d.grandmothers.ruleText, kinds[s]) << s;
    // OK closes the dialog, so each school reopens it and its rule text is read fresh.
    d.grandmothers.OkBtnClick();
  }
}

TEST_F(GrandmothersTest, CancelRestoresTheGridAtOpening) {
  m.ChangeMth(Shafii);
  d.InputClick(jda);
  d.grandmothers.Click(2, 2, true);
  d.grandmothers.OkBtnClick();
  const auto label = m.Input(jda).label;

  d.InputClick(jda);
  d.grandmothers.Click(1, 1, true);  // applied at once; withdraws the farther one
  ASSERT_EQ(GridTicked(d.grandmothers.rows), "10|000|0000|00000|000000");
  // Cancel restores the opening grid in both the dialog and the model: position 2 of level 2
  // ticked, the nearer box withdrawn, count 1 and the earlier label.
  d.grandmothers.CancelBtnClick();
  EXPECT_FALSE(d.grandmothers.open);
  EXPECT_EQ(GridTicked(d.grandmothers.rows), "00|010|0000|00000|000000");
  EXPECT_EQ(m.Count(jda), 1);
  EXPECT_EQ(m.Input(jda).label, label);
  EXPECT_TRUE(m.Details().grandmothers[1][1]);
  EXPECT_FALSE(m.Details().grandmothers[0][0]);
}

TEST_F(GrandmothersTest, SchoolChangeCutsTheGridWhileTheDialogIsOpen) {
  m.ChangeMth(Shafii);
  d.InputClick(jda);
  for (int k = 1; k <= 3; ++k) d.grandmothers.Click(2, k, true);
  ASSERT_EQ(m.Count(jda), 3);
  // Maliki allows two, so of the three ticks at level 2 the first two positions stay, and the
  // count follows without reopening the dialog.
  m.ChangeMth(Maliki);
  EXPECT_EQ(GridTicked(d.grandmothers.rows), "00|110|0000|00000|000000");
  EXPECT_EQ(m.Count(jda), 2);
  m.ChangeMth(Hanbali);
  EXPECT_EQ(m.Input(jda).upperLimit, 3);
}

TEST_F(GrandmothersTest, TheMotherClearsTheOpenDialog) {
  d.InputClick(jda);
  d.grandmothers.Click(1, 2, true);
  // Ticking the mother closes the dialog and clears its ticks along with the grandmothers' count
  // and label.
  d.OmChk(true);
  EXPECT_FALSE(d.grandmothers.open);
  EXPECT_EQ(d.grandmothers.TickedCount(), 0);
  EXPECT_EQ(m.Count(jda), 0);
  EXPECT_EQ(m.Input(jda).label, "الجدات");
  EXPECT_EQ(m.Count(om), 1);
}

// A grandmother chosen before the father, the grandfather or the school that
// excludes her does not keep her share while her dialog is closed.
TEST_F(GrandmothersTest, LaterExclusionReachesAClosedDialog) {
  d.InputClick(jda);
  d.grandmothers.Click(1, 2, true);  // the father's mother
  d.grandmothers.OkBtnClick();
  // First part: the father added afterwards excludes his own mother, so her count drops and the
  // father alone takes everything.
  d.abChk(true);
  EXPECT_EQ(m.Count(jda), 0);
  m.FindTrk();
  EXPECT_FALSE(m.Result().Has(kGrandmothers));
  EXPECT_EQ(Person(kFather), "1/1");

  m.AllZeroBtnClick();
  m.ChangeMth(Hanbali);
  d.abChk(true);
  d.InputClick(jda);
  d.grandmothers.Click(1, 2, true);
  d.grandmothers.OkBtnClick();
  ASSERT_EQ(m.Count(jda), 1);
  // Second part: a Hanbali father keeps his mother, and switching to Hanafi drops her without
  // marking the case modified.
  m.TrkChanged(false);
  m.ChangeMth(Hanafi);
  EXPECT_EQ(m.Count(jda), 0);
  EXPECT_FALSE(m.Modified());  // a school change is not an edit

  m.AllZeroBtnClick();
  d.InputClick(jda);
  d.grandmothers.Click(2, 3, true);  // the father's father's mother
  d.grandmothers.OkBtnClick();
  // Third part: choosing the grandfather afterwards withdraws the grandmother who comes through
  // him.
  d.jdChkMouseUp();
  d.grandfathers.k1Click(1, true);
  d.grandfathers.OKBtnClick();
  EXPECT_EQ(m.Count(jda), 0);
}

}  // namespace
}  // namespace zalvar
