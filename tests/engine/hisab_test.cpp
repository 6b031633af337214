#include "engine/hisab.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/case_model.h"
#include "engine/checked.h"

namespace zalvar {
namespace {

TEST(Hisab, GcdAndLcmOverTheTable) {
  ValueArray v{};
  v[0] = 24;
  v[2] = 6;
  v[5] = 9;
  EXPECT_EQ(GcdOfArray(v), 3);
  EXPECT_EQ(LcmOfArray(v), 18);  // index 0 is the base, not a denominator
  ValueArray none{};
  EXPECT_EQ(LcmOfArray(none), 0);
  EXPECT_EQ(GcdOfArray(none), 1);
}

TEST(Hisab, OverflowIsAnErrorNotAWrongFraction) {
  ValueArray v{};
  // Pairwise coprime denominators whose product passes 2^63.
  const int64_t primes[] = {1000003, 1000033, 1000037, 1000039};
  for (int i = 0; i < 4; ++i) v[2 + i] = primes[i];
  EXPECT_THROW(LcmOfArray(v), TooLargeError);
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

  ValueArray v{};
  for (const auto& [k, f] : c.fractions) v[k] = f.D;
  v[untouched] = 11;
  const int64_t lcmSome = LcmOfArray(v, kinds);
  v[untouched] = 0;
  EXPECT_EQ(lcmSome, LcmOfArray(v));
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
