// Which kinds are residuaries, the residuary line and the two-to-one split of the
// remainder.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine_access.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

// One case: the setup, the exact set of kinds expected to be residuaries, and each present kind's
// share per person.
struct ResiduaryCase {
  const char* name;
  CaseSetup setup;
  // Compared as a whole set, so an extra residuary kind fails as well as a missing one.
  SmallSet residuaries;
  KindTexts persons;  // every present kind
};

class Residuaries : public ::testing::TestWithParam<ResiduaryCase> {};

// The residuary count kept inside the engine must match the size of the reported set, so the two
// cannot drift apart.
TEST_P(Residuaries, SetAndShares) {
  const auto& c = GetParam();
  CaseModel m = Compute(c.setup);
  EXPECT_EQ(m.Result().residuaries, c.residuaries);
  EXPECT_EQ(EngineTestAccess{m}.AsbCount(), c.residuaries.Size());
  ExpectPersons(m, c.persons);
}

// Shares are per person. Two sons and three daughters make 2·2 + 3 = 7 units, giving 2/7 to each
// son and 1/7 to each daughter. With a wife, her 1/4 leaves 3/4, which splits 2:1 as 2/4 and 1/4.
// In MaleCarriesTwoLowerFemaleGroups the daughters take 40/60 and the grandmother 10/60. The
// remaining 10/60 goes over 3 sons × 2 + 1 + 3 = 10 units, 1/60 each. In
// NothingLeftForTheResiduaries the fixed shares 3/12 + 2/12 + 8/12 raise the base to 13, so the
// residuaries still listed get 0/1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Residuaries,
    ::testing::Values(
        ResiduaryCase{"SonAndDaughter",
                      {.counts = {{ebn, 1}, {bnt, 1}}},
                      {kSons, kDaughter},
                      {{kSons, "2/3"}, {kDaughter, "1/3"}}},
        ResiduaryCase{"TwoSonsThreeDaughters",
                      {.counts = {{ebn, 2}, {bnt, 3}}},
                      {kSons, kDaughters},
                      {{kSons, "2/7"}, {kDaughters, "1/7"}}},
        ResiduaryCase{"FullSisterWithDaughter",
                      {.counts = {{bnt, 1}, {shga, 1}}},
                      {kFullSister},
                      {{kDaughter, "1/2"}, {kFullSister, "1/2"}}},
        ResiduaryCase{"PaternalSistersWithDaughters",
                      {.counts = {{bnt, 2}, {akhtab, 2}}},
                      {kPaternalSisters},
                      {{kDaughters, "2/6"}, {kPaternalSisters, "1/6"}}},
        ResiduaryCase{"FatherWithDaughter",
                      {.counts = {{bnt, 1}, {ab, 1}}},
                      {kFather},
                      {{kDaughter, "1/2"}, {kFather, "1/2"}}},
        ResiduaryCase{"BrotherAndSisterWithWife",
                      {.counts = {{shg, 1}, {shga, 1}, {zojat, 1}}},
                      {kFullBrother, kFullSister},
                      {{kWives, "1/4"}, {kFullBrother, "2/4"}, {kFullSister, "1/4"}}},
        ResiduaryCase{"PaternalSiblingsAfterTwoFullSisters",
                      {.counts = {{shga, 2}, {akhab, 1}, {akhtab, 1}}},
                      {kPaternalBrother, kPaternalSister},
                      {{kFullSisters, "3/9"}, {kPaternalBrother, "2/9"}, {kPaternalSister, "1/9"}}},
        ResiduaryCase{"EmancipatorWithHusband",
                      {.sex = 1, .counts = {{motek, 1}, {zoj, 1}}},
                      {kManumitter},
                      {{kHusband, "1/2"}, {kManumitter, "1/2"}}},
        ResiduaryCase{"NearestAgnateOnly",
                      {.counts = {{ebnshg, 1}, {amshg, 2}, {ebnamshg, 1}, {motek, 1}}},
                      {kFullNephew},
                      {{kFullNephew, "1/1"}}},
        ResiduaryCase{
            "MushtarakaHasNone",
            {.madhhab = Maliki, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}},
            {},
            {{kHusband, "9/18"},
             {kMother, "3/18"},
             {kFullBrother, "2/18"},
             {kMaternalSiblings, "2/18"}}},
        // The third female group shares with a male of her own level after the
        // first two groups have their two thirds.
        ResiduaryCase{"ThirdFemaleGroupWithMaleAtHerLevel",
                      {.counts = {{bnt, 1}, {bntebn, 1}, {BntEbnEbn, 1}, {ebn, 1}},
                       .levels = {.MaleLevel1 = 3}},
                      {kSons, kSonsSonsDaughter},
                      {{kSons, "4/18"},
                       {kDaughter, "9/18"},
                       {kSonsDaughter, "3/18"},
                       {kSonsSonsDaughter, "2/18"}}},
        // The daughters' two thirds leave both lower groups without a fixed share:
        // both take the remainder with the male at the third level.
        ResiduaryCase{"MaleCarriesTwoLowerFemaleGroups",
                      {.counts = {{ebn, 3}, {bnt, 2}, {bntebn, 1}, {BntEbnEbn, 3}, {jda, 1}},
                       .levels = {.MaleLevel1 = 3}},
                      {kSons, kSonsDaughter, kSonsSonsDaughters},
                      {{kSons, "2/60"},
                       {kDaughters, "20/60"},
                       {kSonsDaughter, "1/60"},
                       {kGrandmothers, "10/60"},
                       {kSonsSonsDaughters, "1/60"}}},
        ResiduaryCase{"MaleBelowSonsDaughterTakesTheRestAlone",
                      {.counts = {{bnt, 1}, {bntebn, 1}, {ebn, 1}}, .levels = {.MaleLevel1 = 3}},
                      {kSons},
                      {{kSons, "2/6"}, {kDaughter, "3/6"}, {kSonsDaughter, "1/6"}}},
        // An increase leaves nothing to split.
        ResiduaryCase{"NothingLeftForTheResiduaries",
                      {.sex = 1,
                       .counts = {{zoj, 1}, {om, 1}, {bnt, 2}, {ebn, 1}, {bntebn, 1}},
                       .levels = {.MaleLevel1 = 2}},
                      {kSons, kSonsDaughter},
                      {{kSons, "0/1"},
                       {kDaughters, "4/13"},
                       {kSonsDaughter, "0/1"},
                       {kHusband, "3/13"},
                       {kMother, "2/13"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The Arabic residuary line joins kind names with " و " inside parentheses and ends with a
// tatweel. With no residuary the parentheses stay, empty.
TEST(Residuaries, LineNamesTheResiduaryKinds) {
  const CaseModel m = Compute({.counts = {{ebn, 1}, {bnt, 1}}});
  EXPECT_EQ(m.StatusPanels()[1],
            "العصبة:(" + m.KindName(kSons) + " و " + m.KindName(kDaughter) + ")ـ");
  // The kind names carry a trailing space, hence the double space before the joining word.
  EXPECT_EQ(m.StatusPanels()[1], "العصبة:(ابن  و بنت )ـ");

  const CaseModel none = Compute({.counts = {{bnt, 1}}});
  EXPECT_EQ(none.StatusPanels()[1], "العصبة:()ـ");
}

// The English line uses "Agnation:", joins names with " and " and ends with a full stop. It is
// checked right after Load, with no separate FindTrk call.
TEST(Residuaries, EnglishLine) {
  CaseModel m;
  m.SetLanguage(false);
  Load(m, {.counts = {{ab, 1}}});
  EXPECT_EQ(m.StatusPanels()[1], "Agnation:(" + m.KindName(kFather) + ").");

  // Two residuaries are joined by an English word.
  CaseModel two;
  two.SetLanguage(false);
  Load(two, {.counts = {{ebn, 1}, {bnt, 1}}});
  EXPECT_EQ(two.StatusPanels()[1],
            "Agnation:(" + two.KindName(kSons) + " and " + two.KindName(kDaughter) + ").");
}

}  // namespace
}  // namespace zalvar::testing
