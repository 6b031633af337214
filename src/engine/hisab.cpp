#include "engine/hisab.h"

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

int64_t LcmOfArray(const ValueArray& v) {
  int64_t l = 0;
  for (int i = kFirstKind; i < kColumns; ++i) {
    if (v[i] == 0) continue;
    const int64_t x = v[i] < 0 ? Neg(v[i]) : v[i];
    l = l == 0 ? x : Lcm(l, x);
  }
  return l;
}

void ToCommonBase(FracTable& f) {
  ValueArray v{};
  for (int i = 0; i < kColumns; ++i) {
    if (f[i].U == 0) f[i].D = 1;
    v[i] = f[i].U != 0 ? f[i].D : 0;
  }
  const int64_t L = LcmOfArray(v);
  if (L == 0) {
    f[0] = {0, 1};
    return;
  }
  f[0] = {L, L};
  for (int i = kFirstKind; i < kColumns; ++i) {
    if (f[i].U == 0) continue;
    f[i].U = Mul(f[i].U, L / f[i].D);
    f[i].D = L;
  }
  ReduceByGcd(L, f);
}

int64_t ReduceByGcd(int64_t a, FracTable& f) {
  ValueArray v{};
  v[0] = a;
  for (int i = kFirstKind; i < kColumns; ++i) v[i] = f[i].U;
  const int64_t g = GcdOfArray(v);
  if (g > 1)
    for (int i = 0; i < kColumns; ++i) v[i] /= g;
  if (v[0] == 0) return 0;
  f[0] = {v[0], v[0]};
  for (int i = kFirstKind; i < kColumns; ++i)
    if (v[i] != 0) f[i] = {v[i], v[0]};
  return v[0];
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
