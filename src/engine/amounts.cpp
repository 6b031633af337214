// Turning exact fractions into amounts of the estate: decimal texts rounded from
// the exact rational value, never through binary floating point.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/append_int.h"
#include "engine/case_model.h"
#include "engine/checked.h"

namespace zalvar {

namespace {
using i128 = __int128;
using u128 = unsigned __int128;

// Whether v fits in 64 bits: the divisions below then need no 128-bit routine.
bool Fits64(u128 v) { return v <= UINT64_MAX; }

// The decimal digits of v > 0, written backwards from the end of buf.
std::string_view ToDecimal(u128 v, std::array<char, 40>& buf) {
  char* const end = buf.data() + buf.size();
  char* p = end;
  while (v > 0) {
    if (Fits64(v)) {
      for (uint64_t w = static_cast<uint64_t>(v); w > 0; w /= 10) *--p = char('0' + int(w % 10));
      break;
    }
    *--p = char('0' + int(v % 10));
    v /= 10;
  }
  return std::string_view(p, static_cast<size_t>(end - p));
}

u128 Pow10(int n) {
  u128 p = 1;
  while (n-- > 0) p = MulWide(p, 10);
  return p;
}

// The exact amount q/d, q and d positive, as whole part and the remainder, with
// the digits after the point produced one at a time: no product grows beyond
// 10 * d.
struct Quotient {
  u128 whole, rem, d;
  // The next decimal digit; the remainder moves on.
  int NextDigit() {
    if (Fits64(d) && d <= UINT64_MAX / 10) {
      // rem < d, so ten times it still fits in 64 bits.
      const uint64_t t = static_cast<uint64_t>(rem) * 10, dd = static_cast<uint64_t>(d);
      rem = t % dd;
      return static_cast<int>(t / dd);
    }
    const u128 t = MulWide(rem, 10);
    rem = t % d;
    return static_cast<int>(t / d);
  }
};

// |U| * units / (|D| * 10^scale).
Quotient AmountOf(int64_t U, int64_t D, const Estate& e) {
  const u128 u = U < 0 ? -static_cast<u128>(U) : static_cast<u128>(U);
  const u128 dd = D < 0 ? -static_cast<u128>(D) : static_cast<u128>(D);
  const u128 q = MulWide(u, static_cast<u128>(e.units));
  const u128 d = MulWide(dd, Pow10(e.scale));
  if (Fits64(q) && Fits64(d)) {
    const uint64_t q64 = static_cast<uint64_t>(q), d64 = static_cast<uint64_t>(d);
    return {q64 / d64, q64 % d64, d};
  }
  return {q / d, q % d, d};
}

// FormatAmount into `text`, which keeps its storage. The text is put together in a
// buffer on the stack and copied once: every person's percentage and amount are
// written after each calculation.
void FormatAmountInto(std::string& text, int64_t U, int64_t D, const Estate& E, int decimals,
                      int precision) {
  if (D == 0) {
    text = "0";
    return;
  }
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  if (precision < 1) precision = 1;
  const bool neg = (U < 0) != (D < 0) && U != 0;
  Quotient x = AmountOf(U, D, E);
  // Significant digits: the integer part's digits count first.
  std::array<char, 40> wholeBuf;
  const std::string_view whole = x.whole == 0 ? std::string_view() : ToDecimal(x.whole, wholeBuf);
  int keep = whole.empty() ? std::min(decimals, precision)
                           : std::min(decimals, std::max(0, precision - int(whole.size())));
  // Room before the digits for a carry and the sign, after the at most 39 whole
  // digits for the decimals and the point.
  std::array<char, 2 + 39 + 18 + 1> buf;
  char* begin = buf.data() + 2;
  char* end = whole.empty() ? std::fill_n(begin, 1, '0') : std::copy(whole.begin(), whole.end(), begin);
  // The decimals kept, then one more digit and the rest decide the rounding, half
  // away from zero.
  bool significant = !whole.empty();
  int zeros = 0;  // zeros after the point before the first significant digit
  int taken = 0;
  while (taken < keep) {
    const int dgt = x.NextDigit();
    *end++ = char('0' + dgt);
    ++taken;
    if (!significant) {
      if (dgt == 0) {
        ++zeros;
        keep = std::min(decimals, zeros + precision);
      } else {
        significant = true;
      }
    }
  }
  if (x.rem != 0 && x.NextDigit() >= 5) {
    // One unit more in the last place kept, carried leftwards over the nines.
    for (char* d = end;;) {
      if (d == begin) {
        *--begin = '1';
        break;
      }
      if (*--d != '9') {
        ++*d;
        break;
      }
      *d = '0';
    }
  }
  end = std::fill_n(end, decimals - taken, '0');
  if (decimals > 0) {
    std::copy_backward(end - decimals, end, end + 1);
    *(end - decimals) = '.';
    ++end;
  }
  const bool zero = std::all_of(begin, end, [](char c) { return c == '0' || c == '.'; });
  if (neg && !zero) *--begin = '-';
  text.assign(begin, end);
}
}  // namespace

std::string FormatAmount(int64_t U, int64_t D, const Estate& E, int decimals, int precision) {
  std::string text;
  FormatAmountInto(text, U, D, E, decimals, precision);
  return text;
}

std::string FormatAmount(int64_t U, int64_t D, int64_t E, int decimals, int precision) {
  // Widened before the sign is dropped: the smallest int64 has no positive
  // counterpart of its own width.
  const i128 units = E < 0 ? -static_cast<i128>(E) : E;
  return FormatAmount(U, D, Estate{units, 0}, decimals, precision);
}

namespace {
// Whether every amount of E fits in 128 bits whatever the fraction: with at most 64
// bits of units and 18 decimals (as many as an estate can be typed with),
// |U| * units < 2^127, d = |D| * 10^scale < 2^123, so the text's digits (ten times a
// remainder below d) fit too, and the rounded amount times 10^scale stays below
// |U| * units + 10^scale.
bool AmountsAlwaysFit(const Estate& E) {
  return E.units >= 0 && E.units <= static_cast<i128>(UINT64_MAX) && E.scale >= 0 &&
         E.scale <= 18;
}

// Computes f's amount of E rounded half to even to a whole number, as writing its
// text does, only to throw where 128 bits do not hold it.
void CheckRoundedAmount(frec f, const Estate& E) {
  if (E.units == 0) return;
  Quotient x = AmountOf(f.U, f.D, E);
  u128 n = x.whole;
  const u128 twice = MulWide(x.rem, 2);
  if (twice > x.d || (twice == x.d && (n & 1))) ++n;
  MulWide(n, Pow10(E.scale));
}
}  // namespace

void CaseModel::CheckAmounts(const Estate& E) {
  if (AmountsAlwaysFit(E)) {
    partialKinds_ = result_.kinds.size();
    return;
  }
  partialKinds_ = 0;
  for (const KindShare& share : result_.kinds) {
    const frec f = NsbTable[share.kind];
    if (f.D != 0) CheckRoundedAmount(f, E);
    ++partialKinds_;
  }
}

void CaseModel::WriteShares() const {
  sharesDue_ = false;
  const bool amounts = reached_ == Reached::Whole && EstateText.Ok();
  // Each text is that of one person's exact fraction, which the amounts were taken from.
  auto write = [this](std::string& text, const KindShare& k, const Estate& E) {
    if (k.person.D == 0)
      text = k.fraction;
    else
      FormatAmountInto(text, k.person.U, k.person.D, E, DecimalDigits, DisplayPrecision);
  };
  const Estate hundred{100, 0};
  size_t i = 0;
  for (KindShare& k : result_.kinds) {
    if (reached_ >= Reached::Fractions) {
      k.fraction.clear();
      AppendInt(k.fraction, k.person.U);
      k.fraction += '/';
      AppendInt(k.fraction, k.person.D);
    }
    if (reached_ >= Reached::Percents || (reached_ == Reached::Fractions && i < partialKinds_))
      write(k.percent, k, hundred);
    if (amounts || (reached_ == Reached::Percents && i < partialKinds_))
      write(k.amount, k, EstateText.Reading().value);
    ++i;
  }
}

}  // namespace zalvar
