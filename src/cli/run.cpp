#include "cli/run.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "cli/deduction_options.h"
#include "files/language.h"
#include "files/message_text.h"

namespace zalvar::cli {

Outcome RunCase(const CaseRequest& r, CaseModel& m) {
  Outcome out;
  // Only lines that use them pay for the dialogs.
  std::optional<DialogSet> dialogs;
  if (NeedsDialogs(r)) PrepareDialogs(m, dialogs.emplace(m));
  m.Language = r.arabic;
  m.DecimalDigits = r.decimals;
  if (!r.files.open.empty()) {
    OpenRequestedCase(r, m, *dialogs, out.messages);
  } else {
    m.levels = r.levels;
    m.EstateText = r.estate;
    m.deductions = r.deductions;
    m.ApplyMadhhab(r.madhhab);
    m.sex = r.sex;
    std::array<int, kInputCount + 1> counts{};
    for (int i = 1; i <= kInputCount; ++i) counts[i] = std::max(r.counts[i], 0);
    // Unless the line says otherwise, the Muslims' welfare count is what a saved case
    // holds: 1 exactly when nobody but a spouse inherits.
    if (r.counts[moslem] < 0) {
      bool heirs = false;
      for (int i = 1; i <= kInputCount; ++i)
        heirs = heirs || (i != zoj && i != zojat && i != moslem && counts[i] > 0);
      counts[moslem] = heirs ? 0 : 1;
    }
    // Siblings named on the line still count for the mother when the exclusion pass
    // removes them, as the panel's box is ticked once two of them are entered.
    int siblings = 0;
    for (int i = shg; i <= akhwaom; ++i) siblings += counts[i];
    m.LoadCase(counts, r.siblingsTwoPlus || siblings >= 2);
    if (dialogs) SyncDialogsWithCounts(*dialogs);
  }
  if (dialogs) {
    // The window has no grandfather without a level: its box opens the grandfathers
    // dialog, which sets the count, the level and the label together. A count given
    // on the line goes the same way (the nearest grandfather unless a level is known),
    // so its label and the case file it saves are the window's.
    if (r.counts[jd] >= 1 && r.dialogs.jdLevel == 0) {
      CaseRequest withLevel = r;
      withLevel.dialogs.jdLevel = m.details.JdLevel != 0 ? m.details.JdLevel : 1;
      ApplyDialogOptions(withLevel, *dialogs);
    } else {
      ApplyDialogOptions(r, *dialogs);
    }
  }
  out.withdrawn = WithdrawnInputs(r, m);
  // The dialogs write their own captions; every text follows the language last.
  if (!r.arabic) Lang1(m);
  m.FindTrk();
  if (!r.files.save.empty()) SaveRequestedCase(r, m);
  return out;
}

std::vector<int> WithdrawnInputs(const CaseRequest& r, const CaseModel& m) {
  std::vector<int> withdrawn;
  const SmallSet requested = DialogRequestedInputs(r);
  for (int i = 1; i <= kInputCount; ++i)
    if (i != moslem && (r.counts[i] > 0 || requested.Has(i)) && m.Count(i) == 0)
      withdrawn.push_back(i);
  return withdrawn;
}

namespace {
// What a byte is to the JSON writer: copied as it is, escaped, the first byte of a
// character of 2, 3 or 4 bytes, or no start of a character at all.
enum ByteClass : uint8_t { kPlain, kEscape, kLead2, kLead3, kLead4, kBad };

constexpr std::array<uint8_t, 256> kByteClass = [] {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    uint8_t c = kPlain;
    if (b < 0x20 || b == '"' || b == '\\')
      c = kEscape;
    else if (b >= 0x80 && b < 0xC2)
      c = kBad;
    else if (b >= 0xC2 && b <= 0xDF)
      c = kLead2;
    else if (b >= 0xE0 && b <= 0xEF)
      c = kLead3;
    else if (b >= 0xF0 && b <= 0xF4)
      c = kLead4;
    else if (b > 0xF4)
      c = kBad;
    t[b] = c;
  }
  return t;
}();

bool Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 character of 2 to 4 bytes at s[i] (no overlong
// form, no surrogate, nothing above U+10FFFF); 0 when there is none.
size_t MultiByteLength(std::string_view s, size_t i, uint8_t cls) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const size_t len = cls == kLead2 ? 2 : cls == kLead3 ? 3 : 4;
  if (s.size() - i < len) return 0;
  for (size_t k = 1; k < len; ++k)
    if (!Continuation(at(k))) return 0;
  const unsigned char lead = at(0), second = at(1);
  if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
  if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
  if (lead == 0xF0 && second < 0x90) return 0;  // overlong
  if (lead == 0xF4 && second >= 0x90) return 0;  // above U+10FFFF
  return len;
}

// How many of the 16 bytes at p, which start a character, are whole characters of
// ASCII without anything to escape and of two-byte UTF-8 (Arabic text): 16, 15 when
// the last byte starts a character, else 0.
size_t PlainBlock(const char* p) {
#ifdef __SSE2__
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto eq = [&](int b) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(b))); };
  const __m128i below = _mm_set1_epi8(0x1F);
  const int escape = _mm_movemask_epi8(_mm_or_si128(
      _mm_or_si128(eq('"'), eq('\\')), _mm_cmpeq_epi8(_mm_min_epu8(v, below), v)));
  const int high = _mm_movemask_epi8(v);
  if (escape != 0) return 0;
  if (high == 0) return 16;
  const auto masked = [&](int mask, int value) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(mask))),
                                            _mm_set1_epi8(static_cast<char>(value))));
  };
  const int cont = masked(0xC0, 0x80);
  // C2..DF: C0..DF without the overlong C0 and C1.
  const int lead2 = masked(0xE0, 0xC0) & ~masked(0xFE, 0xC0);
  if (high != (cont | lead2) || (lead2 << 1 & 0xFFFF) != cont) return 0;
  return (lead2 & 0x8000) == 0 ? 16 : 15;
#else
  (void)p;
  return 0;
#endif
}

// Appends s escaped, without the quotes; false (and nothing appended) when s is no
// valid UTF-8.
bool AppendEscaped(std::string& out, std::string_view s) {
  const size_t mark = out.size();
  size_t run = 0, i = 0;
  while (i < s.size()) {
    const size_t left = s.size() - i;
    if (left >= 16) {
      if (const size_t plain = PlainBlock(s.data() + i)) {
        i += plain;
        continue;
      }
    } else {
      // A short rest is checked as one block padded with blanks, which need no
      // escaping and end no character.
      char block[16];
      std::memset(block, ' ', sizeof block);
      std::memcpy(block, s.data() + i, left);
      if (PlainBlock(block) == 16) {
        i = s.size();
        break;
      }
    }
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const uint8_t cls = kByteClass[b];
    if (cls == kPlain) {
      ++i;
      continue;
    }
    // Arabic letters are two bytes each: the common case first.
    if (cls == kLead2 && i + 1 < s.size() && Continuation(static_cast<unsigned char>(s[i + 1]))) {
      i += 2;
      continue;
    }
    if (cls != kEscape) {
      const size_t len = cls == kBad ? 0 : MultiByteLength(s, i, cls);
      if (len == 0) {
        out.resize(mark);
        return false;
      }
      i += len;
      continue;
    }
    out.append(s.data() + run, i - run);
    switch (b) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        const char esc[6] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0xF]};
        out.append(esc, 6);
      }
    }
    run = ++i;
  }
  out.append(s.data() + run, s.size() - run);
  return true;
}

// A whole number as its decimal digits, without a temporary string.
void AppendInt(std::string& out, int64_t v) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, static_cast<size_t>(end - buf));
}
}  // namespace

void JsonString(std::string& out, std::string_view s) {
  out += '"';
  // Input bytes that are not UTF-8 (an estate typed in another code page) would make
  // the whole line invalid JSON: they become U+FFFD.
  if (!AppendEscaped(out, s)) AppendEscaped(out, ValidUtf8(s));
  out += '"';
}

void AppendCsvCell(std::string& out, const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) {
    out += cell;
    return;
  }
  out += '"';
  for (char ch : cell) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

namespace {
// "kind":c,"name":"..." of a kind column, as the heirs and the residuaries list it.
void AppendKindAndName(std::string& out, int c, const std::string& name) {
  out += "\"kind\":";
  AppendInt(out, c);
  out += ",\"name\":";
  JsonString(out, name);
}

// The keys the full and the compact object share, written once so they cannot drift.
void AppendHeirs(std::string& out, const CaseModel& m) {
  out += "\"heirs\":[";
  bool first = true;
  for (const KindShare& k : m.Result().kinds) {
    if (!first) out += ',';
    first = false;
    out += '{';
    AppendKindAndName(out, k.kind, k.name);
    out += ",\"count\":";
    AppendInt(out, k.count);
    out += ",\"word\":";
    JsonString(out, k.word);
    out += ",\"person\":";
    JsonString(out, k.fraction);
    out += ",\"percent\":";
    JsonString(out, k.percent);
    out += ",\"amount\":";
    JsonString(out, k.amount);
    out += '}';
  }
  out += ']';
}

void AppendNotes(std::string& out, const CaseModel& m) {
  out += "\"notes\":[";
  for (size_t i = 0; i < m.DotMemo.size(); ++i) {
    if (i) out += ',';
    JsonString(out, m.DotMemo[i]);
  }
  out += ']';
}

void AppendWithdrawn(std::string& out, const Outcome& o) {
  out += "\"withdrawn\":[";
  for (size_t i = 0; i < o.withdrawn.size(); ++i) {
    if (i) out += ',';
    JsonString(out, kInputs[o.withdrawn[i]].name);
  }
  out += ']';
}
}  // namespace

void AppendJson(std::string& out, const CaseModel& m, const Outcome& o) {
  out += '{';
  out += "\"madhhab\":";
  AppendInt(out, m.madhhab);
  out += ',';
  out += "\"madhhab_name\":";
  JsonString(out, m.MadhhabName());
  out += ',';
  out += "\"sex\":";
  JsonString(out, m.sex == 0 ? "male" : "female");
  out += ',';
  out += "\"estate\":";
  JsonString(out, m.EstateText.Exact());
  out += ',';
  AppendDeductionJson(out, m);
  out += "\"special_case\":";
  AppendInt(out, m.Result().specialCase);
  out += ',';
  out += "\"special_case_name\":";
  JsonString(out, m.Result().specialCaseName);
  out += ',';
  out += "\"label\":";
  JsonString(out, m.CaseLabel());
  out += ',';
  out += "\"base\":";
  AppendInt(out, m.Result().base);
  out += ',';
  AppendHeirs(out, m);
  out += ',';
  out += "\"table\":";
  out += '[';
  for (size_t r = 0; r < m.ResTd.size(); ++r) {
    if (r) out += ',';
    out += '[';
    for (int col = 0; col < 8; ++col) {
      if (col) out += ',';
      JsonString(out, m.ResTd[r][col]);
    }
    out += ']';
  }
  out += "],";
  out += "\"residuaries\":";
  out += '[';
  bool first = true;
  for (int c : m.Result().residuaries.Members()) {
    if (c < kFirstKind || c > kLastKind) continue;
    if (!first) out += ',';
    first = false;
    out += '{';
    AppendKindAndName(out, c, m.KindName(c));
    out += '}';
  }
  out += "],";
  AppendNotes(out, m);
  out += ',';
  out += "\"absent\":";
  JsonString(out, m.absentText);
  out += ',';
  out += "\"counts\":";
  out += '{';
  static const auto countKeys = [] {
    std::array<std::string, kInputCount + 1> keys;
    for (int i = 1; i <= kInputCount; ++i) keys[i] = "\"" + std::string(kInputs[i].name) + "\":";
    return keys;
  }();
  for (int i = 1; i <= kInputCount; ++i) {
    if (i > 1) out += ',';
    out += countKeys[i];
    AppendInt(out, m.Count(i));
  }
  out += "},";
  AppendWithdrawn(out, o);
  out += "}\n";
}

void AppendCompactJson(std::string& out, const CaseModel& m, const Outcome& o) {
  out += "{\"madhhab\":";
  AppendInt(out, m.madhhab);
  out += ",\"sex\":";
  out += m.sex == 0 ? "\"male\"" : "\"female\"";
  out += ",\"estate\":";
  JsonString(out, m.EstateText.Exact());
  out += ",\"special_case\":";
  AppendInt(out, m.Result().specialCase);
  out += ",\"label\":";
  JsonString(out, m.CaseLabel());
  out += ",\"base\":";
  AppendInt(out, m.Result().base);
  out += ',';
  AppendHeirs(out, m);
  out += ',';
  AppendNotes(out, m);
  out += ',';
  AppendWithdrawn(out, o);
  out += "}\n";
}

void AppendJsonError(std::string& out, long line, const std::string& error) {
  out += "{\"line\":" + std::to_string(line) + ",\"error\":";
  JsonString(out, error);
  out += "}\n";
}

void AppendCsv(std::string& out, const CaseModel& m) {
  for (const auto& row : m.ResTd) {
    for (int col = 0; col < 8; ++col) {
      if (col) out += ',';
      AppendCsvCell(out, row[col]);
    }
    out += "\r\n";
  }
}

size_t DisplayWidth(const std::string& s) {
  size_t w = 0;
  for (size_t i = 0; i < s.size();) {
    unsigned char b = s[i];
    uint32_t cp;
    int len;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if ((b >> 5) == 6) {
      cp = b & 0x1F;
      len = 2;
    } else if ((b >> 4) == 14) {
      cp = b & 0x0F;
      len = 3;
    } else {
      cp = b & 0x07;
      len = 4;
    }
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    i += len;
    const bool mark = (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670;
    if (!mark) ++w;
  }
  return w;
}

void AppendText(std::string& out, const CaseModel& m, const Outcome& o) {
  AppendDeductionText(out, m);
  // The closing label row is a line of asterisks on screen; print only its label
  // and special-case name so that it does not widen every column.
  const size_t body = m.ResTd.empty() ? 0 : m.ResTd.size() - 1;
  std::array<size_t, 8> widths{};
  for (size_t r = 0; r < body; ++r)
    for (int c = 0; c < 8; ++c) widths[c] = std::max(widths[c], DisplayWidth(m.ResTd[r][c]));
  for (size_t r = 0; r < m.ResTd.size(); ++r) {
    const auto& row = m.ResTd[r];
    const int cols = r < body ? 8 : 3;
    std::string line;
    for (int c = 0; c < cols; ++c) {
      if (c) line += " | ";
      line += row[c];
      const size_t w = DisplayWidth(row[c]);
      if (c < cols - 1 && w < widths[c]) line.append(widths[c] - w, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  out += "\n" + m.statusPanels[1] + "\n";
  for (const auto& note : m.DotMemo)
    if (!note.empty()) out += note + "\n";
  if (!o.withdrawn.empty()) {
    out += "\n" + std::string(m.Language ? "محجوبون: " : "Excluded: ");
    for (size_t i = 0; i < o.withdrawn.size(); ++i)
      out += (i ? ", " : "") + std::string(kInputs[o.withdrawn[i]].name);
    out += "\n";
  }
}

}  // namespace zalvar::cli
