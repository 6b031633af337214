#include "engine/hisab.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/case_model.h"
#include "engine/checked.h"

namespace zalvar {
namespace {

TEST(Hisab, GcdOverTheTable) {
  ValueArray v{};
  v[0] = 24;
  v[2] = 6;
  v[5] = 9;
  EXPECT_EQ(GcdOfArray(v), 3);
  ValueArray none{};
  EXPECT_EQ(GcdOfArray(none), 1);
}

// The common base is the least common multiple of the non-zero fractions' denominators:
// entry 0 (the old base), zero fractions and negative denominators must not change it.
struct CommonBaseCase {
  const char* name;
  std::vector<std::pair<int, frec>> fractions;  // kind column, fraction
  int64_t base;                                 // the common base returned
  std::vector<std::pair<int, frec>> after;      // kind column, fraction on that base
};

class HisabCommonBase : public ::testing::TestWithParam<CommonBaseCase> {};

TEST_P(HisabCommonBase, LeastCommonMultipleOfTheDenominators) {
  const auto& c = GetParam();
  FracTable f{};
  f[0] = {24, 24};
  for (const auto& [k, x] : c.fractions) f[k] = x;
  EXPECT_EQ(ToCommonBase(f), c.base);
  for (const auto& [k, x] : c.after) EXPECT_EQ(f[k], x) << k;
  const frec base = c.base == 0 ? frec{0, 1} : frec{c.base, c.base};
  EXPECT_EQ(f[0], base);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, HisabCommonBase,
    ::testing::Values(
        CommonBaseCase{"OldBaseIsNoDenominator",
                       {{kSons, {1, 6}}, {kWives, {1, 9}}},
                       18,
                       {{kSons, {3, 18}}, {kWives, {2, 18}}}},
        CommonBaseCase{"ZeroFractionsAddNoDenominator",
                       {{kSons, {1, 4}}, {kFather, {0, 7}}, {kMother, {1, 2}}},
                       4,
                       {{kSons, {1, 4}}, {kFather, {0, 1}}, {kMother, {2, 4}}}},
        CommonBaseCase{"NegativeDenominator", {{kSons, {1, -3}}, {kMother, {1, 2}}}, 6, {}},
        CommonBaseCase{"NothingButZeros", {{kSons, {0, 5}}}, 0, {{kSons, {0, 1}}}},
        CommonBaseCase{"NoFractions", {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Hisab, OverflowIsAnErrorNotAWrongFraction) {
  FracTable f{};
  // Pairwise coprime denominators whose product passes 2^63.
  const int64_t primes[] = {1000003, 1000033, 1000037, 1000039};
  for (int i = 0; i < 4; ++i) f[2 + i] = {1, primes[i]};
  EXPECT_THROW(ToCommonBase(f), TooLargeError);
}

// The helpers told which columns hold fractions give what they give over all 37
// columns, and leave the other columns exactly as they were.
struct ColumnsCase {
  const char* name;
  std::vector<std::pair<int, frec>> fractions;  // kind column, fraction
  int64_t base;                                 // for ReduceByGcd
};

class HisabColumns : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(HisabColumns, SameAsOverAllColumns) {
  const auto& c = GetParam();
  FracTable all{};
  uint64_t kinds = 0;
  for (const auto& [k, f] : c.fractions) {
    all[k] = f;
    kinds |= uint64_t{1} << k;
  }
  // A column outside the set that a helper must not visit: its 0/1 would survive a
  // visit too, so mark it with a value no helper would write.
  const int untouched = kManumitter;
  ASSERT_FALSE(kinds >> untouched & 1);
  FracTable some = all;
  some[untouched] = {0, 7};
  all[untouched] = {0, 1};

  FracTable reducedAll = all, reducedSome = some;
  EXPECT_EQ(ReduceByGcd(c.base, reducedSome, kinds), ReduceByGcd(c.base, reducedAll));
  EXPECT_EQ(reducedSome[untouched], (frec{0, 7}));
  reducedSome[untouched] = {0, 1};
  EXPECT_EQ(reducedSome, reducedAll);

  ToCommonBase(all);
  ToCommonBase(some, kinds);
  EXPECT_EQ(some[untouched], (frec{0, 7}));
  some[untouched] = {0, 1};
  EXPECT_EQ(some, all);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, HisabColumns,
    ::testing::Values(
        ColumnsCase{
            "SpouseAndDaughters", {{kDaughters, {2, 3}}, {kWives, {1, 8}}, {kSons, {0, 5}}}, 24},
        ColumnsCase{"CommonFactorOfTheBase",
                    {{kHusband, {6, 12}}, {kMother, {4, 12}}, {kMaternalSiblings, {2, 12}}},
                    12},
        ColumnsCase{
            "NegativeRemainderIsNotReduced", {{kFather, {-2, 6}}, {kGrandmothers, {4, 6}}}, 6},
        ColumnsCase{"ZeroBase", {{kSons, {3, 4}}}, 0},
        ColumnsCase{
            "LastColumns",
            {{kSonsSonsDaughter, {1, 6}}, {kSonsSonsDaughters, {2, 9}}, {kTreasury, {1, 2}}},
            18}),
    [](const ::testing::TestParamInfo<ColumnsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zalvar
