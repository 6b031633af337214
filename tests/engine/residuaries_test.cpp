// Which kinds are residuaries, the residuary line and the two-to-one split of the
// remainder.
#include <gtest/gtest.h>

#include "case_fixture.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

struct ResiduaryCase {
  const char* name;
  CaseSetup setup;
  SmallSet residuaries;
  KindTexts persons;  // every present kind
};

class Residuaries : public ::testing::TestWithParam<ResiduaryCase> {};

TEST_P(Residuaries, SetAndShares) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  EXPECT_EQ(m.AsbKinds, c.residuaries);
  EXPECT_EQ(m.AsbCount, c.residuaries.Size());
  ExpectPersons(m, c.persons);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Residuaries,
    ::testing::Values(
        ResiduaryCase{
            "SonAndDaughter", {.counts = {{ebn, 1}, {bnt, 1}}}, {2, 3}, {{2, "2/3"}, {3, "1/3"}}},
        ResiduaryCase{"TwoSonsThreeDaughters",
                      {.counts = {{ebn, 2}, {bnt, 3}}},
                      {2, 4},
                      {{2, "2/7"}, {4, "1/7"}}},
        ResiduaryCase{"FullSisterWithDaughter",
                      {.counts = {{bnt, 1}, {shga, 1}}},
                      {16},
                      {{3, "1/2"}, {16, "1/2"}}},
        ResiduaryCase{"PaternalSistersWithDaughters",
                      {.counts = {{bnt, 2}, {akhtab, 2}}},
                      {21},
                      {{4, "2/6"}, {21, "1/6"}}},
        ResiduaryCase{
            "FatherWithDaughter", {.counts = {{bnt, 1}, {ab, 1}}}, {10}, {{3, "1/2"}, {10, "1/2"}}},
        ResiduaryCase{"BrotherAndSisterWithWife",
                      {.counts = {{shg, 1}, {shga, 1}, {zojat, 1}}},
                      {14, 16},
                      {{9, "1/4"}, {14, "2/4"}, {16, "1/4"}}},
        ResiduaryCase{"PaternalSiblingsAfterTwoFullSisters",
                      {.counts = {{shga, 2}, {akhab, 1}, {akhtab, 1}}},
                      {18, 20},
                      {{17, "3/9"}, {18, "2/9"}, {20, "1/9"}}},
        ResiduaryCase{"EmancipatorWithHusband",
                      {.sex = 1, .counts = {{motek, 1}, {zoj, 1}}},
                      {30},
                      {{8, "1/2"}, {30, "1/2"}}},
        ResiduaryCase{"NearestAgnateOnly",
                      {.counts = {{ebnshg, 1}, {amshg, 2}, {ebnamshg, 1}, {motek, 1}}},
                      {24},
                      {{24, "1/1"}}},
        ResiduaryCase{
            "MushtarakaHasNone",
            {.madhhab = Maliki, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}},
            {},
            {{8, "9/18"}, {11, "3/18"}, {14, "2/18"}, {23, "2/18"}}},
        // The third female group shares with a male of her own level after the
        // first two groups have their two thirds.
        ResiduaryCase{"ThirdFemaleGroupWithMaleAtHerLevel",
                      {.counts = {{bnt, 1}, {bntebn, 1}, {BntEbnEbn, 1}, {ebn, 1}},
                       .levels = {.MaleLevel1 = 3}},
                      {2, 35},
                      {{2, "4/18"}, {3, "9/18"}, {6, "3/18"}, {35, "2/18"}}},
        // The daughters' two thirds leave both lower groups without a fixed share:
        // both take the remainder with the male at the third level.
        ResiduaryCase{"MaleCarriesTwoLowerFemaleGroups",
                      {.counts = {{ebn, 3}, {bnt, 2}, {bntebn, 1}, {BntEbnEbn, 3}, {jda, 1}},
                       .levels = {.MaleLevel1 = 3}},
                      {2, 6, 36},
                      {{2, "2/60"}, {4, "20/60"}, {6, "1/60"}, {13, "10/60"}, {36, "1/60"}}},
        ResiduaryCase{"MaleBelowSonsDaughterTakesTheRestAlone",
                      {.counts = {{bnt, 1}, {bntebn, 1}, {ebn, 1}}, .levels = {.MaleLevel1 = 3}},
                      {2},
                      {{2, "2/6"}, {3, "3/6"}, {6, "1/6"}}},
        // An increase leaves nothing to split.
        ResiduaryCase{"NothingLeftForTheResiduaries",
                      {.sex = 1,
                       .counts = {{zoj, 1}, {om, 1}, {bnt, 2}, {ebn, 1}, {bntebn, 1}},
                       .levels = {.MaleLevel1 = 2}},
                      {2, 6},
                      {{2, "0/1"}, {4, "4/13"}, {6, "0/1"}, {8, "3/13"}, {11, "2/13"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Residuaries, LineNamesTheResiduaryKinds) {
  const CaseModel m = Compute({.counts = {{ebn, 1}, {bnt, 1}}});
  EXPECT_EQ(m.statusPanels[1], "العصبة:(" + m.ResultTd1[1][2] + " و " + m.ResultTd1[1][3] + ")ـ");
  EXPECT_EQ(m.statusPanels[1], "العصبة:(ابن  و بنت )ـ");

  const CaseModel none = Compute({.counts = {{bnt, 1}}});
  EXPECT_EQ(none.statusPanels[1], "العصبة:()ـ");
}

TEST(Residuaries, EnglishLine) {
  CaseModel m;
  m.Language = false;
  Load(m, {.counts = {{ab, 1}}});
  EXPECT_EQ(m.statusPanels[1], "Agnation:(" + m.ResultTd1[1][10] + ").");
}

}  // namespace
}  // namespace zalvar::testing
