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

// The greatest common divisor of the base `a` and the non-zero numerators of `kinds`;
// 1 when the base is not positive or a numerator is negative. Once it is 1 the rest
// cannot change it, so the search stops there.
int64_t CommonDivisor(int64_t a, const FracTable& f, KindColumns kinds) {
  if (a <= 0) return 1;
  int64_t g = a;
  for (; kinds != 0 && g > 1; kinds &= kinds - 1) {
    const int64_t u = f[std::countr_zero(kinds)].U;
    if (u == 0) continue;
    g = u < 0 ? 1 : Gcd(g, u);
  }
  return g;
}

// Divides the base `a` and the non-zero numerators of `kinds` by their common divisor
// g; every non-zero entry ends on the new base, which is returned (0 for a base 0).
int64_t DivideBy(int64_t g, int64_t a, FracTable& f, KindColumns kinds) {
  const int64_t base = g > 1 ? a / g : a;
  if (base == 0) return 0;
  f[0] = {base, base};
  ForEachColumn(kinds, [&](int i) {
    if (f[i].U != 0) f[i] = {g > 1 ? f[i].U / g : f[i].U, base};
  });
  return base;
}
}  // namespace

int64_t ToCommonBase(FracTable& f, KindColumns kinds) {
  kinds &= kAllKindColumns;
  for (int i : {0, 1})
    if (f[i].U == 0) f[i].D = 1;
  // The least common multiple of the denominators of the non-zero fractions.
  int64_t L = 0;
  ForEachColumn(kinds, [&](int i) {
    if (f[i].U == 0) {
      f[i].D = 1;
      return;
    }
    if (f[i].D == 0) return;
    const int64_t d = f[i].D < 0 ? Neg(f[i].D) : f[i].D;
    // Denominators mostly repeat or divide one another: no least common multiple then.
    if (L == 0)
      L = d;
    else if (L % d != 0)
      L = Lcm(L, d);
  });
  if (L == 0) {
    f[0] = {0, 1};
    return 0;
  }
  f[0] = {L, L};
  ForEachColumn(kinds, [&](int i) {
    if (f[i].U == 0) return;
    // A fraction already on L keeps its numerator (times 1 cannot overflow).
    if (f[i].D != L) f[i].U = Mul(f[i].U, L / f[i].D);
    f[i].D = L;
  });
  // Usually the shares are already in lowest terms on L, where they stand.
  const int64_t g = CommonDivisor(L, f, kinds);
  return g == 1 ? L : DivideBy(g, L, f, kinds);
}

int64_t ReduceByGcd(int64_t a, FracTable& f, KindColumns kinds) {
  kinds &= kAllKindColumns;
  return DivideBy(CommonDivisor(a, f, kinds), a, f, kinds);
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
