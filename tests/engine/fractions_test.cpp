// Share words to fractions, the common base and remainder, the per-person step and
// the amounts of the estate.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine/vocabulary.h"
#include "engine_access.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

// Checks the engine's fraction arithmetic: the common base and remainder of a share table, the
// parsing of share words into fractions, per-person fractions, and the text of a share of the
// estate. CommonBase writes fractions straight into the engine's table through EngineTestAccess
// and calls ToHedWaratha. ParseWord calls ParseHosa on its own. Amount runs a whole case and
// compares both the result and the table row. AmountText calls FormatAmount on a raw U/D.
struct Share {
  int kind;
  frec f;
};

struct CommonBaseCase {
  const char* name;
  std::vector<Share> shares;
  int64_t base;
  // Remainder on the common base; it is negative when the shares exceed the estate.
  frec baky;
  std::vector<Share> onBase;  // the fractions on the common base
};

class CommonBase : public ::testing::TestWithParam<CommonBaseCase> {};

TEST_P(CommonBase, BaseAndRemainder) {
  const auto& c = GetParam();
  CaseModel m;
  EngineTestAccess e{m};
  // Every kind starts at 0/1 and none is present, so only the listed shares take part.
  e.NsbTable().fill({0, 1});
  e.PresentKinds() = {};
  for (const auto& s : c.shares) {
    e.NsbTable()[s.kind] = s.f;
    e.PresentKinds().Add(s.kind);
  }
  e.ToHedWaratha();
  EXPECT_EQ(e.CaseBase(), c.base);
  EXPECT_EQ(e.BakyFrac(), c.baky);
  for (const auto& s : c.onBase) EXPECT_EQ(e.NsbTable()[s.kind], s.f) << "kind " << s.kind;
}

// HalfThird turns 1/2 and 1/3 into 3/6 and 2/6, leaving 1/6. HusbandAndTwoSisters gives 3/6 + 4/6,
// so the remainder is -1/6. With only zero shares the base is 1 and the remainder is the whole
// 1/1. In ReducedTogetherNotOneByOne, 3/12 and 4/12 stay on 12 and leave 5/12.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommonBase,
    ::testing::Values(
        CommonBaseCase{"HalfThirdSixth",
                       {{kHusband, {1, 2}}, {kMother, {1, 3}}, {kMaternalSibling, {1, 6}}},
                       6,
                       {0, 6},
                       {{kHusband, {3, 6}}, {kMother, {2, 6}}, {kMaternalSibling, {1, 6}}}},
        CommonBaseCase{"HalfThird", {{kHusband, {1, 2}}, {kMother, {1, 3}}}, 6, {1, 6}, {}},
        CommonBaseCase{"HusbandAndTwoSisters",
                       {{kHusband, {1, 2}}, {kFullSisters, {2, 3}}},
                       6,
                       {-1, 6},
                       {{kHusband, {3, 6}}, {kFullSisters, {4, 6}}}},
        CommonBaseCase{"AllZero", {{kSons, {0, 1}}, {kDaughter, {0, 1}}}, 1, {1, 1}, {}},
        CommonBaseCase{"ReducedTogetherNotOneByOne",
                       {{kHusband, {3, 12}}, {kMother, {4, 12}}},
                       12,
                       {5, 12},
                       {{kHusband, {3, 12}}, {kMother, {4, 12}}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParseCase {
  const char* name;
  std::string text;
  bool known;
  frec f;
};

class ParseWord : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseWord, Fraction) {
  // A value no parse produces, so a known word that left f untouched fails the comparison.
  frec f{-7, -7};
  EXPECT_EQ(ParseHosa(GetParam().text, f), GetParam().known);
  if (GetParam().known) {
    EXPECT_EQ(f, GetParam().f);
  }
}

// Remainder and Partners parse to 0/1 and the whole estate to 1/1; return words give the fraction
// without the return, and a plain word followed by a space is unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseWord,
    ::testing::Values(ParseCase{"SixthWithExplanation", ar::kSixth + "/ثلث الباقي", true, {1, 6}},
                      ParseCase{"HalfAndReturn", ar::kHalfRadd, true, {1, 2}},
                      ParseCase{"TwoThirdsAndReturn", ar::kTwoThirdsRadd, true, {2, 3}},
                      ParseCase{"SixthAndResidue", "سدس_وتعصيب ", true, {1, 6}},
                      ParseCase{"RemainderIsZeroHere", ar::kRemainder, true, {0, 1}},
                      ParseCase{"Partners", ar::kPartners, true, {0, 1}},
                      ParseCase{"WholeEstate", ar::kAll, true, {1, 1}},
                      ParseCase{"NotAWord", "0", false, {}},
                      ParseCase{"WordMustMatchWhole", ar::kHalf + " ", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The wives' 1/8 over four is 1/32 each; the son's 7/8 is 28/32, which puts the base at 32.
TEST(Fractions, FourWivesShareAnEighthPerPerson) {
  const CaseModel m = Compute({.counts = {{zojat, 4}, {ebn, 1}}});
  ExpectPersons(m, {{kWives, "1/32"}, {kSons, "28/32"}});
  EXPECT_EQ(m.Result().base, 32);
}

// One kind's per-person fraction of a calculated case as an amount of the estate:
// the text the result and the table show.
struct AmountCase {
  const char* name;
  CaseSetup setup;
  int kind;
  frec share;  // the kind's per-person fraction
  // Estate as text; ArabicIndicDigits shows that Arabic-Indic digits are read as the same number.
  const char* estate;
  int decimals;
  const char* shown;
};

class Amount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(Amount, Shown) {
  const auto& c = GetParam();
  CaseModel m;
  // Estate text and decimals are set before Load and FindTrk, which produce the amounts.
  m.SetEstateText(c.estate);
  m.SetDecimals(c.decimals);
  Load(m, c.setup);
  m.FindTrk();
  const KindShare* k = m.Result().Find(c.kind);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->person, c.share);
  EXPECT_EQ(k->amount, c.shown);
  // The person's row of the table shows the same amount.
  bool shownInTable = false;
  // Rows whose first cell is empty or starts with '-' are skipped; any other row holding the
  // amount in column 7 passes.
  for (const ResRow& row : m.Table())
    shownInTable = shownInTable || (!row[0].empty() && row[0][0] != '-' && row[7] == c.shown);
  EXPECT_TRUE(shownInTable);
}

const CaseSetup kFatherAndMother{.counts = {{ab, 1}, {om, 1}}};

// 5000/3 gives 1666.667 at three decimals. The father's 2/3 of 5000 with no decimals gives 3333.
// LargestEstate uses 2147483647, 2^31 - 1, taken whole at two decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, Amount,
    ::testing::Values(
        AmountCase{"ThirdOf5000", kFatherAndMother, kMother, {1, 3}, "5000", 3, "1666.667"},
        AmountCase{"EighthOf100",
                   {.counts = {{zojat, 1}, {ebn, 1}}},
                   kWives,
                   {1, 8},
                   "100",
                   3,
                   "12.500"},
        AmountCase{"ThreeEighthsOf100",
                   {.sex = 1, .counts = {{zoj, 1}, {ebn, 2}}},
                   kSons,
                   {3, 8},
                   "100",
                   3,
                   "37.500"},
        AmountCase{"NoDecimals", kFatherAndMother, kFather, {2, 3}, "5000", 0, "3333"},
        // Half of 12500.75 is 6250.375.
        AmountCase{"DecimalEstate",
                   {.sex = 1, .counts = {{zoj, 1}, {ab, 1}}},
                   kHusband,
                   {1, 2},
                   "12500.75",
                   3,
                   "6250.375"},
        AmountCase{"ArabicIndicDigits",
                   {.sex = 1, .counts = {{zoj, 1}, {ebn, 1}}},
                   kHusband,
                   {1, 4},
                   "١٠٠",
                   3,
                   "25.000"},
        AmountCase{"LargestEstate",
                   {.counts = {{ebn, 1}}},
                   kSons,
                   {1, 1},
                   "2147483647",
                   2,
                   "2147483647.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text of U/D of an estate: half away from zero, the carry running over the
// nines into the whole part, at most `precision` significant digits, no sign on a
// text that rounds to zero.
struct AmountTextCase {
  const char* name;
  int64_t U, D, estate;
  int decimals, precision;
  const char* expected;
};

class AmountText : public ::testing::TestWithParam<AmountTextCase> {};

TEST_P(AmountText, IsRoundedFromTheExactValue) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatAmount(c.U, c.D, c.estate, c.decimals, c.precision), c.expected);
}

// 9999995/10000000 is 0.9999995, and rounding at six decimals carries to 1.000000. 99.96 at one
// decimal becomes 100.0. -1/10000 at three decimals loses its sign as 0.000. 1/3 of 1000000 keeps
// seven significant digits, 333333.3, padded to 333333.300. 1/3000 keeps two, 0.00033, padded to
// 0.000330. A zero D gives "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountText,
    ::testing::Values(AmountTextCase{"TwoThirds", 2, 3, 1, 3, 12, "0.667"},
                      AmountTextCase{"CarryIntoTheWholePart", 9999995, 10000000, 1, 6, 12,
                                     "1.000000"},
                      AmountTextCase{"CarryAddsAWholeDigit", 9996, 100, 1, 1, 12, "100.0"},
                      AmountTextCase{"NegativeThird", -1, 3, 1, 3, 12, "-0.333"},
                      AmountTextCase{"NegativeRoundedToZero", -1, 10000, 1, 3, 12, "0.000"},
                      AmountTextCase{"HalfAwayFromZero", 5, 2, 1, 0, 12, "3"},
                      AmountTextCase{"NegativeHalfAwayFromZero", -5, 2, 1, 0, 12, "-3"},
                      AmountTextCase{"PrecisionCutsTheDecimals", 1, 3, 1000000, 3, 7,
                                     "333333.300"},
                      AmountTextCase{"LeadingZerosAreNotSignificant", 1, 3000, 1, 6, 2,
                                     "0.000330"},
                      AmountTextCase{"NoDenominator", 1, 0, 100, 3, 12, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zalvar::testing
