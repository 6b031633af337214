// Incremental update of a PDF's information dictionary.
#include "reports/pdf_info.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

namespace zalvar {

namespace {
bool IsDelimiter(char ch) {
  return std::isspace(static_cast<unsigned char>(ch)) || ch == '/' || ch == '<' || ch == '>' ||
         ch == '[' || ch == ']' || ch == '(' || ch == ')' || ch == '%';
}

// Skips leading whitespace, then reads a decimal integer and moves `pos` past it. On failure or a
// negative value nothing is returned, with `pos` left after the whitespace.
std::optional<long long> NumberAt(std::string_view s, size_t& pos) {
  while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data() + pos, s.data() + s.size(), v);
  if (ec != std::errc() || v < 0) return std::nullopt;
  pos = static_cast<size_t>(end - s.data());
  return v;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The value of a name in a dictionary's text, up to the next name or the end.
std::optional<std::string_view> Entry(std::string_view dict, std::string_view name) {
  const std::string key = "/" + std::string(name);
  // A match followed by a name character, such as /Sizes when looking for /Size, is skipped and
  // the search goes on. E.g. '/Size 12 /Root 1 0 R' gives '12' and '1 0 R'.
  for (size_t p = dict.find(key); p != std::string_view::npos; p = dict.find(key, p + 1)) {
    const size_t after = p + key.size();
    if (after < dict.size() && !IsDelimiter(dict[after])) continue;
    size_t end = dict.find('/', after);
    return Trimmed(dict.substr(after, (end == std::string_view::npos ? dict.size() : end) - after));
  }
  return std::nullopt;
}

struct Reference {
  long long number = 0, generation = 0;
};

// Accepts 'N G R': two non-negative numbers, then R after optional whitespace. Anything after the
// R is ignored.
std::optional<Reference> ReferenceIn(std::string_view value) {
  size_t pos = 0;
  const auto n = NumberAt(value, pos);
  const auto g = NumberAt(value, pos);
  if (!n || !g) return std::nullopt;
  while (pos < value.size() && std::isspace(static_cast<unsigned char>(value[pos]))) ++pos;
  if (pos >= value.size() || value[pos] != 'R') return std::nullopt;
  return Reference{*n, *g};
}

// The byte offset of object `number` from the classic cross-reference table at `xref`.
std::optional<long long> ObjectOffset(std::string_view pdf, size_t xref, long long number) {
  if (pdf.compare(xref, 4, "xref") != 0) return std::nullopt;
  size_t pos = xref + 4;
  while (true) {
    size_t probe = pos;
    const auto first = NumberAt(pdf, probe);
    const auto count = NumberAt(pdf, probe);
    if (!first || !count) return std::nullopt;
    while (probe < pdf.size() && pdf[probe] != '\n' && pdf[probe] != '\r') ++probe;
    while (probe < pdf.size() && (pdf[probe] == '\n' || pdf[probe] == '\r')) ++probe;
    // Each subsection header gives its first object and count, and entries are fixed 20-byte
    // lines, so object 3 in a subsection starting at 0 is read 60 bytes after the header line. The
    // entry's first number is the offset.
    if (number >= *first && number < *first + *count) {
      size_t entry = probe + static_cast<size_t>(number - *first) * 20;
      return NumberAt(pdf, entry);
    }
    // Not in this subsection, so its entries are skipped; reaching the trailer keyword ends the
    // search with nothing found.
    pos = probe + static_cast<size_t>(*count) * 20;
    size_t look = pos;
    while (look < pdf.size() && std::isspace(static_cast<unsigned char>(pdf[look]))) ++look;
    if (pdf.compare(look, 7, "trailer") == 0) return std::nullopt;
  }
}

// Decodes one UTF-8 sequence; invalid bytes become U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const unsigned char b = s[i++];
  if (b < 0x80) return b;
  // The lead byte gives the number of continuation bytes, and a lone continuation byte is invalid.
  // E.g. 0xD8 0xA7: extra 1, cp = 0x18, then (0x18<<6)|0x27 = 0x627.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // A truncated or broken sequence gives U+FFFD, with `i` left on the offending byte so that
    // byte is decoded next.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}
}  // namespace

// Any byte outside 0x20–0x7E sends the whole string to hex UTF-16BE with the FEFF byte-order mark.
// In the literal form only parentheses and backslash are escaped.
std::string PdfTextString(std::string_view utf8) {
  bool plain = true;
  for (char ch : utf8)
    if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7E)
      plain = false;
  if (plain) {
    std::string out = "(";
    for (char ch : utf8) {
      if (ch == '(' || ch == ')' || ch == '\\') out += '\\';
      out += ch;
    }
    return out + ")";
  }
  std::string out = "<FEFF";
  auto unit = [&](unsigned u) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
  };
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    // Code points above U+FFFF become a surrogate pair: e.g. U+1F600 gives 0xD83D, then 0xDE00.
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(static_cast<unsigned>(cp));
    }
  }
  return out + ">";
}

bool SetPdfInfoEntry(std::string& pdf, std::string_view key, std::string_view value) {
  const std::string_view text(pdf);
  // The last startxref and trailer are taken, i.e. the newest revision. A trailer that comes after
  // startxref makes the call give up.
  const size_t startxref = text.rfind("startxref");
  const size_t trailer = text.rfind("trailer");
  if (startxref == std::string_view::npos || trailer == std::string_view::npos ||
      trailer > startxref)
    return false;
  size_t pos = startxref + 9;
  const auto xref = NumberAt(text, pos);
  if (!xref || static_cast<size_t>(*xref) >= text.size()) return false;

  const size_t dictBegin = text.find("<<", trailer);
  const size_t dictEnd = text.rfind(">>", startxref);
  if (dictBegin == std::string_view::npos || dictEnd == std::string_view::npos ||
      dictEnd < dictBegin)
    return false;
  const std::string_view trailerDict = text.substr(dictBegin + 2, dictEnd - dictBegin - 2);
  const auto sizeValue = Entry(trailerDict, "Size");
  const auto rootValue = Entry(trailerDict, "Root");
  const auto infoValue = Entry(trailerDict, "Info");
  // Size, Root and Info must all be present: Size and Root are copied into the new trailer, and
  // Info names the object that is rewritten.
  if (!sizeValue || !rootValue || !infoValue) return false;
  size_t p = 0;
  const auto size = NumberAt(*sizeValue, p);
  const auto info = ReferenceIn(*infoValue);
  if (!size || !info || !ReferenceIn(*rootValue)) return false;

  const auto offset = ObjectOffset(text, static_cast<size_t>(*xref), info->number);
  if (!offset || static_cast<size_t>(*offset) >= text.size()) return false;
  const size_t objEnd = text.find("endobj", static_cast<size_t>(*offset));
  const size_t infoBegin = text.find("<<", static_cast<size_t>(*offset));
  if (objEnd == std::string_view::npos || infoBegin == std::string_view::npos || infoBegin > objEnd)
    return false;
  const size_t infoEnd = text.rfind(">>", objEnd);
  if (infoEnd == std::string_view::npos || infoEnd < infoBegin) return false;
  const std::string infoDict(Trimmed(text.substr(infoBegin + 2, infoEnd - infoBegin - 2)));
  // A key that is already present makes the call fail with the file unchanged.
  if (Entry(infoDict, key)) return false;  // replacing an entry is not needed here
  const auto idValue = Entry(trailerDict, "ID");
  const std::string id = idValue ? "\n/ID " + std::string(*idValue) : std::string();

  // The update is built separately and appended in one step, so `pdf` is untouched on every
  // earlier return. Offsets count the existing bytes: first the new object, then a one-entry xref
  // section whose /Prev points at the old table.
  std::string update;
  if (!pdf.empty() && pdf.back() != '\n') update += '\n';
  const size_t objectOffset = pdf.size() + update.size();
  const std::string objectHead =
      std::to_string(info->number) + " " + std::to_string(info->generation) + " obj\n";
  update += objectHead + "<<\n" + infoDict + "\n/" + std::string(key) + " " + PdfTextString(value) +
            "\n>>\nendobj\n";
  const size_t xrefOffset = pdf.size() + update.size();
  char entry[32];
  // Each xref entry is exactly 20 bytes: 10-digit offset, space, 5-digit generation, space, 'n',
  // then space and LF.
  std::snprintf(entry, sizeof entry, "%010zu %05lld n \n", objectOffset, info->generation);
  update += "xref\n" + std::to_string(info->number) + " 1\n" + entry;
  // The object keeps its number and generation, so Size stays as it was. /ID is carried over when
  // the old trailer had one.
  update += "trailer\n<<\n/Size " + std::to_string(*size) + "\n/Root " + std::string(*rootValue) +
            "\n/Info " + std::string(*infoValue) + id + "\n/Prev " + std::to_string(*xref) +
            "\n>>\nstartxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
  pdf += update;
  return true;
}

}  // namespace zalvar
