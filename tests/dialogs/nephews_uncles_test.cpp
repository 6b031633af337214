/*
 * Checks the nephews' and uncles' dialogs through the dialog set. A single ticked row, out of ten
 * nephew rows or 32 uncle rows, decides which input gets the count and which depth or generation
 * numbers and labels the model takes. Each table of cases feeds one parameterised body. The single
 * tests cover cancel, the count's range, applying at once, and how a nephew withdraws uncles and
 * cousins and later gives them back.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"

namespace zalvar {
namespace {

using NephewsTest = DialogsTest;
using UnclesTest = DialogsTest;

// Odd rows are the full line and even rows the paternal line, at depth (row+1)/2: row 3 gives full
// depth 2, row 10 paternal depth 5.
struct NephewCase {
  const char* name;
  std::vector<int> clicks;  // rows ticked in this order
  int count;
  int chosen;
  int full, half;  // counts of inputs 16 and 17
  int depthFull, depthHalf;
  const char* chosenLabel;  // label of the input that received the count
};

// NearerRowWins ticks 5 then 3 and ends on row 3, the nearer one; FirstRowAfterDeeper does the
// same with rows 7 and 1.
const NephewCase kNephewCases[] = {
    {"NearerRowWins", {5, 3}, 2, 3, 2, 0, 2, 0, "ابن ابن شقيق "},
    {"PaternalLine", {4}, 1, 4, 0, 1, 0, 2, "ابن ابن أخ لأب "},
    {"DeepestPaternal", {10}, 3, 10, 0, 3, 0, 5, "ابن ابن ابن /ابن ابن أخ لأب "},
    {"FirstRowAfterDeeper", {7, 1}, 5, 1, 5, 0, 1, 0, "ابن شقيق "},
};

class NephewChoice : public NephewsTest, public ::testing::WithParamInterface<NephewCase> {};

TEST_P(NephewChoice, MapsOntoInputsDepthsAndLabels) {
  const auto& c = GetParam();
  d.InputClick(ebnshg);
  ASSERT_TRUE(d.nephews.open);
  for (int r : c.clicks) d.nephews.Click(r, true);
  // A fresh tick gives count 1, and numChange then sets the case's count.
  d.nephews.numChange(c.count);
  ASSERT_EQ(d.nephews.Chosen(), c.chosen);
  // Only a nearer row can still be ticked.
  std::string offered(10, '0');
  // Rows 1 to the chosen row stay offered, so chosen 3 gives "1110000000".
  offered.replace(0, c.chosen, c.chosen, '1');
  EXPECT_EQ(Offered(d.nephews.rows), offered);

  d.nephews.OKBtnClick();
  EXPECT_FALSE(d.nephews.open);
  EXPECT_EQ(m.Count(ebnshg), c.full);
  EXPECT_EQ(m.Count(ebnakhab), c.half);
  EXPECT_EQ(m.Details().NephewDepthFull, c.depthFull);
  EXPECT_EQ(m.Details().NephewDepthHalf, c.depthHalf);
  // The other nephew input has count 0, so only the chosen input's label is compared.
  const int input = c.full > 0 ? ebnshg : ebnakhab;
  EXPECT_EQ(m.Input(input).label, c.chosenLabel);
  EXPECT_EQ(m.Input(input).hint, c.chosenLabel);
  EXPECT_EQ(m.KindName(kInputs[input].kindOne), c.chosenLabel);
  // The model's copy of the nephew rows follows the dialog.
  EXPECT_EQ(Ticked(m.ChoiceRows().nephews), Ticked(d.nephews.rows));
}

INSTANTIATE_TEST_SUITE_P(Rows, NephewChoice, ::testing::ValuesIn(kNephewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NephewsTest, UntickingTheChoiceZeroesAndRestoresTheLabels) {
  d.InputClick(ebnakhab);
  // Row 6 is the paternal line at depth 3.
  d.nephews.Click(6, true);
  d.nephews.OKBtnClick();
  ASSERT_EQ(m.Count(ebnakhab), 1);

  d.InputClick(ebnakhab);
  EXPECT_EQ(d.nephews.Chosen(), 6);  // the dialog opens on the case's choice
  d.nephews.Click(6, false);
  // With no row chosen, all ten rows are offered again.
  EXPECT_EQ(Offered(d.nephews.rows), "1111111111");
  d.nephews.OKBtnClick();
  EXPECT_EQ(m.Count(ebnshg), 0);
  EXPECT_EQ(m.Count(ebnakhab), 0);
  EXPECT_EQ(m.Details().NephewDepthHalf, 0);
  EXPECT_EQ(m.Input(ebnshg).label, "ابن شقيق ");
  EXPECT_EQ(m.Input(ebnakhab).label, "ابن أخ لأب ");
}

TEST_F(NephewsTest, CancelRestoresTheChoiceAtOpening) {
  d.InputClick(ebnshg);
  d.nephews.Click(3, true);
  d.nephews.numChange(4);
  d.nephews.OKBtnClick();
  const auto labelBefore = m.Input(ebnshg).label;

  d.InputClick(ebnshg);
  // Reopening shows the applied count as well as the row.
  EXPECT_EQ(d.nephews.count, 4);
  d.nephews.Click(3, false);
  d.nephews.Click(2, true);
  d.nephews.CancelBtnClick();
  EXPECT_FALSE(d.nephews.open);
  EXPECT_EQ(d.nephews.Chosen(), 3);
  EXPECT_EQ(m.Count(ebnshg), 4);
  EXPECT_EQ(m.Count(ebnakhab), 0);
  EXPECT_EQ(m.Details().NephewDepthFull, 2);
  EXPECT_EQ(m.Input(ebnshg).label, labelBefore);

  // A choice applied while the dialog stays open is undone as well.
  d.InputClick(ebnshg);
  d.nephews.Click(3, false);
  d.nephews.Click(2, true);
  // MyOk applies row 2, the paternal line, keeping the count of 4 and leaving the dialog open.
  d.nephews.MyOk();
  ASSERT_EQ(m.Count(ebnakhab), 4);
  // Cancel undoes even that applied step, returning to the full line at depth 2.
  d.nephews.CancelBtnClick();
  EXPECT_EQ(m.Count(ebnshg), 4);
  EXPECT_EQ(m.Count(ebnakhab), 0);
  EXPECT_EQ(m.Details().NephewDepthFull, 2);
  EXPECT_EQ(m.Details().NephewDepthHalf, 0);
  EXPECT_EQ(m.Input(ebnshg).label, labelBefore);
  EXPECT_EQ(m.KindName(kFullNephew), labelBefore);
}

TEST_F(NephewsTest, CountHasALowerLimitOfOneWhileARowIsChosen) {
  d.InputClick(ebnshg);
  // With no row chosen the count may be 0; once a row is ticked it is held between 1 and 200.
  d.nephews.numChange(0);
  EXPECT_EQ(d.nephews.count, 0);
  d.nephews.Click(1, true);
  EXPECT_EQ(d.nephews.count, 1);  // the default count of a new choice
  d.nephews.numChange(0);
  EXPECT_EQ(d.nephews.count, 1);
  d.nephews.numChange(500);
  EXPECT_EQ(d.nephews.count, 200);
}

TEST_F(NephewsTest, ChoosingANephewClearsTheUncleChosenInTheOpenUnclesDialog) {
  d.InputClick(amshg);
  // Clicks in the uncles' dialog apply at once: row 9 puts count 1 on the full uncle with
  // AmGenFull 2.
  d.uncles.k1Click(9, true);
  ASSERT_EQ(m.Count(amshg), 1);
  ASSERT_EQ(m.Details().AmGenFull, 2);

  d.InputClick(ebnshg);
  d.nephews.Click(1, true);
  d.nephews.OKBtnClick();
  // The nephew's OK closes the open uncles' dialog, clears its row and returns AmGenFull to 1.
  EXPECT_FALSE(d.uncles.open);
  EXPECT_EQ(d.uncles.Chosen(), 0);
  EXPECT_EQ(m.Details().AmGenFull, 1);
  for (int i = amshg; i <= ebnamab; ++i) EXPECT_EQ(m.Count(i), 0) << i;
  EXPECT_EQ(m.Count(ebnshg), 1);
}

// Cousins withdrawn by a nephew come back with their count when the nephew goes.
TEST_F(NephewsTest, CousinsComeBackWhenTheNephewIsUnticked) {
  // With the mother present, she takes 3/9 and the three cousins share the remaining 6/9, 2/9
  // each.
  m.SetCount(om, 1);
  d.InputClick(ebnamshg);
  d.uncles.k1Click(3, true);
  d.uncles.numChange(3);
  d.uncles.OKBtnClick();
  ASSERT_EQ(m.Count(ebnamshg), 3);
  d.InputClick(ebnshg);
  d.nephews.Click(1, true);
  d.nephews.OKBtnClick();
  // The nephew zeroes the cousins, and unticking him brings back their stored 3.
  EXPECT_EQ(m.Count(ebnamshg), 0);
  d.InputClick(ebnshg);
  d.nephews.Click(1, false);
  d.nephews.OKBtnClick();
  EXPECT_EQ(m.Count(ebnamshg), 3);
  m.FindTrk();
  EXPECT_EQ(Person(kMother), "3/9");
  EXPECT_EQ(Person(kFullCousin), "2/9");
}

TEST_F(NephewsTest, TheResultNamesTheChosenNephew) {
  d.InputClick(ebnshg);
  d.nephews.Click(3, true);
  d.nephews.OKBtnClick();
  m.FindTrk();
  // The relation text has three leading spaces before the chosen row's caption.
  EXPECT_TRUE(ResultHas("   ابن ابن شقيق "));
}

struct UncleCase {
  int row;
  int input;
  CaseDetails numbers;  // the generation and depth numbers after applying
  const char* caption;  // the chosen row's caption, empty to skip
};

// Only the six uncle and cousin numbers are set here, and the test compares no other field.
CaseDetails Numbers(int amFull, int amHalf, int cdFull, int cgFull, int cdHalf, int cgHalf) {
  CaseDetails d;
  d.AmGenFull = amFull, d.AmGenHalf = amHalf;
  d.CousinDepthFull = cdFull, d.CousinGenFull = cgFull;
  d.CousinDepthHalf = cdHalf, d.CousinGenHalf = cgHalf;
  return d;
}

// Row 22 puts the count on the paternal cousin with generation 3 and depth 2 on both lines. The
// numbers of inputs not chosen change as well, as rows 10 and 12 show. An empty caption skips the
// caption check.
const UncleCase kUncleCases[] = {
    {1, amshg, Numbers(1, 1, 1, 1, 1, 1), "عم شقيق "},
    {2, amab, Numbers(1, 1, 1, 1, 1, 1), "عم لأب "},
    {7, ebnamshg, Numbers(1, 1, 3, 1, 1, 1), "ابن ابن ابن عم شقيق "},
    {9, amshg, Numbers(2, 1, 1, 1, 1, 1), "عم أب شقيق "},
    {10, amab, Numbers(2, 2, 1, 1, 1, 1), ""},
    {12, ebnamab, Numbers(2, 2, 1, 2, 1, 2), "ابن عم أب لأب "},
    {13, ebnamshg, Numbers(2, 2, 2, 2, 1, 1), "ابن ابن عم أب شقيق "},
    {22, ebnamab, Numbers(3, 3, 2, 3, 2, 3), "ابن ابن عم أب أب لأب "},
    {29, ebnamshg, Numbers(4, 4, 2, 4, 1, 1), ""},
    {32, ebnamab, Numbers(4, 4, 3, 4, 3, 4), ""},
};

class UncleChoice : public UnclesTest, public ::testing::WithParamInterface<UncleCase> {};

TEST_P(UncleChoice, OneInputGetsTheCountAndTheNumbersFollowTheRow) {
  const auto& c = GetParam();
  // The dialog is opened from the paternal cousin's input, yet the row alone decides which input
  // receives the count.
  d.InputClick(ebnamab);
  d.uncles.k1Click(c.row, true);
  d.uncles.numChange(3);
  d.uncles.OKBtnClick();

  // Only the designated input holds 3; the other three uncle inputs hold 0.
  for (int i = amshg; i <= ebnamab; ++i) EXPECT_EQ(m.Count(i), i == c.input ? 3 : 0) << i;
  const auto& n = m.Details();
  EXPECT_EQ(n.AmGenFull, c.numbers.AmGenFull);
  EXPECT_EQ(n.AmGenHalf, c.numbers.AmGenHalf);
  EXPECT_EQ(n.CousinDepthFull, c.numbers.CousinDepthFull);
  EXPECT_EQ(n.CousinGenFull, c.numbers.CousinGenFull);
  EXPECT_EQ(n.CousinDepthHalf, c.numbers.CousinDepthHalf);
  EXPECT_EQ(n.CousinGenHalf, c.numbers.CousinGenHalf);

  const std::string chosen = d.uncles.rows[c.row - 1].caption;
  if (*c.caption) {
    EXPECT_EQ(chosen, c.caption);
  }
  EXPECT_EQ(m.Input(c.input).label, chosen);
  EXPECT_EQ(m.Input(c.input).hint, chosen);
  // Every input shows the row its numbers designate, and its kind takes that name.
  for (int i = amshg; i <= ebnamab; ++i) {
    // DesignatedRow is 1-based, hence the minus one.
    EXPECT_EQ(m.Input(i).label, d.uncles.rows[d.uncles.DesignatedRow(i) - 1].caption) << i;
    EXPECT_EQ(m.KindName(kInputs[i].kindOne), m.Input(i).label) << i;
  }

  // Opening the dialog again shows the same choice and count.
  d.InputClick(amshg);
  EXPECT_EQ(d.uncles.Chosen(), c.row);
  EXPECT_EQ(d.uncles.count, 3);
}

INSTANTIATE_TEST_SUITE_P(Rows, UncleChoice, ::testing::ValuesIn(kUncleCases),
                         [](const auto& info) { return "Row" + std::to_string(info.param.row); });

TEST_F(UnclesTest, EveryRowIsShownAgainAfterApplying) {
  // For every row, OK then reopening must find that same row chosen, so each row's numbers lead
  // back to it.
  for (int row = 1; row <= TAmDialog::kRows; ++row) {
    m.AllZeroBtnClick();
    d.InputClick(amshg);
    d.uncles.k1Click(row, true);
    d.uncles.OKBtnClick();
    d.InputClick(amshg);
    EXPECT_EQ(d.uncles.Chosen(), row);
    d.uncles.OKBtnClick();
  }
}

TEST_F(UnclesTest, ClicksApplyAtOnceAndANearerRowReplacesTheChoice) {
  d.InputClick(amshg);
  d.uncles.k1Click(20, true);
  EXPECT_EQ(m.Count(ebnamab), 1);
  // Row 20 leaves rows 1 to 20 offered; ticking row 2 then replaces the choice and moves the count
  // to the paternal uncle.
  EXPECT_EQ(Offered(d.uncles.rows), std::string(20, '1') + std::string(12, '0'));
  d.uncles.k1Click(2, true);
  EXPECT_EQ(m.Count(ebnamab), 0);
  EXPECT_EQ(m.Count(amab), 1);
  d.uncles.k1Click(2, false);
  EXPECT_EQ(d.uncles.Chosen(), 0);
  EXPECT_EQ(Offered(d.uncles.rows), std::string(32, '1'));
  for (int i = amshg; i <= ebnamab; ++i) {
    EXPECT_EQ(m.Count(i), 0);
    // With nothing chosen, each input shows the caption of one of the first four rows, in input
    // order.
    EXPECT_EQ(m.Input(i).label, d.uncles.rows[i - amshg].caption);
  }
}

TEST_F(UnclesTest, CancelRestoresTheStateAtOpening) {
  d.InputClick(amshg);
  d.uncles.k1Click(13, true);
  d.uncles.numChange(2);
  d.uncles.OKBtnClick();
  const auto label = m.Input(ebnamshg).label;

  d.InputClick(amshg);
  d.uncles.k1Click(1, true);  // applied at once, with the count shown
  ASSERT_EQ(m.Count(amshg), 2);
  ASSERT_EQ(m.Count(ebnamshg), 0);
  // Cancel moves the count back from the full uncle to the cousin and restores the cousin's
  // numbers, label, kind name and row 13.
  d.uncles.CancelBtnClick();
  EXPECT_EQ(m.Count(amshg), 0);
  EXPECT_EQ(m.Count(ebnamshg), 2);
  EXPECT_EQ(m.Details().CousinDepthFull, 2);
  EXPECT_EQ(m.Details().CousinGenFull, 2);
  EXPECT_EQ(m.Input(ebnamshg).label, label);
  EXPECT_EQ(m.KindName(kFullCousin), label);
  EXPECT_EQ(d.uncles.Chosen(), 13);
}

TEST_F(UnclesTest, TheResultNamesTheChosenCousin) {
  d.InputClick(amshg);
  d.uncles.k1Click(13, true);
  d.uncles.OKBtnClick();
  m.FindTrk();
  EXPECT_TRUE(ResultHas("   ابن ابن عم أب شقيق "));
  // The cousin alone inherits everything.
  EXPECT_EQ(Person(kFullCousin), "1/1");
}

}  // namespace
}  // namespace zalvar
