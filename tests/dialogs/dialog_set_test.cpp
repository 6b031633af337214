/*
 * Exercises the dialog set as one unit over a shared case model. Each test drives the model and
 * the dialogs through the calls a user's clicks would make, then reads back the model's counts,
 * detail numbers, labels and kind names. Together they pin down the full reset and how loaded
 * details are pushed back through the dialogs. They also cover which inputs close the nephew and
 * uncle dialogs, that re-applying an unchanged choice is no edit, and that the set unregisters
 * itself as the model's listener when destroyed.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"

namespace zalvar {
namespace {

using DialogSetTest = DialogsTest;

TEST_F(DialogSetTest, ResetClearsEveryDialogAndItsTraceInTheCase) {
  m.ChangeMth(Shafii);
  d.InputClick(ebn);
  d.descendants.MaleClick(3, true);
  d.descendants.FemaleClick(2, true);
  d.descendants.OKBtnClick();
  // The grandfathers' dialog opens through its checkbox handler; the other dialogs open by
  // clicking one of their inputs.
  d.jdChkMouseUp();
  d.grandfathers.k1Click(2, true);
  d.grandfathers.OKBtnClick();
  d.InputClick(jda);
  d.grandmothers.Click(1, 1, true);
  d.grandmothers.OkBtnClick();
  d.InputClick(ebnakhab);
  d.nephews.Click(8, true);
  d.nephews.OKBtnClick();
  d.InputClick(amab);
  d.uncles.k1Click(30, true);
  d.uncles.OKBtnClick();

  // The reset is started from the model, so it reaches the dialogs only through the listener the
  // set registered when it was constructed.
  m.AllZeroBtnClick();

  for (const auto* rows : {&d.descendants.male, &d.descendants.female, &d.grandfathers.rows,
                           &d.grandmothers.rows, &d.nephews.rows, &d.uncles.rows}) {
    // After the reset no row stays ticked, and every row is offered again since no choice limits
    // the others.
    EXPECT_EQ(Ticked(*rows), std::string(rows->size(), '0'));
    EXPECT_EQ(Offered(*rows), std::string(rows->size(), '1'));
  }
  for (const auto* rows :
       {&m.ChoiceRows().male, &m.ChoiceRows().female, &m.ChoiceRows().grandfathers,
        &m.ChoiceRows().grandmothers, &m.ChoiceRows().nephews, &m.ChoiceRows().uncles}) {
    EXPECT_EQ(Ticked(*rows), std::string(rows->size(), '0'));
  }
  for (int i = 1; i <= kInputCount; ++i) {
    if (i == moslem) continue;
    EXPECT_EQ(m.Count(i), 0) << i;
  }

  // Levels and detail numbers return to their starting values, not to zero: the uncle and cousin
  // numbers start at 1, the nephew depths and JdLevel at 0.
  const auto& L = m.Levels();
  const std::array levels = {L.MaleLevel1, L.MaleLevel2, L.FemaleLevel1, L.FemaleLevel2,
                             L.FemaleLevel3};
  EXPECT_EQ(levels, (std::array{1, 2, 1, 2, 3}));
  const auto& n = m.Details();
  const std::array numbers = {n.NephewDepthFull, n.NephewDepthHalf, n.AmGenFull,
                              n.AmGenHalf,       n.CousinDepthFull, n.CousinGenFull,
                              n.CousinDepthHalf, n.CousinGenHalf,   n.JdLevel};
  EXPECT_EQ(numbers, (std::array{0, 0, 1, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(n.grandmothers, GrandmotherGrid{});

  EXPECT_EQ(m.Input(ebnshg).label, "ابن شقيق");
  EXPECT_EQ(m.Input(ebnakhab).label, "ابن أخ لأب");
  EXPECT_EQ(m.Input(amshg).label, "عم شقيق");
  EXPECT_EQ(m.Input(ebnamab).label, "ابن عم لأب");
  // For each nephew and uncle input the kind's name equals the input's label, so the result table
  // and the form agree after a reset.
  for (int i = ebnshg; i <= ebnamab; ++i) {
    EXPECT_EQ(m.KindName(kInputs[i].kindOne), m.Input(i).label) << i;
  }
  EXPECT_EQ(m.Input(jda).label, "الجدات");
  // The renaming step ends the reset: the descendants' labels show their hints,
  // their kinds keep the first rows' captions.
  EXPECT_EQ(m.Input(ebn).label, kInputs[ebn].label);
  EXPECT_EQ(m.KindName(kSons), "ابن ");
  EXPECT_EQ(m.KindName(kDaughter), "بنت ");
  EXPECT_EQ(m.KindName(kDaughters), "بنت >1");
}

TEST_F(DialogSetTest, LoadedDetailsComeBackThroughTheDialogs) {
  CaseDetails loaded = m.Details();  // as a case file gives them
  loaded.JdLevel = 3;
  m.SetDetails(loaded);
  m.SetLevels({2, 2, 1, 2, 3});
  GrandmotherGrid grid{};
  // The grid is indexed [level-1][position-1], so this ticks positions 1 and 2 of level 2, which
  // the label checked below reads back joined by ' + '.
  grid[1][0] = grid[1][1] = true;

  m.ChangeMth(Shafii);
  d.RestoreGrandfather();
  d.RestoreGrandmothers(grid);
  std::array<int, kInputCount + 1> counts{};
  counts[ebn] = 1;
  counts[bnt] = 2;
  counts[bntebn] = 1;
  counts[jd] = 1;
  counts[jda] = 2;
  m.LoadCase(counts, false);
  // Clearing the modified mark here lets the check below show that the restoring calls are not
  // counted as edits.
  m.TrkChanged(false);
  d.ApplyDescendants();
  d.SyncUnclesAndNephews();

  EXPECT_FALSE(m.Modified());
  EXPECT_EQ(m.Count(jd), 1);
  EXPECT_EQ(m.Details().JdLevel, 3);
  EXPECT_EQ(m.Input(jd).label, "أب أب أب / أب ");
  EXPECT_EQ(m.Count(jda), 2);
  EXPECT_EQ(m.Input(jda).label, "أم أم أم + أم أم أب ");
  EXPECT_EQ(m.Count(ebn), 1);
  EXPECT_EQ(m.Count(bnt), 2);
  EXPECT_EQ(m.Count(bntebn), 1);
  EXPECT_EQ(m.Levels().MaleLevel1, 2);
  EXPECT_EQ(m.Input(ebn).label, "ابن ابن ");
  EXPECT_EQ(m.KindName(kSonsDaughters), "بنت ابن >1");
  EXPECT_EQ(d.descendants.MaleRow(), 2);
}

TEST_F(DialogSetTest, LoadedDegreesRelabelTheNephewsAndCousins) {
  CaseDetails loaded = m.Details();  // as a case file gives them
  loaded.NephewDepthHalf = 3;
  loaded.CousinDepthFull = 2;
  loaded.CousinGenFull = 2;
  m.SetDetails(loaded);
  std::array<int, kInputCount + 1> counts{};
  counts[ebnakhab] = 4;
  counts[ebnamshg] = 3;  // stored, though the nephew excludes him
  m.LoadCase(counts, false);
  m.TrkChanged(false);
  d.SyncUnclesAndNephews();
  EXPECT_FALSE(m.Modified());
  EXPECT_EQ(m.Count(ebnakhab), 4);
  EXPECT_EQ(m.Details().NephewDepthHalf, 3);
  EXPECT_EQ(m.Input(ebnakhab).label, "ابن ابن ابن أخ لأب ");
  EXPECT_EQ(m.KindName(kPaternalNephew), "ابن ابن ابن أخ لأب ");
  // The nephew's presence makes the synchronisation zero the stored cousin count.
  EXPECT_EQ(m.Count(ebnamshg), 0);

  // The reset brings the cousin numbers back to 1, so they are set again before loading the same
  // counts without the nephew; the cousin's stored 3 then returns.
  m.AllZeroBtnClick();
  loaded = m.Details();
  loaded.CousinDepthFull = 2;
  loaded.CousinGenFull = 2;
  m.SetDetails(loaded);
  counts[ebnakhab] = 0;
  m.LoadCase(counts, false);
  m.TrkChanged(false);
  d.SyncUnclesAndNephews();
  EXPECT_FALSE(m.Modified());
  EXPECT_EQ(m.Count(ebnamshg), 3);
  EXPECT_EQ(m.Input(ebnamshg).label, "ابن ابن عم أب شقيق ");
  EXPECT_EQ(m.KindName(kFullCousin), "ابن ابن عم أب شقيق ");
}

TEST_F(DialogSetTest, BrothersAndTheFatherCloseTheNephewsAndUncles) {
  // The full and paternal brothers and the father close both dialogs; the full sister leaves them
  // open.
  const std::pair<int, bool> kClosers[] = {{shg, true}, {akhab, true}, {ab, true}, {shga, false}};
  for (auto [input, closes] : kClosers) {
    m.AllZeroBtnClick();
    d.InputClick(ebnshg);
    d.InputClick(amshg);
    m.SetCount(input, 1);
    EXPECT_EQ(d.nephews.open, !closes) << input;
    EXPECT_EQ(d.uncles.open, !closes) << input;
    d.nephews.Close();
    d.uncles.Close();
  }
}

TEST_F(DialogSetTest, ApplyingTheSameChoiceAgainIsNotAnEdit) {
  d.InputClick(ebnshg);
  d.nephews.Click(3, true);
  d.nephews.OKBtnClick();
  EXPECT_TRUE(m.Modified());
  m.TrkChanged(false);
  d.InputClick(ebnshg);
  // The second OK carries the same row and count, so nothing in the case differs and the mark
  // cleared above must stay clear.
  d.nephews.OKBtnClick();
  d.Prepare();
  EXPECT_FALSE(m.Modified());
  EXPECT_EQ(m.Count(ebnshg), 1);
}

TEST_F(DialogSetTest, DetachesFromTheModelWhenDestroyed) {
  CaseModel model;
  {
    // Constructing the set registers it as the model's listener; leaving this scope must
    // unregister it, or the reset below would call into a destroyed object.
    DialogSet set(model);
    EXPECT_EQ(model.Listener(), &set);
  }
  EXPECT_EQ(model.Listener(), nullptr);
  model.AllZeroBtnClick();  // no dangling listener
}

}  // namespace
}  // namespace zalvar
