// Who is excluded, who is only counted, and the fixed-share word each remaining
// kind receives.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine/messages.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

using States = std::vector<std::pair<int, InputState>>;

// Checks which inputs the engine hides outright, which it keeps only as a count against others,
// and the share word and per-person fraction each remaining kind receives. Each row of the first
// table runs Compute on a CaseSetup, then compares counts, input states, share words, per-person
// fractions and expected notes. A second table checks when the sibling box is offered and ticked,
// and the word it leaves. The plain tests drive one CaseModel through SetCount, Load, ChangeMth
// and LoadCase. They show that an excluded input's count is withdrawn into a remembered count and
// restored when its excluder is cleared, and they call FindTrk before reading shares.
struct ExclusionCase {
  const char* name;
  CaseSetup setup;
  // Expected counts after the computation: every hidden input listed here expects zero, while
  // counted and inheriting inputs keep the number entered.
  Counts countsAfter;
  // Pairs of input and expected state; an empty list checks no state.
  States states;
  // Expected share word per kind, such as the sixth the mother keeps in FatherExcludesTwoBrothers
  // even though both brothers end up hidden.
  KindTexts words;
  KindTexts persons;  // every present kind
  // Message ids; each must appear among the model's notes through msg(n, true), and an empty list
  // requires none.
  std::vector<int> notes;
};

class Exclusion : public ::testing::TestWithParam<ExclusionCase> {};

TEST_P(Exclusion, CountsWordsAndShares) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  ExpectCounts(m, c.countsAfter);
  for (auto [input, state] : c.states) EXPECT_EQ(m.State(input), state) << "input " << input;
  ExpectWords(m, c.words);
  ExpectPersons(m, c.persons);
  // Only presence is tested, so notes beyond the listed ones never fail a case.
  for (int n : c.notes) EXPECT_TRUE(HasNote(m, msg(n, true))) << "note " << n;
}

// Short aliases keep the state column of the table below to one line per case.
constexpr auto Hidden = InputState::ExcludedHidden;
constexpr auto Counted = InputState::ExcludedCounted;
constexpr auto In = InputState::Inheriting;

// Per-person fractions follow from the words. In FatherExcludesOneBrother the mother keeps a third
// and the father's remainder is 2/3, while two hidden brothers drop her to a sixth and leave 5/6.
// In SonsSonKeepsSonsDaughter two daughters split 2/3, 3/9 each, and the last third goes male two
// to female one, 2/9 and 1/9. DaughterAndSonsDaughterReturn raises 1/2 and 1/6, together 4/6, to
// 3/4 and 1/4. In ShafiiPaternalBrotherOnlyCounted three equal heads give the grandfather 1/3, and
// the counted head's part goes to the full brother, 2/3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Exclusion,
    ::testing::Values(
        // Brothers the user gave reduce the mother even though the father excludes
        // them, whichever was entered first.
        ExclusionCase{"FatherExcludesTwoBrothers",
                      {.counts = {{ab, 1}, {shg, 2}, {om, 1}}},
                      {{shg, 0}},
                      {{shg, Hidden}},
                      {{kMother, ar::kSixth}, {kFather, ar::kRemainder}},
                      {{kFather, "5/6"}, {kMother, "1/6"}},
                      {}},
        ExclusionCase{"FatherExcludesOneBrother",
                      {.counts = {{ab, 1}, {shg, 1}, {om, 1}}},
                      {{shg, 0}},
                      {{shg, Hidden}},
                      {{kMother, ar::kThird}, {kFather, ar::kRemainder}},
                      {{kFather, "2/3"}, {kMother, "1/3"}},
                      {}},
        ExclusionCase{"ExcludedBrotherAndTheTickedBoxReduceTheMother",
                      {.counts = {{ab, 1}, {shg, 1}, {om, 1}}, .box = true},
                      {{shg, 0}},
                      {{shg, Hidden}},
                      {{kMother, ar::kSixth}},
                      {{kFather, "5/6"}, {kMother, "1/6"}},
                      {}},
        ExclusionCase{"FatherExcludesGrandfather",
                      {.counts = {{ab, 1}, {jd, 1}, {om, 1}}},
                      {{jd, 0}},
                      {{jd, Hidden}},
                      {},
                      {{kFather, "2/3"}, {kMother, "1/3"}},
                      {}},
        ExclusionCase{"MotherExcludesGrandmothers",
                      {.counts = {{om, 1}, {jda, 2}, {ab, 1}}},
                      {{jda, 0}},
                      {{jda, Hidden}},
                      {},
                      {{kFather, "2/3"}, {kMother, "1/3"}},
                      {}},
        ExclusionCase{"HanafiGrandfatherExcludesBrother",
                      {.counts = {{jd, 1}, {shg, 1}}},
                      {{shg, 0}},
                      {{shg, Hidden}},
                      {{kGrandfather, ar::kAll}},
                      {{kGrandfather, "1/1"}},
                      {}},
        ExclusionCase{"ShafiiGrandfatherSharesWithBrother",
                      {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}}},
                      {{shg, 1}},
                      {{shg, In}},
                      {{kGrandfather, ar::kPartners}, {kFullBrother, ar::kPartners}},
                      {{kGrandfather, "1/2"}, {kFullBrother, "1/2"}},
                      {}},
        ExclusionCase{"ShafiiPaternalBrotherOnlyCounted",
                      {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}, {akhab, 1}}},
                      {{akhab, 1}},
                      {{akhab, Counted}, {shg, In}},
                      {{kPaternalBrother, ar::kNothing}, {kGrandfather, ar::kPartners}},
                      // Counting him lowers the grandfather from a half to a third.
                      {{kGrandfather, "1/3"}, {kFullBrother, "2/3"}, {kPaternalBrother, "0/1"}},
                      {kMsgPaternalBrothersCounted}},
        ExclusionCase{"TwoDaughtersExcludeSonsDaughter",
                      {.counts = {{bnt, 2}, {bntebn, 1}}},
                      {{bntebn, 0}},
                      {{bntebn, Hidden}},
                      {{kDaughters, ar::kTwoThirdsRadd}},
                      {{kDaughters, "1/2"}},
                      {kMsgDaughtersExcludeSonsDaughters}},
        ExclusionCase{"SonsSonKeepsSonsDaughter",
                      {.counts = {{bnt, 2}, {bntebn, 1}, {ebnebn, 1}}},
                      {{bntebn, 1}},
                      {{bntebn, In}},
                      {{kDaughters, ar::kTwoThirds},
                       {kSonsSons, ar::kMale2Female},
                       {kSonsDaughter, ar::kMale2Female}},
                      {{kDaughters, "3/9"}, {kSonsSons, "2/9"}, {kSonsDaughter, "1/9"}},
                      {kMsgBlessedSon}},
        ExclusionCase{"GrandsonAtHerLevelKeepsSonsDaughter",
                      {.counts = {{bnt, 2}, {bntebn, 1}, {ebn, 1}}, .levels = {.MaleLevel1 = 2}},
                      {{bntebn, 1}},
                      {{bntebn, In}},
                      {{kSons, ar::kMale2Female}, {kSonsDaughter, ar::kMale2Female}},
                      {{kSons, "2/9"}, {kDaughters, "3/9"}, {kSonsDaughter, "1/9"}},
                      {kMsgBlessedSon}},
        ExclusionCase{
            "DaughterAndSonsDaughterWithResiduary",
            {.counts = {{bnt, 1}, {bntebn, 1}, {ab, 1}}},
            {{bntebn, 1}},
            {},
            {{kDaughter, ar::kHalf}, {kSonsDaughter, ar::kSixth}, {kFather, ar::kRemainder}},
            {{kDaughter, "3/6"}, {kSonsDaughter, "1/6"}, {kFather, "2/6"}},
            {}},
        ExclusionCase{"DaughterAndSonsDaughterReturn",
                      {.counts = {{bnt, 1}, {bntebn, 1}}},
                      {},
                      {},
                      {{kDaughter, ar::kHalfRadd}, {kSonsDaughter, ar::kSixthRadd}},
                      {{kDaughter, "3/4"}, {kSonsDaughter, "1/4"}},
                      {kMsgRadd}},
        ExclusionCase{"WifeAloneLeavesTheRestToTheMuslims",
                      {.counts = {{zojat, 1}}},
                      {{moslem, 1}},
                      {},
                      {{kWives, ar::kQuarter}, {kMuslimInterests, ar::kRemainder}},
                      {{kWives, "1/4"}, {kMuslimInterests, "3/4"}},
                      {}},
        ExclusionCase{"TwoFullSistersExcludePaternalSister",
                      {.counts = {{shga, 2}, {akhtab, 1}}},
                      {{akhtab, 0}},
                      {{akhtab, Hidden}},
                      {{kFullSisters, ar::kTwoThirdsRadd}},
                      {{kFullSisters, "1/2"}},
                      {}},
        ExclusionCase{"PaternalBrotherKeepsPaternalSister",
                      {.counts = {{shga, 2}, {akhtab, 1}, {akhab, 1}}},
                      {{akhtab, 1}},
                      {{akhtab, In}},
                      {{kFullSisters, ar::kTwoThirds},
                       {kPaternalBrother, ar::kMale2Female},
                       {kPaternalSister, ar::kMale2Female}},
                      {{kFullSisters, "3/9"}, {kPaternalBrother, "2/9"}, {kPaternalSister, "1/9"}},
                      {kMsgBlessedBrother}},
        ExclusionCase{"HanafiReturnExcludesTreasury",
                      {.counts = {{bnt, 1}, {BytAlmal, 1}}},
                      {{BytAlmal, 0}},
                      {{BytAlmal, Hidden}},
                      {{kDaughter, ar::kHalfRadd}},
                      {{kDaughter, "1/1"}},
                      {}},
        ExclusionCase{"MalikiTreasuryTakesTheRest",
                      {.madhhab = Maliki, .counts = {{bnt, 1}, {BytAlmal, 1}}},
                      {{BytAlmal, 1}},
                      {{BytAlmal, In}},
                      {{kDaughter, ar::kHalf}, {kTreasury, ar::kRemainder}},
                      {{kDaughter, "1/2"}, {kTreasury, "1/2"}},
                      {}},
        ExclusionCase{"SonExcludesSiblingsAndUncles",
                      {.counts = {{ebn, 1}, {shg, 1}, {akhwaom, 2}, {amshg, 1}, {zojat, 1}}},
                      {{shg, 0}, {akhwaom, 0}, {amshg, 0}},
                      {{shg, Hidden}, {akhwaom, Hidden}, {amshg, Hidden}},
                      {{kWives, ar::kEighth}, {kSons, ar::kRemainder}},
                      {{kSons, "7/8"}, {kWives, "1/8"}},
                      {}},
        // A son's son is a descendant for the spouse and the mother like a son.
        ExclusionCase{"SonsSonReducesHusbandAndMother",
                      {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {ebnebn, 1}}},
                      {},
                      {},
                      {{kHusband, ar::kQuarter}, {kMother, ar::kSixth}},
                      {{kSonsSons, "7/12"}, {kHusband, "3/12"}, {kMother, "2/12"}},
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One setup and what the sibling box shows after Compute: whether it is offered, whether it is
// ticked, and the word read back through Word(m, 11).
struct SiblingsBoxCase {
  const char* name;
  CaseSetup setup;
  bool offered;
  // Expected SiblingsTwoPlus. In every case below it is true when two or more siblings are
  // entered, excluded or not, or when the setup's box flag is set and the box is still offered.
  bool ticked;
  // Expected word: a sixth in each ticked case, a third or the return third when unticked, and the
  // nothing word when no mother is entered.
  std::string motherWord;
};

class SiblingsBox : public ::testing::TestWithParam<SiblingsBoxCase> {};

TEST_P(SiblingsBox, OfferedAndTicked) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  EXPECT_EQ(m.SiblingsBoxOffered(), c.offered);
  EXPECT_EQ(m.SiblingsTwoPlus(), c.ticked);
  EXPECT_EQ(Word(m, 11), c.motherWord);
}

// TickedByTwoSiblingsOfAnyKind and NotOfferedWithADescendant are ticked without being offered.
// ClearedWhenOneSiblingAndNothingExcluded shows that a set box flag is dropped once the box is no
// longer offered, so the word stays a third with return rather than a sixth.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiblingsBox,
    ::testing::Values(SiblingsBoxCase{"OfferedWhenSiblingsWereExcluded",
                                      {.counts = {{ab, 1}, {om, 1}, {shg, 1}}},
                                      true,
                                      false,
                                      ar::kThird},
                      SiblingsBoxCase{"TickedByTwoExcludedSiblings",
                                      {.counts = {{ab, 1}, {om, 1}, {shg, 2}}},
                                      true,
                                      true,
                                      ar::kSixth},
                      SiblingsBoxCase{"TickedByTheUser",
                                      {.counts = {{ab, 1}, {om, 1}, {shg, 1}}, .box = true},
                                      true,
                                      true,
                                      ar::kSixth},
                      SiblingsBoxCase{"ClearedWhenOneSiblingAndNothingExcluded",
                                      {.counts = {{om, 1}, {akhwaom, 1}}, .box = true},
                                      false,
                                      false,
                                      ar::kThirdRadd},
                      SiblingsBoxCase{"KeptWhenTheBrotherExcludesPaternalSiblings",
                                      {.counts = {{om, 1}, {shg, 1}}, .box = true},
                                      true,
                                      true,
                                      ar::kSixth},
                      SiblingsBoxCase{"TickedByTwoSiblingsOfAnyKind",
                                      {.counts = {{om, 1}, {shg, 1}, {akhwaom, 1}}},
                                      false,
                                      true,
                                      ar::kSixth},
                      SiblingsBoxCase{"NotOfferedWithADescendant",
                                      {.counts = {{om, 1}, {ebn, 1}, {shg, 2}}},
                                      false,
                                      true,
                                      ar::kSixth},
                      SiblingsBoxCase{"NotOfferedWithoutTheMother",
                                      {.counts = {{ab, 1}, {shg, 1}, {zojat, 1}}},
                                      false,
                                      false,
                                      ar::kNothing}),
    [](const auto& info) { return std::string(info.param.name); });

// Load computes at once, so the two hidden brothers read zero while their 2 waits in the
// remembered count.
TEST(Exclusion, WithdrawnCountComesBackWhenItsExcluderLeaves) {
  CaseModel m;
  Load(m, {.counts = {{ab, 1}, {shg, 2}}});
  ASSERT_EQ(m.Count(shg), 0);
  EXPECT_EQ(m.RememberedCount(shg), 2);
  // Clearing the excluding input restores the 2, empties the remembered count and returns the
  // input to Inheriting.
  m.SetCount(ab, 0);
  EXPECT_EQ(m.Count(shg), 2);
  EXPECT_EQ(m.RememberedCount(shg), 0);
  EXPECT_EQ(m.State(shg), InputState::Inheriting);
}

// Three cousins, then a nephew, then the nephew removed: the cousins are back and
// take the rest after the mother.
TEST(Exclusion, CousinsComeBackWhenTheNephewLeaves) {
  CaseModel m;
  m.SetCount(om, 1);
  m.SetCount(ebnamshg, 3);
  m.SetCount(ebnshg, 1);
  // SetCount applies exclusion immediately: entering the nephew after the cousins hides them
  // before any FindTrk.
  EXPECT_EQ(m.Count(ebnamshg), 0);
  EXPECT_EQ(m.State(ebnamshg), InputState::ExcludedHidden);
  m.SetCount(ebnshg, 0);
  EXPECT_EQ(m.Count(ebnamshg), 3);
  // The shares are read only after FindTrk. The mother's third is 3/9, and the three cousins split
  // the remaining 6/9, 2/9 each.
  m.FindTrk();
  ExpectPersons(m, {{kMother, "3/9"}, {kFullCousin, "2/9"}});
}

// An explicit count, a reset or a loaded case forgets what was remembered.
TEST(Exclusion, RememberedCountIsForgottenWhenTheUserSetsTheInput) {
  CaseModel m;
  m.SetCount(shg, 2);
  m.SetCount(ab, 1);
  ASSERT_EQ(m.RememberedCount(shg), 2);
  // An explicit zero forgets the remembered 2, so clearing the excluder afterwards brings nothing
  // back.
  m.SetCount(shg, 0);
  EXPECT_EQ(m.RememberedCount(shg), 0);
  m.SetCount(ab, 0);
  EXPECT_EQ(m.Count(shg), 0);

  m.SetCount(shg, 1);
  m.SetCount(ab, 1);
  // AllZeroBtnClick clears the remembered count together with the counts, so a later input does
  // not revive the brother.
  m.AllZeroBtnClick();
  m.SetCount(om, 1);
  EXPECT_EQ(m.Count(shg), 0);
  EXPECT_EQ(m.RememberedCount(shg), 0);

  m.SetCount(shg, 1);
  m.SetCount(ab, 1);
  // Zero-filled apart from the one input set below; LoadCase replaces the counts and forgets the
  // remembered brother.
  std::array<int, kInputCount + 1> counts{};
  counts[om] = 1;
  m.LoadCase(counts, false);
  EXPECT_EQ(m.RememberedCount(shg), 0);

  // The file layer can hand a remembered count back.
  m.SetCount(ab, 1);
  // Set while the excluder is present, so the 3 is held back until that input is cleared.
  m.SetRememberedCount(shg, 3);
  m.SetCount(ab, 0);
  EXPECT_EQ(m.Count(shg), 3);
}

TEST(Exclusion, CountedOnlyEndsWhenTheFullBrotherLeaves) {
  CaseModel m;
  // Under Shafii the paternal brother is only counted while a full brother stands with the
  // grandfather.
  Load(m, {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}, {akhab, 1}}});
  ASSERT_EQ(m.State(akhab), InputState::ExcludedCounted);
  // With the full brother gone, the paternal brother inherits and splits evenly with the
  // grandfather, 1/2 each.
  m.SetCount(shg, 0);
  EXPECT_EQ(m.State(akhab), InputState::Inheriting);
  m.FindTrk();
  ExpectPersons(m, {{kGrandfather, "1/2"}, {kPaternalBrother, "1/2"}});
  EXPECT_EQ(Word(m, 18), ar::kPartners);
}

TEST(Exclusion, SchoolChangeReappliesTheGrandfathersExclusion) {
  CaseModel m;
  Load(m, {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}}});
  ASSERT_EQ(m.Count(shg), 1);
  // ChangeMth re-runs exclusion on the loaded counts, so the brother who shared under Shafii is
  // hidden under Hanafi.
  m.ChangeMth(Hanafi);
  EXPECT_EQ(m.Count(shg), 0);
  EXPECT_EQ(m.State(shg), InputState::ExcludedHidden);
}

}  // namespace
}  // namespace zalvar::testing
