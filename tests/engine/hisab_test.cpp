#include "engine/hisab.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zalvar
