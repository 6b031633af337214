/*
 * Tests the descendants dialog on the DialogsTest fixture: clicking the son or daughter input
 * opens it, male and female rows are ticked with their counts, and OK applies the resulting
 * levels, counts and labels, which later kind names and results follow. Cancel and a calculation
 * run while it is open both leave the committed state as it was. The parameterised cases cover the
 * row rules, and the named tests cover labels, results and the male count's floor.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"

namespace zalvar {
namespace {

using DescendantsTest = DialogsTest;

// A dialog row and the count set for it; a male row of 0 means no male row is ticked, so the test
// skips it.
struct Tick {
  int row;
  int count;
};

// One row choice and all it should give; femaleOffered has one character per female row and is
// compared with what Offered makes of the rows still offered after the ticks.
struct DescendantCase {
  const char* name;
  Tick male;                  // row 0: none
  std::vector<Tick> females;  // ticked in order, each count set right after its tick
  DescentLevels levels;       // MaleLevel2 stays 2
  std::array<int, 4> counts;  // inputs ebn, bnt, bntebn, BntEbnEbn
  const char* femaleOffered;
};

// The second level is held at 2, because the test checks MaleLevel2 against 2 rather than against
// the case.
DescentLevels Levels(int m1, int f1, int f2, int f3) {
  return {m1, 2, f1, f2, f3};
}

// Example: "TwoDaughtersCloseTheLowerRows" ticks row 1 with 2 and then row 2 with 1, yet only two
// daughters are counted and "100000" is offered, so the second tick does not survive. In
// "AFourthRowIsUnticked", ticks on rows 1, 2, 4 and 3 end with levels 1, 2 and 3 and three female
// counts.
const DescendantCase kDescendantCases[] = {
    {"MaleAtTheSonsDaughtersLevel",
     {2, 1},
     {{1, 2}, {2, 1}},
     Levels(2, 1, 2, 3),
     {1, 2, 1, 0},
     "110000"},
    {"TwoDaughtersCloseTheLowerRows",
     {0, 0},
     {{1, 2}, {2, 1}},
     Levels(1, 1, 2, 3),
     {0, 2, 0, 0},
     "100000"},
    {"DaughterAndSonsDaughterComplete",
     {0, 0},
     {{1, 1}, {2, 1}, {3, 1}},
     Levels(1, 1, 2, 3),
     {0, 1, 1, 0},
     "110000"},
    {"SonExcludesEveryLowerFemale",
     {1, 3},
     {{1, 1}, {2, 1}},
     Levels(1, 1, 2, 3),
     {3, 1, 0, 0},
     "100000"},
    {"OneDeepRowGivesTheNextLevels", {0, 0}, {{3, 1}}, Levels(1, 3, 4, 5), {0, 1, 0, 0}, "111111"},
    {"TwoRowsGiveTheThirdLevel",
     {0, 0},
     {{2, 1}, {4, 1}},
     Levels(1, 2, 4, 5),
     {0, 1, 1, 0},
     "111100"},
    // Females at the male's level or nearer inherit beside him, whatever the
    // daughters take: only the rows below him close.
    {"DaughtersAndSonsDaughterLeaveTheMalesLevel",
     {3, 1},
     {{1, 2}, {2, 1}, {3, 1}},
     Levels(3, 1, 2, 3),
     {1, 2, 1, 1},
     "111000"},
    {"ThreeFemaleGroupsBesideAGreatGrandson",
     {3, 3},
     {{1, 2}, {2, 1}, {3, 3}},
     Levels(3, 1, 2, 3),
     {3, 2, 1, 3},
     "111000"},
    {"DaughtersAndAFemaleAtTheMalesLevel",
     {4, 1},
     {{1, 2}, {4, 2}},
     Levels(4, 1, 4, 5),
     {1, 2, 2, 0},
     "111100"},
    {"AFourthRowIsUnticked",
     {6, 1},
     {{1, 1}, {2, 1}, {4, 1}, {3, 1}},
     Levels(6, 1, 2, 3),
     {1, 1, 1, 1},
     "111000"},
};

class DescendantChoice : public DescendantsTest,
                         public ::testing::WithParamInterface<DescendantCase> {};

TEST_P(DescendantChoice, SetsLevelsCountsAndLabels) {
  const auto& c = GetParam();
  auto& p = d.descendants;
  // Opened from the daughter input here, and from the son input when it is reopened below; both
  // reach the same dialog.
  d.InputClick(bnt);
  ASSERT_TRUE(p.open);
  if (c.male.row) {
    p.MaleClick(c.male.row, true);
    p.SetMaleCount(c.male.count);
  }
  // The count is set right after each tick because SetFemaleCount addresses a row that must
  // already be ticked.
  for (auto [row, count] : c.females) {
    p.FemaleClick(row, true);
    p.SetFemaleCount(row, count);
  }
  EXPECT_EQ(Offered(p.female), c.femaleOffered);
  p.OKBtnClick();
  EXPECT_FALSE(p.open);
  EXPECT_TRUE(m.Modified());

  const auto& L = m.Levels();
  EXPECT_EQ(L.MaleLevel1, c.levels.MaleLevel1);
  EXPECT_EQ(L.MaleLevel2, 2);
  EXPECT_EQ(L.FemaleLevel1, c.levels.FemaleLevel1);
  EXPECT_EQ(L.FemaleLevel2, c.levels.FemaleLevel2);
  EXPECT_EQ(L.FemaleLevel3, c.levels.FemaleLevel3);
  EXPECT_EQ(m.Count(ebn), c.counts[0]);
  EXPECT_EQ(m.Count(bnt), c.counts[1]);
  EXPECT_EQ(m.Count(bntebn), c.counts[2]);
  EXPECT_EQ(m.Count(BntEbnEbn), c.counts[3]);

  // Every input's label must be the dialog's caption for the level just applied.
  EXPECT_EQ(m.Input(ebn).label, p.MaleCaption(L.MaleLevel1));
  EXPECT_EQ(m.Input(bnt).label, p.FemaleCaption(L.FemaleLevel1));
  EXPECT_EQ(m.Input(bntebn).label, p.FemaleCaption(L.FemaleLevel2));
  EXPECT_EQ(m.Input(BntEbnEbn).label, p.FemaleCaption(L.FemaleLevel3));
  // Kinds 2, 3, 6 and 35 are named exactly as their inputs' labels, kinds 4, 7 and 36 as those
  // labels with ">1" added, and kind 5 as the male caption one level below the ticked row.
  const auto names = [&](int kind) { return m.KindName(kind); };
  EXPECT_EQ(names(2), m.Input(ebn).label);
  EXPECT_EQ(names(5), p.MaleCaption(L.MaleLevel1 + 1));
  EXPECT_EQ(names(3), m.Input(bnt).label);
  EXPECT_EQ(names(4), m.Input(bnt).label + ">1");
  EXPECT_EQ(names(6), m.Input(bntebn).label);
  EXPECT_EQ(names(7), m.Input(bntebn).label + ">1");
  EXPECT_EQ(names(35), m.Input(BntEbnEbn).label);
  EXPECT_EQ(names(36), m.Input(BntEbnEbn).label + ">1");

  // Opening the dialog again shows the applied rows.
  d.InputClick(ebn);
  // On reopening, the female rows are one for each of the three female inputs with a nonzero
  // count.
  EXPECT_EQ(p.MaleRow(), c.male.row);
  EXPECT_EQ(p.FemaleRows().size(),
            static_cast<size_t>((c.counts[1] > 0) + (c.counts[2] > 0) + (c.counts[3] > 0)));
}

INSTANTIATE_TEST_SUITE_P(Rows, DescendantChoice, ::testing::ValuesIn(kDescendantCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DescendantsTest, KindNamesAndResultOfASonsSonWithDaughters) {
  auto& p = d.descendants;
  d.InputClick(ebn);
  p.MaleClick(2, true);
  p.FemaleClick(1, true);
  p.SetFemaleCount(1, 2);
  p.FemaleClick(2, true);
  p.OKBtnClick();
  const auto names = [&](int kind) { return m.KindName(kind); };
  EXPECT_EQ(names(2), "ابن ابن ");
  EXPECT_EQ(names(5), "ابن ابن ابن /");
  EXPECT_EQ(names(3), "بنت ");
  EXPECT_EQ(names(4), "بنت >1");
  EXPECT_EQ(names(6), "بنت ابن ");
  EXPECT_EQ(names(7), "بنت ابن >1");

  // Runs the calculation, so the result rows and the shares below come from the levels just
  // applied.
  m.FindTrk();
  EXPECT_TRUE(ResultHas("   ابن ابن "));
  EXPECT_TRUE(ResultHas("بنت >1"));  // the daughters' group row
  EXPECT_TRUE(ResultHas("   بنت "));
  EXPECT_TRUE(ResultHas("   بنت ابن "));
  // The daughters take two thirds; the son's son and son's daughter share the
  // rest two to one.
  EXPECT_EQ(Person(kDaughters), "3/9");
  // Person is a single person's share: two daughters at 3/9 each make the 6/9 of two thirds, and
  // 2/9 plus 1/9 is the remaining 3/9.
  EXPECT_EQ(Person(kSons), "2/9");
  EXPECT_EQ(Person(kSonsDaughter), "1/9");
}

// The word for "son" follows the language, but both level parts stay Arabic in either language.
TEST_F(DescendantsTest, DeepestMaleRowNamesTheNextGroup) {
  const std::pair<bool, const char*> kLanguages[] = {{true, "ابن "}, {false, "son "}};
  for (auto [arabic, son] : kLanguages) {
    m.SetLanguage(arabic);
    d.InputClick(ebn);
    d.descendants.MaleClick(6, true);
    d.descendants.OKBtnClick();
    EXPECT_EQ(m.KindName(kSonsSons), std::string(son) + "ابن ابن ابن /ابن ابن ابن /");
    EXPECT_EQ(m.KindName(kSons), "ابن ابن ابن /ابن ابن ابن /");
  }
}

// A lone tick on row 5 puts the second and third female levels at the next two levels, 6 and 7.
TEST_F(DescendantsTest, DeepSingleFemaleRowLabelsTheLevelsBelowTheLastRow) {
  d.InputClick(bnt);
  d.descendants.FemaleClick(5, true);
  d.descendants.OKBtnClick();
  EXPECT_EQ(m.Levels().FemaleLevel2, 6);
  EXPECT_EQ(m.Levels().FemaleLevel3, 7);
  EXPECT_EQ(m.Input(bntebn).label, "بنت ابن ابن /ابن ابن ابن /");
  EXPECT_EQ(m.Input(BntEbnEbn).label, "بنت ابن ابن /ابن ابن ابن /ابن ");
  EXPECT_EQ(m.KindName(kSonsSonsDaughters), "بنت ابن ابن /ابن ابن ابن /ابن >1");
}

TEST_F(DescendantsTest, CancelKeepsTheCommittedState) {
  auto& p = d.descendants;
  d.InputClick(ebn);
  p.MaleClick(2, true);
  p.FemaleClick(1, true);
  p.OKBtnClick();
  const auto labels = std::array{m.Input(ebn).label, m.Input(bnt).label};
  // Clears the modified flag the OK set, so the Modified check below sees only what Cancel did.
  m.TrkChanged(false);

  d.InputClick(ebn);
  p.MaleClick(2, false);
  p.MaleClick(1, true);
  p.FemaleClick(1, false);
  p.FemaleClick(3, true);
  p.CancelBtnClick();
  EXPECT_FALSE(p.open);
  EXPECT_EQ(p.MaleRow(), 2);
  EXPECT_EQ(p.FemaleRows(), std::vector<int>{1});
  EXPECT_EQ(m.Levels().MaleLevel1, 2);
  EXPECT_EQ(m.Levels().FemaleLevel1, 1);
  EXPECT_EQ(m.Count(ebn), 1);
  EXPECT_EQ(m.Count(bnt), 1);
  EXPECT_EQ(m.Input(ebn).label, labels[0]);
  EXPECT_EQ(m.Input(bnt).label, labels[1]);
  EXPECT_FALSE(m.Modified());
  EXPECT_EQ(Ticked(m.ChoiceRows().male), "010000");
}

// The calculation closes the dialog and drops the tick on row 2, so FemaleLevel1 stays at its
// starting 1.
TEST_F(DescendantsTest, ACalculationClosesTheDialogWithoutApplying) {
  auto& p = d.descendants;
  d.InputClick(ebn);
  p.FemaleClick(2, true);
  m.FindTrk();
  EXPECT_FALSE(p.open);
  EXPECT_EQ(p.FemaleRows(), std::vector<int>{});
  EXPECT_EQ(m.Count(bnt), 0);
  EXPECT_EQ(m.Levels().FemaleLevel1, 1);
}

// While a male row is ticked, a count of 0 is raised to 1 and only the rows up to the ticked one
// stay offered; unticking sets the count to 0 and offers all six rows again.
TEST_F(DescendantsTest, MaleCountIsAtLeastOneWhileARowIsChosen) {
  auto& p = d.descendants;
  d.InputClick(ebn);
  p.MaleClick(3, true);
  EXPECT_EQ(p.maleCount, 1);
  p.SetMaleCount(0);
  EXPECT_EQ(p.maleCount, 1);
  EXPECT_EQ(Offered(p.male), "111000");
  p.MaleClick(3, false);
  EXPECT_EQ(p.maleCount, 0);
  EXPECT_EQ(Offered(p.male), "111111");
}

}  // namespace
}  // namespace zalvar
