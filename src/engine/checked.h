// Exact integer arithmetic for fractions: every operation either gives the exact
// result or throws TooLargeError. A wrong fraction is a wrong inheritance, so an
// overflow must never wrap around silently.
#pragma once

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace zalvar {

class TooLargeError : public std::runtime_error {
 public:
  TooLargeError() : std::runtime_error("the case is too large to compute exactly") {}
};

inline int64_t Mul(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw TooLargeError();
  return r;
}

inline int64_t Add(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw TooLargeError();
  return r;
}

inline int64_t Sub(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) throw TooLargeError();
  return r;
}

// -a; the smallest int64 has no positive counterpart.
inline int64_t Neg(int64_t a) { return Sub(0, a); }

// The products of amounts, which need more than 64 bits before they are divided.
inline unsigned __int128 MulWide(unsigned __int128 a, unsigned __int128 b) {
  unsigned __int128 r;
  if (__builtin_mul_overflow(a, b, &r)) throw TooLargeError();
  return r;
}

// Binary greatest common divisor: shifts instead of divisions.
inline int64_t Gcd(int64_t a, int64_t b) {
  uint64_t x = a < 0 ? -static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  uint64_t y = b < 0 ? -static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  if (x == 0) return static_cast<int64_t>(y);
  if (y == 0) return static_cast<int64_t>(x);
  const int shift = std::countr_zero(x | y);
  x >>= std::countr_zero(x);
  do {
    y >>= std::countr_zero(y);
    if (x > y) std::swap(x, y);
    y -= x;
  } while (y != 0);
  return static_cast<int64_t>(x << shift);
}

// Least common multiple of two positive numbers; 0 when either is 0.
inline int64_t Lcm(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return 0;
  return Mul(a / Gcd(a, b), b);
}

}  // namespace zalvar
