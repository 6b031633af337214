// The common base, the father's and grandfather's sixth, increase, return and the
// per-person correction.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine/messages.h"
#include "engine_access.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

// One table row: the case to compute, its label, its corrected base, the per-person fraction of
// every kind that must be present, the word texts of only the kinds listed, and message numbers
// whose texts msg(n, true) must each appear in some note line.
struct BaseCase {
  const char* name;
  CaseSetup setup;
  std::string label;
  int64_t base;  // the corrected base
  KindTexts persons;
  KindTexts words;
  std::vector<int> notes;
};

class Base : public ::testing::TestWithParam<BaseCase> {};

// One Compute per row; the persons check also fails when the result holds a kind the row leaves
// out, while notes match by substring, so a row lists only the notes it requires.
TEST_P(Base, LabelBaseAndShares) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  EXPECT_EQ(m.CaseLabel(), c.label);
  EXPECT_EQ(m.Result().base, c.base);
  ExpectPersons(m, c.persons);
  ExpectWords(m, c.words);
  for (int n : c.notes) EXPECT_TRUE(HasNote(m, msg(n, true))) << "note " << n;
}

// Fractions are per person, so a row's parts add up to its base once each is multiplied by the
// count: Minbariyya gives 3 + 2×8 + 4 + 4 = 27, ReturnAroundTheWife 4 + 21 + 7 = 32, and
// TwoSonsDaughterAndMother 1 + 2×2 + 1 = 6. Each row's name becomes its test name, so names must
// stay unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base,
    ::testing::Values(
        BaseCase{"HusbandAndTwoSistersIncrease",
                 {.sex = 1, .counts = {{zoj, 1}, {shga, 2}}},
                 ar::AwlLabel(6, 7),
                 7,
                 {{kHusband, "3/7"}, {kFullSisters, "2/7"}},
                 {},
                 {kMsgAwl}},
        BaseCase{"Minbariyya",
                 {.counts = {{zojat, 1}, {bnt, 2}, {om, 1}, {ab, 1}}},
                 ar::AwlLabel(24, 27),
                 27,
                 {{kWives, "3/27"}, {kDaughters, "8/27"}, {kMother, "4/27"}, {kFather, "4/27"}},
                 {{kFather, ar::kRemainder}},
                 {kMsgAwl}},
        BaseCase{"FatherSixthWithIncrease",
                 {.sex = 1, .counts = {{zoj, 1}, {bnt, 2}, {ab, 1}}},
                 ar::AwlLabel(12, 13),
                 13,
                 {{kHusband, "3/13"}, {kDaughters, "4/13"}, {kFather, "2/13"}},
                 {},
                 {kMsgAwl}},
        BaseCase{"HanafiGrandfatherSixthWithIncrease",
                 {.sex = 1, .counts = {{zoj, 1}, {bnt, 2}, {jd, 1}}},
                 ar::AwlLabel(12, 13),
                 13,
                 {{kHusband, "3/13"}, {kDaughters, "4/13"}, {kGrandfather, "2/13"}},
                 {},
                 {kMsgAwl}},
        BaseCase{"FatherTakesExactlyASixthLeft",
                 {.counts = {{bnt, 2}, {om, 1}, {ab, 1}}},
                 ar::kNormalLabel,
                 6,
                 {{kDaughters, "2/6"}, {kMother, "1/6"}, {kFather, "1/6"}},
                 {},
                 {}},
        BaseCase{"FatherTakesTheRemainder",
                 {.counts = {{bnt, 1}, {ab, 1}}},
                 ar::kNormalLabel,
                 2,
                 {{kDaughter, "1/2"}, {kFather, "1/2"}},
                 {{kFather, ar::kRemainder}},
                 {}},
        BaseCase{"DaughterAloneReturn",
                 {.counts = {{bnt, 1}}},
                 ar::kNormalLabel,
                 1,
                 {{kDaughter, "1/1"}},
                 {{kDaughter, ar::kHalfRadd}},
                 {kMsgRadd}},
        BaseCase{"ReturnAroundTheWife",
                 {.counts = {{zojat, 1}, {bnt, 1}, {om, 1}}},
                 ar::kNormalLabel,
                 32,
                 {{kWives, "4/32"}, {kDaughter, "21/32"}, {kMother, "7/32"}},
                 {{kWives, ar::kEighth}, {kDaughter, ar::kHalfRadd}, {kMother, ar::kSixthRadd}},
                 {kMsgRadd}},
        BaseCase{"ReturnAroundTheHusband",
                 {.sex = 1, .counts = {{zoj, 1}, {jda, 1}}},
                 ar::kNormalLabel,
                 2,
                 {{kHusband, "1/2"}, {kGrandmothers, "1/2"}},
                 {{kHusband, ar::kHalf}, {kGrandmothers, ar::kSixthRadd}},
                 {kMsgRadd}},
        BaseCase{"ReturnInProportion",
                 {.counts = {{om, 1}, {akhwaom, 2}}},
                 ar::kNormalLabel,
                 3,
                 {{kMother, "1/3"}, {kMaternalSiblings, "1/3"}},
                 {{kMother, ar::kSixthRadd}, {kMaternalSiblings, ar::kThirdRadd}},
                 {kMsgRadd}},
        BaseCase{"IncreaseAndReturnTogether",
                 {.sex = 1, .counts = {{zoj, 1}, {shga, 1}, {om, 1}}},
                 ar::AwlLabel(6, 8),
                 8,
                 {{kHusband, "3/8"}, {kFullSister, "3/8"}, {kMother, "2/8"}},
                 {},
                 {kMsgAwl}},
        BaseCase{"WifeAndDistantKindred",
                 {.counts = {{zojat, 1}, {rahm, 1}}},
                 ar::kNormalLabel,
                 4,
                 {{kWives, "1/4"}, {kDistantKindred, "3/4"}},
                 {{kDistantKindred, ar::kRemainder}},
                 {}},
        BaseCase{"TwoSonsDaughterAndMother",
                 {.counts = {{ebn, 2}, {bnt, 1}, {om, 1}}},
                 ar::kNormalLabel,
                 6,
                 {{kMother, "1/6"}, {kSons, "2/6"}, {kDaughter, "1/6"}},
                 {},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same wife-and-kindred case read through the percent and amount columns, three decimals each;
// 1250 being 25% and 3750 being 75% puts the amounts on a total of 5000.
TEST(Base, WifeAndKindredInEveryColumn) {
  const CaseModel m = Compute({.counts = {{zojat, 1}, {rahm, 1}}});
  EXPECT_EQ(Percent(m, kWives), "25.000");
  EXPECT_EQ(Amount(m, kWives), "1250.000");
  EXPECT_EQ(Percent(m, kDistantKindred), "75.000");
  EXPECT_EQ(Amount(m, kDistantKindred), "3750.000");
}

// Drives the engine's inner steps by hand through EngineTestAccess to reach a case with no present
// kind.
TEST(Base, NoPresentKindLeavesEveryFractionZero) {
  CaseModel m;
  EngineTestAccess e{m};
  // Every kind count is zeroed directly in the engine's table, not through SetCount.
  e.kindCount().fill(0);
  e.FindResult();
  // ASSERT, because the fraction checks below mean nothing if a kind is still present.
  ASSERT_EQ(e.PresentCount(), 0);
  e.StToNsb();
  EXPECT_EQ(e.CaseBase(), 0);
  // Each kind in the inclusive range must hold 0/1, a zero numerator over denominator 1, even
  // though the base itself is 0.
  for (int k = kFirstKind; k <= kLastKind; ++k) EXPECT_EQ(e.NsbTable()[k], (frec{0, 1})) << k;
}

}  // namespace
}  // namespace zalvar::testing
