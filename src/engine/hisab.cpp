#include "engine/hisab.h"

#include <bit>

#include "engine/checked.h"

namespace zalvar {

int64_t GcdOfArray(const ValueArray& v) {
  if (v[0] <= 0) return 1;
  int64_t g = 0;
  for (int i = 0; i < kColumns; ++i) {
    if (v[i] == 0) continue;
    if (v[i] < 0) return 1;
    g = Gcd(g, v[i]);
  }
  return g >= 1 ? g : 1;
}

namespace {
// Calls fn(k) for every column k of `kinds`, in increasing order.
template <typename Fn>
void ForEachColumn(KindColumns kinds, Fn fn) {
  for (; kinds != 0; kinds &= kinds - 1) fn(std::countr_zero(kinds));
}
}  // namespace

int64_t LcmOfArray(const ValueArray& v, KindColumns kinds) {
  int64_t l = 0;
  ForEachColumn(kinds & kAllKindColumns, [&](int i) {
    if (v[i] == 0) return;
    const int64_t x = v[i] < 0 ? Neg(v[i]) : v[i];
    l = l == 0 ? x : Lcm(l, x);
  });
  return l;
}

void ToCommonBase(FracTable& f, KindColumns kinds) {
  kinds &= kAllKindColumns;
  ValueArray v{};
  for (int i : {0, 1})
    if (f[i].U == 0) f[i].D = 1;
  ForEachColumn(kinds, [&](int i) {
    if (f[i].U == 0) f[i].D = 1;
    v[i] = f[i].U != 0 ? f[i].D : 0;
  });
  const int64_t L = LcmOfArray(v, kinds);
  if (L == 0) {
    f[0] = {0, 1};
    return;
  }
  f[0] = {L, L};
  ForEachColumn(kinds, [&](int i) {
    if (f[i].U == 0) return;
    f[i].U = Mul(f[i].U, L / f[i].D);
    f[i].D = L;
  });
  ReduceByGcd(L, f, kinds);
}

int64_t ReduceByGcd(int64_t a, FracTable& f, KindColumns kinds) {
  kinds &= kAllKindColumns;
  // The greatest common divisor of the base and the non-zero numerators; 1 when the
  // base is not positive or a numerator is negative.
  int64_t g = 1;
  if (a > 0) {
    g = a;
    ForEachColumn(kinds, [&](int i) {
      if (f[i].U == 0 || g == 0) return;
      if (f[i].U < 0) {
        g = 0;  // no reduction
        return;
      }
      g = Gcd(g, f[i].U);
    });
    if (g < 1) g = 1;
  }
  const int64_t base = g > 1 ? a / g : a;
  if (base == 0) return 0;
  f[0] = {base, base};
  ForEachColumn(kinds, [&](int i) {
    if (f[i].U != 0) f[i] = {g > 1 ? f[i].U / g : f[i].U, base};
  });
  return base;
}

frec Reduced(frec f) {
  if (f.U == 0) return {0, 1};
  if (f.D < 0) {
    f.U = Neg(f.U);
    f.D = Neg(f.D);
  }
  const int64_t g = Gcd(f.U, f.D);
  return {f.U / g, f.D / g};
}

}  // namespace zalvar
