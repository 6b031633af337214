// Who is excluded, who is only counted, and the fixed-share word each remaining
// kind receives.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine/messages.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

using States = std::vector<std::pair<int, InputState>>;

struct ExclusionCase {
  const char* name;
  CaseSetup setup;
  Counts countsAfter;
  States states;
  KindTexts words;
  KindTexts persons;  // every present kind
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
  for (int n : c.notes) EXPECT_TRUE(HasNote(m, msg(n, true))) << "note " << n;
}

constexpr auto Hidden = InputState::ExcludedHidden;
constexpr auto Counted = InputState::ExcludedCounted;
constexpr auto In = InputState::Inheriting;

INSTANTIATE_TEST_SUITE_P(
    Cases, Exclusion,
    ::testing::Values(
        // Brothers the user gave reduce the mother even though the father excludes
        // them, whichever was entered first.
        ExclusionCase{"FatherExcludesTwoBrothers",
                      {.counts = {{ab, 1}, {shg, 2}, {om, 1}}},
                      {{shg, 0}},
                      {{shg, Hidden}},
                      {{11, ar::kSixth}, {10, ar::kRemainder}},
                      {{10, "5/6"}, {11, "1/6"}},
                      {}},
        ExclusionCase{"FatherExcludesOneBrother",
                      {.counts = {{ab, 1}, {shg, 1}, {om, 1}}},
                      {{shg, 0}},
                      {{shg, Hidden}},
                      {{11, ar::kThird}, {10, ar::kRemainder}},
                      {{10, "2/3"}, {11, "1/3"}},
                      {}},
        ExclusionCase{"ExcludedBrotherAndTheTickedBoxReduceTheMother",
                      {.counts = {{ab, 1}, {shg, 1}, {om, 1}}, .box = true},
                      {{shg, 0}},
                      {{shg, Hidden}},
                      {{11, ar::kSixth}},
                      {{10, "5/6"}, {11, "1/6"}},
                      {}},
        ExclusionCase{"FatherExcludesGrandfather",
                      {.counts = {{ab, 1}, {jd, 1}, {om, 1}}},
                      {{jd, 0}},
                      {{jd, Hidden}},
                      {},
                      {{10, "2/3"}, {11, "1/3"}},
                      {}},
        ExclusionCase{"MotherExcludesGrandmothers",
                      {.counts = {{om, 1}, {jda, 2}, {ab, 1}}},
                      {{jda, 0}},
                      {{jda, Hidden}},
                      {},
                      {{10, "2/3"}, {11, "1/3"}},
                      {}},
        ExclusionCase{"HanafiGrandfatherExcludesBrother",
                      {.counts = {{jd, 1}, {shg, 1}}},
                      {{shg, 0}},
                      {{shg, Hidden}},
                      {{12, ar::kAll}},
                      {{12, "1/1"}},
                      {}},
        ExclusionCase{"ShafiiGrandfatherSharesWithBrother",
                      {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}}},
                      {{shg, 1}},
                      {{shg, In}},
                      {{12, ar::kPartners}, {14, ar::kPartners}},
                      {{12, "1/2"}, {14, "1/2"}},
                      {}},
        ExclusionCase{"ShafiiPaternalBrotherOnlyCounted",
                      {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}, {akhab, 1}}},
                      {{akhab, 1}},
                      {{akhab, Counted}, {shg, In}},
                      {{18, ar::kNothing}, {12, ar::kPartners}},
                      // Counting him lowers the grandfather from a half to a third.
                      {{12, "1/3"}, {14, "2/3"}, {18, "0/1"}},
                      {4}},
        ExclusionCase{"TwoDaughtersExcludeSonsDaughter",
                      {.counts = {{bnt, 2}, {bntebn, 1}}},
                      {{bntebn, 0}},
                      {{bntebn, Hidden}},
                      {{4, ar::kTwoThirdsRadd}},
                      {{4, "1/2"}},
                      {6}},
        ExclusionCase{"SonsSonKeepsSonsDaughter",
                      {.counts = {{bnt, 2}, {bntebn, 1}, {ebnebn, 1}}},
                      {{bntebn, 1}},
                      {{bntebn, In}},
                      {{4, ar::kTwoThirds}, {5, ar::kMale2Female}, {6, ar::kMale2Female}},
                      {{4, "3/9"}, {5, "2/9"}, {6, "1/9"}},
                      {8}},
        ExclusionCase{"GrandsonAtHerLevelKeepsSonsDaughter",
                      {.counts = {{bnt, 2}, {bntebn, 1}, {ebn, 1}}, .levels = {.MaleLevel1 = 2}},
                      {{bntebn, 1}},
                      {{bntebn, In}},
                      {{2, ar::kMale2Female}, {6, ar::kMale2Female}},
                      {{2, "2/9"}, {4, "3/9"}, {6, "1/9"}},
                      {8}},
        ExclusionCase{"DaughterAndSonsDaughterWithResiduary",
                      {.counts = {{bnt, 1}, {bntebn, 1}, {ab, 1}}},
                      {{bntebn, 1}},
                      {},
                      {{3, ar::kHalf}, {6, ar::kSixth}, {10, ar::kRemainder}},
                      {{3, "3/6"}, {6, "1/6"}, {10, "2/6"}},
                      {}},
        ExclusionCase{"DaughterAndSonsDaughterReturn",
                      {.counts = {{bnt, 1}, {bntebn, 1}}},
                      {},
                      {},
                      {{3, ar::kHalfRadd}, {6, ar::kSixthRadd}},
                      {{3, "3/4"}, {6, "1/4"}},
                      {18}},
        ExclusionCase{"WifeAloneLeavesTheRestToTheMuslims",
                      {.counts = {{zojat, 1}}},
                      {{moslem, 1}},
                      {},
                      {{9, ar::kQuarter}, {34, ar::kRemainder}},
                      {{9, "1/4"}, {34, "3/4"}},
                      {}},
        ExclusionCase{"TwoFullSistersExcludePaternalSister",
                      {.counts = {{shga, 2}, {akhtab, 1}}},
                      {{akhtab, 0}},
                      {{akhtab, Hidden}},
                      {{17, ar::kTwoThirdsRadd}},
                      {{17, "1/2"}},
                      {}},
        ExclusionCase{"PaternalBrotherKeepsPaternalSister",
                      {.counts = {{shga, 2}, {akhtab, 1}, {akhab, 1}}},
                      {{akhtab, 1}},
                      {{akhtab, In}},
                      {{17, ar::kTwoThirds}, {18, ar::kMale2Female}, {20, ar::kMale2Female}},
                      {{17, "3/9"}, {18, "2/9"}, {20, "1/9"}},
                      {9}},
        ExclusionCase{"HanafiReturnExcludesTreasury",
                      {.counts = {{bnt, 1}, {BytAlmal, 1}}},
                      {{BytAlmal, 0}},
                      {{BytAlmal, Hidden}},
                      {{3, ar::kHalfRadd}},
                      {{3, "1/1"}},
                      {}},
        ExclusionCase{"MalikiTreasuryTakesTheRest",
                      {.madhhab = Maliki, .counts = {{bnt, 1}, {BytAlmal, 1}}},
                      {{BytAlmal, 1}},
                      {{BytAlmal, In}},
                      {{3, ar::kHalf}, {31, ar::kRemainder}},
                      {{3, "1/2"}, {31, "1/2"}},
                      {}},
        ExclusionCase{"SonExcludesSiblingsAndUncles",
                      {.counts = {{ebn, 1}, {shg, 1}, {akhwaom, 2}, {amshg, 1}, {zojat, 1}}},
                      {{shg, 0}, {akhwaom, 0}, {amshg, 0}},
                      {{shg, Hidden}, {akhwaom, Hidden}, {amshg, Hidden}},
                      {{9, ar::kEighth}, {2, ar::kRemainder}},
                      {{2, "7/8"}, {9, "1/8"}},
                      {}},
        // A son's son is a descendant for the spouse and the mother like a son.
        ExclusionCase{"SonsSonReducesHusbandAndMother",
                      {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {ebnebn, 1}}},
                      {},
                      {},
                      {{8, ar::kQuarter}, {11, ar::kSixth}},
                      {{5, "7/12"}, {8, "3/12"}, {11, "2/12"}},
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SiblingsBoxCase {
  const char* name;
  CaseSetup setup;
  bool offered;
  bool ticked;
  std::string motherWord;
};

class SiblingsBox : public ::testing::TestWithParam<SiblingsBoxCase> {};

TEST_P(SiblingsBox, OfferedAndTicked) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  EXPECT_EQ(m.siblingsBoxOffered, c.offered);
  EXPECT_EQ(m.SiblingsCountFlag, c.ticked);
  EXPECT_EQ(Word(m, 11), c.motherWord);
}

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

TEST(Exclusion, WithdrawnCountComesBackWhenItsExcluderLeaves) {
  CaseModel m;
  Load(m, {.counts = {{ab, 1}, {shg, 2}}});
  ASSERT_EQ(m.Count(shg), 0);
  EXPECT_EQ(m.RememberedCount(shg), 2);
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
  EXPECT_EQ(m.Count(ebnamshg), 0);
  EXPECT_EQ(m.State(ebnamshg), InputState::ExcludedHidden);
  m.SetCount(ebnshg, 0);
  EXPECT_EQ(m.Count(ebnamshg), 3);
  m.FindTrk();
  ExpectPersons(m, {{11, "3/9"}, {28, "2/9"}});
}

// An explicit count, a reset or a loaded case forgets what was remembered.
TEST(Exclusion, RememberedCountIsForgottenWhenTheUserSetsTheInput) {
  CaseModel m;
  m.SetCount(shg, 2);
  m.SetCount(ab, 1);
  ASSERT_EQ(m.RememberedCount(shg), 2);
  m.SetCount(shg, 0);
  EXPECT_EQ(m.RememberedCount(shg), 0);
  m.SetCount(ab, 0);
  EXPECT_EQ(m.Count(shg), 0);

  m.SetCount(shg, 1);
  m.SetCount(ab, 1);
  m.AllZeroBtnClick();
  m.SetCount(om, 1);
  EXPECT_EQ(m.Count(shg), 0);
  EXPECT_EQ(m.RememberedCount(shg), 0);

  m.SetCount(shg, 1);
  m.SetCount(ab, 1);
  std::array<int, kInputCount + 1> counts{};
  counts[om] = 1;
  m.LoadCase(counts, false);
  EXPECT_EQ(m.RememberedCount(shg), 0);

  // The file layer can hand a remembered count back.
  m.SetCount(ab, 1);
  m.SetRememberedCount(shg, 3);
  m.SetCount(ab, 0);
  EXPECT_EQ(m.Count(shg), 3);
}

TEST(Exclusion, CountedOnlyEndsWhenTheFullBrotherLeaves) {
  CaseModel m;
  Load(m, {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}, {akhab, 1}}});
  ASSERT_EQ(m.State(akhab), InputState::ExcludedCounted);
  m.SetCount(shg, 0);
  EXPECT_EQ(m.State(akhab), InputState::Inheriting);
  m.FindTrk();
  ExpectPersons(m, {{12, "1/2"}, {18, "1/2"}});
  EXPECT_EQ(Word(m, 18), ar::kPartners);
}

TEST(Exclusion, SchoolChangeReappliesTheGrandfathersExclusion) {
  CaseModel m;
  Load(m, {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}}});
  ASSERT_EQ(m.Count(shg), 1);
  m.ChangeMth(Hanafi);
  EXPECT_EQ(m.Count(shg), 0);
  EXPECT_EQ(m.State(shg), InputState::ExcludedHidden);
}

}  // namespace
}  // namespace zalvar::testing
