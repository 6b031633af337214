// Reading the estate as a person writes it into an exact decimal.
#include "engine/estate.h"

#include <ostream>

namespace zalvar {

namespace {

// One code point of UTF-8 text and its length in bytes; an invalid byte reads as
// itself so that it is reported, never skipped.
char32_t NextCodePoint(std::string_view s, size_t i, size_t& len) {
  const unsigned char b = s[i];
  // The count of continuation bytes comes from the lead byte's high bits: 110xxxxx gives 1,
  // 1110xxxx gives 2, 11110xxx gives 3. Any other byte of 0x80 or more gives −1.
  const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // A sequence cut off by the end of the text is returned as its lone lead byte.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    len = 1;
    return b;
  }
  // `0x3F >> extra` keeps only the payload bits of the lead byte. For a two-byte character the
  // mask is 0x1F, and each continuation byte then adds six bits.
  char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = s[i + k];
    // A byte that is not of the form 10xxxxxx ends the attempt. The lead byte alone is returned
    // with length 1.
    if ((c >> 6) != 2) {
      len = 1;
      return b;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  len = static_cast<size_t>(extra) + 1;
  return cp;
}

// Accepts three digit sets: ASCII, Arabic-Indic (U+0660..0669) and Persian (U+06F0..06F9). Each
// gives its value 0..9, and anything else gives −1.
int DigitValue(char32_t cp) {
  if (cp >= U'0' && cp <= U'9') return static_cast<int>(cp - U'0');
  if (cp >= 0x0660 && cp <= 0x0669) return static_cast<int>(cp - 0x0660);  // Arabic-Indic
  if (cp >= 0x06F0 && cp <= 0x06F9) return static_cast<int>(cp - 0x06F0);  // Persian
  return -1;
}

bool IsDecimalPoint(char32_t cp) {
  // Accepts the ASCII point and the Arabic decimal separator U+066B.
  return cp == U'.' || cp == 0x066B;
}
bool IsBlank(char32_t cp) {
  // Besides space and tab, the no-break, figure, thin and narrow no-break spaces count as blanks.
  return cp == U' ' || cp == U'\t' || cp == 0x00A0 || cp == 0x2007 || cp == 0x2009 || cp == 0x202F;
}
bool IsThousandsSeparator(char32_t cp) {
  // Blanks count as thousands separators too, so "1 000" reads as 1000 under the same three-digit
  // rule as "1,000".
  return cp == U',' || cp == 0x066C || IsBlank(cp);
}
// Direction marks that come along when right-to-left text is pasted.
bool IsDirectionMark(char32_t cp) {
  return cp == 0x200E || cp == 0x200F || cp == 0x061C || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

std::string Trimmed(std::string_view s) {
  // Only ASCII spaces and tabs are trimmed from the ends. Other blanks inside the text are handled
  // by the scan.
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

std::string ToDecimal(unsigned __int128 v) {
  if (v == 0) return "0";
  std::string s;
  while (v > 0) {
    // Prepends each lowest digit, so the digits come out most significant first.
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  return s;
}

}  // namespace

// Reads the text in a single pass, copying digits of any accepted script as ASCII into the whole
// part or the decimals. A bad character or a second point stops the scan at once. After the scan
// the checks run in this order: no digit, bad grouping, then too large.
EstateReading ReadEstate(std::string_view text) {
  EstateReading r;
  const std::string s = Trimmed(text);
  std::string whole, decimals;
  bool point = false;
  // Digits since the last thousands separator; -1 before the first separator.
  int groupDigits = -1;
  bool badGrouping = false;
  for (size_t i = 0, len = 0; i < s.size(); i += len) {
    const char32_t cp = NextCodePoint(s, i, len);
    if (IsDirectionMark(cp)) continue;
    if (const int d = DigitValue(cp); d >= 0) {
      (point ? decimals : whole) += static_cast<char>('0' + d);
      // Digits after the point are not counted into groups.
      if (!point && groupDigits >= 0) ++groupDigits;
      continue;
    }
    if (IsDecimalPoint(cp)) {
      if (point) {
        r.problem = EstateProblem::TwoDecimalPoints;
        return r;
      }
      point = true;
      // The last group before the point must also have three digits, so "1,23.5" is rejected.
      if (groupDigits >= 0 && groupDigits != 3) badGrouping = true;
      groupDigits = -1;
      continue;
    }
    // A separator after the point is not accepted here and falls through to `BadCharacter`: in
    // "1.000,5" the comma is the reported character.
    if (IsThousandsSeparator(cp) && !point) {
      // A separator stands between the digits of the whole part, each one followed
      // by exactly three digits: "12,5" is not twelve thousand five hundred.
      if (whole.empty() || (groupDigits >= 0 && groupDigits != 3)) badGrouping = true;
      groupDigits = 0;
      continue;
    }
    r.problem = EstateProblem::BadCharacter;
    r.badCharacter = std::string(s.substr(i, len));
    return r;
  }
  // Checks the last group when the text has no point: "1,23" is rejected.
  if (groupDigits >= 0 && groupDigits != 3) badGrouping = true;
  if (whole.empty() && decimals.empty()) {
    r.problem = EstateProblem::NoDigit;
    return r;
  }
  if (badGrouping) {
    r.problem = EstateProblem::BadGrouping;
    return r;
  }
  const size_t lead = whole.find_first_not_of('0');
  // Strips leading zeros but keeps "0" for an empty or all-zero whole part. The trailing-zero loop
  // then makes "12.50" into {125, 1}.
  whole = lead == std::string::npos ? "0" : whole.substr(lead);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  r.whole = whole;
  // A whole part of "0" adds no digits, so "0.5" counts one digit toward `kEstateMaxDigits`.
  const size_t digits = (whole == "0" ? 0 : whole.size()) + decimals.size();
  if (digits > static_cast<size_t>(kEstateMaxDigits) ||
      decimals.size() > static_cast<size_t>(kEstateMaxDecimals)) {
    r.problem = EstateProblem::TooLarge;
    return r;
  }
  __int128 units = 0;
  // Runs only after the digit-count check, which bounds the size of `units`.
  for (char ch : whole + decimals) units = units * 10 + (ch - '0');
  r.value = {units, static_cast<int>(decimals.size())};
  return r;
}

// Pads with zeros so a point always has a digit before it: {5, 3} gives "5", then "0005", then
// "0.005".
std::string ExactText(const Estate& e) {
  std::string digits = ToDecimal(static_cast<unsigned __int128>(e.units));
  if (e.scale <= 0) return digits;
  if (static_cast<int>(digits.size()) <= e.scale)
    digits.insert(0, static_cast<size_t>(e.scale) + 1 - digits.size(), '0');
  digits.insert(digits.size() - static_cast<size_t>(e.scale), ".");
  return digits;
}

std::string EstateProblemText(const EstateReading& r, std::string_view typed, bool arabic) {
  const std::string t(typed);
  const std::string quoted = arabic ? "«" + t + "»" : "'" + t + "'";
  switch (r.problem) {
    case EstateProblem::None:
      return {};
    case EstateProblem::NoDigit:
      return arabic ? "التركة " + quoted + " ليست عدداً: لا رقم فيها"
                    : "The estate " + quoted + " is not a number: it has no digit";
    case EstateProblem::BadCharacter:
      return arabic ? "التركة " + quoted + ": «" + r.badCharacter + "» ليس رقماً ولا فاصلاً"
                    : "The estate " + quoted + ": '" + r.badCharacter +
                          "' is neither a digit nor a separator";
    case EstateProblem::BadGrouping:
      return arabic ? "التركة " + quoted + ": بعد كل فاصل للآلاف ثلاثة أرقام"
                    : "The estate " + quoted +
                          ": every thousands separator must be followed by three digits";
    case EstateProblem::TwoDecimalPoints:
      return arabic ? "التركة " + quoted + " فيها أكثر من فاصلة عشرية"
                    : "The estate " + quoted + " has more than one decimal point";
    case EstateProblem::TooLarge:
      return arabic ? "التركة " + quoted +
                          " أكبر من أن تحسب بدقة: " + std::to_string(kEstateMaxDigits) +
                          " رقماً على الأكثر، منها " + std::to_string(kEstateMaxDecimals) +
                          " بعد الفاصلة"
                    : "The estate " + quoted + " is too large to compute exactly: at most " +
                          std::to_string(kEstateMaxDigits) + " digits, " +
                          std::to_string(kEstateMaxDecimals) + " of them after the point";
  }
  return {};
}

// The English text becomes `what()` and the Arabic text is kept apart. The base class is
// constructed before the members, so `what()` is already valid when `english_` copies it.
EstateError::EstateError(const EstateReading& r, std::string_view typed)
    : std::runtime_error(EstateProblemText(r, typed, false)),
      arabic_(EstateProblemText(r, typed, true)),
      english_(what()) {}

EstateEntry& EstateEntry::operator=(std::string typed) {
  // The text is read again only when it changes, so assigning the same text keeps the existing
  // reading.
  if (typed != typed_) Read(std::move(typed));
  return *this;
}

void EstateEntry::Read(std::string typed) {
  typed_ = std::move(typed);
  reading_ = ReadEstate(typed_);
  // `whole` is filled only once the grouping checks pass. Until then the line shows the typed
  // text; after that it shows the whole part without leading zeros.
  line_ = reading_.whole.empty() ? typed_ : reading_.whole;
}

std::ostream& operator<<(std::ostream& os, const EstateEntry& e) {
  // Prints the typed text in quotes, not the value that was read from it.
  return os << '"' << e.Typed() << '"';
}

}  // namespace zalvar
