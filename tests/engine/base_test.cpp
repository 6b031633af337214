// The common base, the father's and grandfather's sixth, increase, return and the
// per-person correction.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine/messages.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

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

TEST_P(Base, LabelBaseAndShares) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  EXPECT_EQ(m.CaseLabel(), c.label);
  EXPECT_EQ(m.CaseBase, c.base);
  ExpectPersons(m, c.persons);
  ExpectWords(m, c.words);
  for (int n : c.notes) EXPECT_TRUE(HasNote(m, msg(n, true))) << "note " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Base,
    ::testing::Values(BaseCase{"HusbandAndTwoSistersIncrease",
                               {.sex = 1, .counts = {{zoj, 1}, {shga, 2}}},
                               ar::AwlLabel(6, 7),
                               7,
                               {{8, "3/7"}, {17, "2/7"}},
                               {},
                               {16}},
                      BaseCase{"Minbariyya",
                               {.counts = {{zojat, 1}, {bnt, 2}, {om, 1}, {ab, 1}}},
                               ar::AwlLabel(24, 27),
                               27,
                               {{9, "3/27"}, {4, "8/27"}, {11, "4/27"}, {10, "4/27"}},
                               {{10, ar::kRemainder}},
                               {16}},
                      BaseCase{"FatherSixthWithIncrease",
                               {.sex = 1, .counts = {{zoj, 1}, {bnt, 2}, {ab, 1}}},
                               ar::AwlLabel(12, 13),
                               13,
                               {{8, "3/13"}, {4, "4/13"}, {10, "2/13"}},
                               {},
                               {16}},
                      BaseCase{"HanafiGrandfatherSixthWithIncrease",
                               {.sex = 1, .counts = {{zoj, 1}, {bnt, 2}, {jd, 1}}},
                               ar::AwlLabel(12, 13),
                               13,
                               {{8, "3/13"}, {4, "4/13"}, {12, "2/13"}},
                               {},
                               {16}},
                      BaseCase{"FatherTakesExactlyASixthLeft",
                               {.counts = {{bnt, 2}, {om, 1}, {ab, 1}}},
                               ar::kNormalLabel,
                               6,
                               {{4, "2/6"}, {11, "1/6"}, {10, "1/6"}},
                               {},
                               {}},
                      BaseCase{"FatherTakesTheRemainder",
                               {.counts = {{bnt, 1}, {ab, 1}}},
                               ar::kNormalLabel,
                               2,
                               {{3, "1/2"}, {10, "1/2"}},
                               {{10, ar::kRemainder}},
                               {}},
                      BaseCase{"DaughterAloneReturn",
                               {.counts = {{bnt, 1}}},
                               ar::kNormalLabel,
                               1,
                               {{3, "1/1"}},
                               {{3, ar::kHalfRadd}},
                               {18}},
                      BaseCase{"ReturnAroundTheWife",
                               {.counts = {{zojat, 1}, {bnt, 1}, {om, 1}}},
                               ar::kNormalLabel,
                               32,
                               {{9, "4/32"}, {3, "21/32"}, {11, "7/32"}},
                               {{9, ar::kEighth}, {3, ar::kHalfRadd}, {11, ar::kSixthRadd}},
                               {18}},
                      BaseCase{"ReturnAroundTheHusband",
                               {.sex = 1, .counts = {{zoj, 1}, {jda, 1}}},
                               ar::kNormalLabel,
                               2,
                               {{8, "1/2"}, {13, "1/2"}},
                               {{8, ar::kHalf}, {13, ar::kSixthRadd}},
                               {18}},
                      BaseCase{"ReturnInProportion",
                               {.counts = {{om, 1}, {akhwaom, 2}}},
                               ar::kNormalLabel,
                               3,
                               {{11, "1/3"}, {23, "1/3"}},
                               {{11, ar::kSixthRadd}, {23, ar::kThirdRadd}},
                               {18}},
                      BaseCase{"IncreaseAndReturnTogether",
                               {.sex = 1, .counts = {{zoj, 1}, {shga, 1}, {om, 1}}},
                               ar::AwlLabel(6, 8),
                               8,
                               {{8, "3/8"}, {16, "3/8"}, {11, "2/8"}},
                               {},
                               {16}},
                      BaseCase{"WifeAndDistantKindred",
                               {.counts = {{zojat, 1}, {rahm, 1}}},
                               ar::kNormalLabel,
                               4,
                               {{9, "1/4"}, {33, "3/4"}},
                               {{33, ar::kRemainder}},
                               {}},
                      BaseCase{"TwoSonsDaughterAndMother",
                               {.counts = {{ebn, 2}, {bnt, 1}, {om, 1}}},
                               ar::kNormalLabel,
                               6,
                               {{11, "1/6"}, {2, "2/6"}, {3, "1/6"}},
                               {},
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Base, WifeAndKindredInEveryColumn) {
  const CaseModel m = Compute({.counts = {{zojat, 1}, {rahm, 1}}});
  EXPECT_EQ(m.kindResults[9].percent, "25.000");
  EXPECT_EQ(m.kindResults[9].amount, "1250.000");
  EXPECT_EQ(m.kindResults[33].percent, "75.000");
  EXPECT_EQ(m.kindResults[33].amount, "3750.000");
}

TEST(Base, NoPresentKindLeavesEveryFractionZero) {
  CaseModel m;
  m.kindCount.fill(0);
  m.FindResult();
  ASSERT_EQ(m.PresentCount, 0);
  m.StToNsb();
  EXPECT_EQ(m.CaseBase, 0);
  for (int k = kFirstKind; k <= kLastKind; ++k) EXPECT_EQ(m.NsbTable[k], (frec{0, 1})) << k;
}

}  // namespace
}  // namespace zalvar::testing
