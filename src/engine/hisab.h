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

// A set of kind columns (bit k for column k) that may hold a non-zero fraction; the
// helpers below leave every other column alone, which is what they would do with its
// 0/1 anyway, without visiting all 37 columns.
using KindColumns = uint64_t;
inline constexpr KindColumns kAllKindColumns = ((uint64_t{1} << kColumns) - 1) & ~uint64_t{3};

// Greatest common divisor of the non-zero values; 1 when there is none, when the
// base v[0] is not positive, or when a value is negative.
int64_t GcdOfArray(const ValueArray& v);

// Puts every non-zero fraction on one common denominator and reduces them together;
// returns that denominator, 0 when every fraction is 0. Columns outside `kinds` must
// hold 0/1.
int64_t ToCommonBase(FracTable& f, KindColumns kinds = kAllKindColumns);

// Divides the base `a` and every non-zero numerator by their greatest common divisor;
// every non-zero entry ends on the new base, which is returned. Columns outside
// `kinds` must hold 0.
int64_t ReduceByGcd(int64_t a, FracTable& f, KindColumns kinds = kAllKindColumns);

// Reduces a single fraction to lowest terms with a positive denominator.
frec Reduced(frec f);

}  // namespace zalvar
