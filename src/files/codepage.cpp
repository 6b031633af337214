// Windows-1256 <-> UTF-8 through the code page's table for bytes 0x80..0xFF; bytes
// below 0x80 are ASCII in both.
#include "files/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace zalvar {

namespace {

// Converts between Windows-1256 bytes and UTF-8. Decoding looks up each byte at or above 0x80 in
// kHighHalf at index byte - 0x80 and writes that code point as UTF-8. Encoding reads each UTF-8
// character with NextUtf8 and finds its byte in kReverse, the same table sorted by code point at
// compile time. Malformed UTF-8 bytes and characters the code page lacks become
// kCp1256Replacement, so encoding never fails and never stops early.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,  // 88
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,  // 98
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,  // B8
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,  // C0
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,  // C8
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,  // D0
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,  // D8
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,  // E8
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,  // F0
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,  // F8
};

using ReverseEntry = std::pair<char16_t, unsigned char>;

// The high half sorted by code point, for encoding by binary search.
constexpr std::array<ReverseEntry, 128> MakeReverse() {
  std::array<ReverseEntry, 128> r{};
  // Each pair is code point then byte, so sorting orders the pairs by code point, which the
  // lower_bound in Utf8ToCp1256 relies on; a constexpr std::sort needs C++20.
  for (size_t i = 0; i < r.size(); ++i) r[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
  std::sort(r.begin(), r.end());
  return r;
}
constexpr std::array<ReverseEntry, 128> kReverse = MakeReverse();



}  // namespace

// Writes 1 to 4 bytes chosen by range, without checking for surrogates or values past 0x10FFFF;
// example: 0x20AC is below 0x10000 and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Skips the continuation bytes (10xxxxxx) after each lead byte, giving the byte length of the
// first `chars` characters, or the whole size when the string is shorter; chars of zero or less
// gives 0. Example: "aé" (61 C3 A9) gives 1 for 1 character and 3 for 2.
size_t Utf8Prefix(std::string_view s, int chars) {
  size_t i = 0;
  for (int c = 0; c < chars && i < s.size(); ++c) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// Decodes one UTF-8 character at `pos`; returns its length, or 0 when the bytes
// there are not a well-formed character (overlong forms and surrogates included).
size_t NextUtf8(std::string_view s, size_t pos, char32_t& c) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(pos);
  size_t len;
  char32_t min;
  if (b0 < 0x80) {
    c = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, min = 0x80, c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, min = 0x800, c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, c = b0 & 0x07;
  } else {
    // Continuation bytes and F8..FF cannot start a character.
    return 0;
  }
  // A sequence cut off by the end of the string counts as malformed.
  if (pos + len > s.size()) return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  // Example: C0 80 decodes to 0, below the 2-byte minimum 0x80, so it is rejected as overlong.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

std::string Cp1256ToUtf8(std::string_view bytes) {
  std::string out;
  // Twice the size is only a capacity hint: a high byte becomes 2 or 3 UTF-8 bytes, so longer
  // output just grows the string.
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b < 0x80 ? char32_t{b} : char32_t{kHighHalf[b - 0x80]});
  }
  return out;
}

std::string Utf8ToCp1256(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = 0;
    const size_t len = NextUtf8(text, pos, c);
    // The replacement covers one byte and decoding resumes at the next one: a lone 0x80 gives one
    // replacement, and E2 41 gives a replacement followed by 'A'.
    if (len == 0) {
      out += kCp1256Replacement;
      ++pos;
      continue;
    }
    pos += len;
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    // lower_bound finds the first entry not below c; only an exact match yields a byte.
    const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), c,
                                     [](const ReverseEntry& e, char32_t v) { return e.first < v; });
    out +=
        it != kReverse.end() && it->first == c ? static_cast<char>(it->second) : kCp1256Replacement;
  }
  return out;
}

}  // namespace zalvar
