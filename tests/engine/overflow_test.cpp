// Arithmetic at the edges of 64 bits: a step that cannot hold its exact result
// refuses the case as too large instead of going on with a wrapped-around number,
// and a value that does fit is computed exactly however it is signed.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/case_model.h"
#include "engine/checked.h"
#include "engine_access.h"

namespace zalvar {
namespace {

// A case with just these heirs, for calling one step of the calculation directly.
CaseModel WithHeirs(std::initializer_list<std::pair<int, int>> heirs) {
  CaseModel m;
  std::array<int, kInputCount + 1> counts{};
  counts[moslem] = 1;
  for (auto [input, count] : heirs) counts[input] = count;
  m.LoadCase(counts, false);
  return m;
}

// The grandfather's step that divides a remainder among the siblings.
void ToAkhwa(CaseModel m, frec remainder) {
  EngineTestAccess{m}.ToAkhwa(remainder);
}

struct TooLargeStep {
  const char* name;
  std::function<void()> run;
};

class TooLarge : public ::testing::TestWithParam<TooLargeStep> {};

TEST_P(TooLarge, IsRefusedNotWrapped) {
  EXPECT_THROW(GetParam().run(), TooLargeError);
}

// A remainder whose numerator is past half the int64 range: doubling it for the
// male's double share does not fit.
constexpr frec kHugeRemainder{INT64_MAX / 2 + 1, 3};

INSTANTIATE_TEST_SUITE_P(
    Steps, TooLarge,
    ::testing::Values(
        TooLargeStep{"FullSisterHalfOfTheRemainder",
                     [] { ToAkhwa(WithHeirs({{shg, 1}}), kHugeRemainder); }},
        TooLargeStep{"PaternalBrotherDoubleShare",
                     [] { ToAkhwa(WithHeirs({{akhab, 1}}), kHugeRemainder); }},
        TooLargeStep{"SmallestDenominatorMadePositive", [] { Reduced({1, INT64_MIN}); }},
        TooLargeStep{"SmallestDenominatorInACommonMultiple",
                     [] {
                       FracTable f{};
                       f[kFirstKind] = {1, INT64_MIN};
                       ToCommonBase(f);
                     }},
        TooLargeStep{"LargestEstateWithEighteenDecimals",
                     [] {
                       const Estate e = ReadEstate("999999.999999999999999999").value;
                       FormatAmount(INT64_MAX - 1, INT64_MAX, e, 18, 30);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

struct AmountCase {
  const char* name;
  int64_t U, D, estate;
  const char* expected;
};

class AmountOfAnInt64Estate : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountOfAnInt64Estate, IsExact) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatAmount(c.U, c.D, c.estate, 0, 30), c.expected);
}

// The estate's sign does not count; the smallest int64 is 2^63 in size.
INSTANTIATE_TEST_SUITE_P(
    Estates, AmountOfAnInt64Estate,
    ::testing::Values(AmountCase{"HalfOfTheSmallest", 1, 2, INT64_MIN, "4611686018427387904"},
                      AmountCase{"AllOfTheSmallest", 1, 1, INT64_MIN, "9223372036854775808"},
                      AmountCase{"NegativeShareOfTheSmallest", -1, 1, INT64_MIN,
                                 "-9223372036854775808"},
                      AmountCase{"ThirdOfTheLargest", 1, 3, INT64_MAX, "3074457345618258602"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zalvar
