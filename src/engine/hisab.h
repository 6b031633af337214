// Exact fractions and the integer helpers of the engine: greatest common divisor
// and least common multiple over the fraction table, bringing every share to one
// common base and reducing it.
#pragma once

#include <array>
#include <cstdint>

#include "engine/catalogue.h"

namespace zalvar {

// A fraction U/D. A zero fraction is stored as 0/1 once any helper below has run.
struct frec {
  int64_t U = 0;
  int64_t D = 1;
  friend bool operator==(const frec&, const frec&) = default;
};

// Indexed by kind column: entry 0 holds the case base as base/base, entry 1 is
// never used, entries 2..36 belong to the heir kinds.
using FracTable = std::array<frec, kColumns>;
using ValueArray = std::array<int64_t, kColumns>;

// Greatest common divisor of the non-zero values; 1 when there is none, when the
// base v[0] is not positive, or when a value is negative.
int64_t GcdOfArray(const ValueArray& v);

// Least common multiple of the non-zero values at 2..36; 0 when all are 0.
int64_t LcmOfArray(const ValueArray& v);

// Puts every non-zero fraction on one common denominator and reduces them together.
void ToCommonBase(FracTable& f);

// Divides the base `a` and every non-zero numerator by their greatest common divisor;
// every non-zero entry ends on the new base, which is returned.
int64_t ReduceByGcd(int64_t a, FracTable& f);

// Reduces a single fraction to lowest terms with a positive denominator.
frec Reduced(frec f);

}  // namespace zalvar
