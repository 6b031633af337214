// Turning exact fractions into amounts of the estate: decimal texts rounded from
// the exact rational value, never through binary floating point.
#include <limits>

#include "engine/case_model.h"

namespace zalvar {

namespace {
using i128 = __int128;

std::string ToDecimal(i128 v) {
  if (v >= 0 && v <= INT64_MAX) return std::to_string((int64_t)v);
  if (v == 0) return "0";
  std::string s;
  bool neg = v < 0;
  if (neg) v = -v;
  while (v > 0) {
    s.insert(s.begin(), char('0' + int(v % 10)));
    v /= 10;
  }
  return neg ? "-" + s : s;
}

i128 Pow10(int n) {
  i128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// q/d rounded to `k` decimals, half away from zero, as an integer count of 10^-k.
i128 RoundScaled(i128 q, i128 d, int k) {
  const i128 scaled = q * Pow10(k);
  i128 n = scaled / d, r = scaled % d;
  if (2 * r >= d) ++n;
  return n;
}
}  // namespace

std::string FormatAmount(int64_t U, int64_t D, int64_t E, int decimals, int precision) {
  if (D == 0) return "0";
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  if (precision < 1) precision = 1;
  bool neg = (U < 0) != (D < 0) && U != 0;
  i128 q = i128(U < 0 ? -U : U) * E;
  i128 d = D < 0 ? -D : D;
  // Significant digits: the integer part's digits count first.
  const i128 whole = q / d;
  int intDigits = whole == 0 ? 0 : (int)ToDecimal(whole).size();
  int keep = decimals;
  if (intDigits > 0) {
    keep = std::min(decimals, std::max(0, precision - intDigits));
  } else if (q != 0) {
    int zeros = 0;  // zeros after the point before the first significant digit
    for (i128 t = q * 10; t < d && zeros < 40; t *= 10) ++zeros;
    keep = std::min(decimals, zeros + precision);
  }
  i128 n = RoundScaled(q, d, keep) * Pow10(decimals - keep);
  std::string digits = ToDecimal(n);
  if (decimals > 0) {
    if ((int)digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ".");
  }
  return neg && n != 0 ? "-" + digits : digits;
}

int64_t CaseModel::EstateValue() const {
  if (EstateText.empty()) return 1;
  int64_t v = 0;
  for (char ch : EstateText) {
    if (ch < '0' || ch > '9') throw ConversionError("'" + EstateText + "' is not a valid integer value");
    v = v * 10 + (ch - '0');
    if (v > std::numeric_limits<int32_t>::max())
      throw ConversionError("'" + EstateText + "' is not a valid integer value");
  }
  return v;
}

void CaseModel::NumBtnClickN() {
  const int64_t E = EstateValue();
  for (int k : PresentKinds.Members()) {
    const frec f = NsbTable[k];
    if (f.D == 0) continue;
    ResultTd1[0][k] = FormatAmount(f.U, f.D, E, DecimalDigits, DisplayPrecision);
    // The stored amount is the exact value rounded half to even.
    const i128 q = i128(f.U) * E;
    i128 n = q / f.D, r = q % f.D;
    if (r < 0) {
      r = -r;
    }
    if (2 * r > f.D || (2 * r == f.D && (n & 1))) n += (q < 0 ? -1 : 1);
    NsbTable[k] = E != 0 ? frec{(int64_t)n, E} : frec{0, 1};
  }
  ResultTd1[0][0] = std::to_string(E);
}

}  // namespace zalvar
