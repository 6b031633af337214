// Recognising and decoding case files in UTF-8 and UTF-16.
#include "files/text_encoding.h"

#include <cstdint>

#include "files/codepage.h"
#include "files/message_text.h"

namespace zalvar {

namespace {
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// Reads two bytes per unit in the given byte order. A high surrogate followed by a low one is
// joined into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the
// extra unit is skipped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](size_t i) -> uint32_t {
    const auto a = static_cast<unsigned char>(bytes[i]),
               b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    uint32_t cp = unit(i);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // A surrogate left unpaired, high or low, cannot be encoded in UTF-8 and becomes U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
    AppendUtf8(out, cp);
  }
  // An odd last byte cannot form a unit, so it adds one U+FFFD.
  if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
  return out;
}

// Encodes the UTF-8 header as UTF-16 in the given byte order, so that DetectEncoding can compare
// raw bytes. The lead byte gives the sequence length, and each continuation byte adds six bits.
std::string Utf16(std::string_view utf8, bool bigEndian) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    uint32_t cp = len == 1 ? b : b & (0x3F >> (len - 1));
    for (int k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += len;
    // The header is Arabic and ASCII only: every character fits one unit.
    const char hi = static_cast<char>(cp >> 8), lo = static_cast<char>(cp & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}
}  // namespace

TextEncoding DetectEncoding(std::string_view bytes, std::string_view header) {
  if (StartsWith(bytes, kUtf8Bom)) return TextEncoding::Utf8Bom;
  if (StartsWith(bytes, kUtf16LeBom)) return TextEncoding::Utf16Le;
  if (StartsWith(bytes, kUtf16BeBom)) return TextEncoding::Utf16Be;
  // A prefix test with an empty header would always succeed and report UTF-8, so without a header
  // only the byte-order marks can choose Unicode.
  if (header.empty()) return TextEncoding::Cp1256;
  if (StartsWith(bytes, header)) return TextEncoding::Utf8;
  if (StartsWith(bytes, Utf16(header, false))) return TextEncoding::Utf16Le;
  if (StartsWith(bytes, Utf16(header, true))) return TextEncoding::Utf16Be;
  return TextEncoding::Cp1256;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Cp1256:
      return Cp1256ToUtf8(bytes);
    case TextEncoding::Utf8:
      return ValidUtf8(bytes);
    case TextEncoding::Utf8Bom:
      return ValidUtf8(bytes.substr(kUtf8Bom.size()));
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
      const bool big = encoding == TextEncoding::Utf16Be;
      // The mark is dropped only if present, because detection by header alone chooses UTF-16 for
      // files that have none.
      if (StartsWith(bytes, big ? kUtf16BeBom : kUtf16LeBom)) bytes.remove_prefix(2);
      return Utf16ToUtf8(bytes, big);
    }
  }
  // Reached only for a value outside the enumerators; it falls back to Windows-1256, as detection
  // does.
  return Cp1256ToUtf8(bytes);
}

}  // namespace zalvar
