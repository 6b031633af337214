#include "cli/run.h"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <optional>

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
  m.FindTrk(false);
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
bool NeedsEscape(char ch) { return ch == '"' || ch == '\\' || (unsigned char)ch < 0x20; }

// Length of the prefix of s that needs no escaping: no quote, no backslash and no
// control character. Sixteen bytes at a time where SSE2 is there.
size_t PlainPrefix(std::string_view s) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'),
                below = _mm_set1_epi8(0x1F);
  for (; i + 16 <= s.size(); i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
    // Unsigned v <= 0x1F exactly when min(v, 0x1F) == v.
    const __m128i bad = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                     _mm_cmpeq_epi8(_mm_min_epu8(v, below), v));
    const int mask = _mm_movemask_epi8(bad);
    if (mask != 0) return i + __builtin_ctz(mask);
  }
#endif
  while (i < s.size() && !NeedsEscape(s[i])) ++i;
  return i;
}


}  // namespace

void JsonString(std::string& out, std::string_view s) {
  // Input bytes that are not UTF-8 (an estate typed in another code page) would make
  // the whole line invalid JSON.
  if (!IsValidUtf8(s)) {
    const std::string valid = ValidUtf8(s);
    JsonString(out, valid);
    return;
  }
  out += '"';
  while (true) {
    const size_t plain = PlainPrefix(s);
    out.append(s.data(), plain);
    s.remove_prefix(plain);
    if (s.empty()) break;
    const char ch = s.front();
    s.remove_prefix(1);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        static const char* hex = "0123456789abcdef";
        out += "\\u00";
        out += hex[(ch >> 4) & 0xF];
        out += hex[ch & 0xF];
      }
    }
  }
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
void AppendKindAndName(std::string& out, const CaseModel& m, int c) {
  out += "\"kind\":";
  out += std::to_string(c);
  out += ",\"name\":";
  JsonString(out, m.ResultTd1[1][c]);
}
}  // namespace

void AppendJson(std::string& out, const CaseModel& m, const Outcome& o) {
  out += '{';
  out += "\"madhhab\":";
  out += std::to_string(m.madhhab);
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
  out += "\"special_case\":";
  out += std::to_string(m.SpecialCase);
  out += ',';
  out += "\"special_case_name\":";
  JsonString(out, m.SpecialCaseName);
  out += ',';
  out += "\"label\":";
  JsonString(out, m.CaseLabel());
  out += ',';
  out += "\"base\":";
  out += std::to_string(m.CaseBase);
  out += ',';
  out += "\"heirs\":";
  out += '[';
  bool first = true;
  for (int c : m.PresentKinds.Members()) {
    if (!first) out += ',';
    first = false;
    const auto& k = m.kindResults[c];
    out += '{';
    AppendKindAndName(out, m, c);
    out += ',';
    out += "\"count\":";
    out += std::to_string(m.kindCount[c]);
    out += ',';
    out += "\"word\":";
    JsonString(out, k.word);
    out += ',';
    out += "\"person\":";
    JsonString(out, k.fraction);
    out += ',';
    out += "\"percent\":";
    JsonString(out, k.percent);
    out += ',';
    out += "\"amount\":";
    JsonString(out, k.amount);
    out += '}';
  }
  out += "],";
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
  first = true;
  for (int c : m.AsbKinds.Members()) {
    if (c < kFirstKind || c > kLastKind) continue;
    if (!first) out += ',';
    first = false;
    out += '{';
    AppendKindAndName(out, m, c);
    out += '}';
  }
  out += "],";
  out += "\"notes\":";
  out += '[';
  for (size_t i = 0; i < m.DotMemo.size(); ++i) {
    if (i) out += ',';
    JsonString(out, m.DotMemo[i]);
  }
  out += "],";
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
    out += std::to_string(m.Count(i));
  }
  out += "},";
  out += "\"withdrawn\":";
  out += '[';
  for (size_t i = 0; i < o.withdrawn.size(); ++i) {
    if (i) out += ',';
    JsonString(out, kInputs[o.withdrawn[i]].name);
  }
  out += "]}\n";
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
