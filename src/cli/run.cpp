#include "cli/run.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <optional>

#include "cli/deduction_options.h"
#include "files/language.h"
#include "files/message_text.h"

namespace zalvar::cli {

namespace {
// The case of a request on a model that is blank, with `dialogs` prepared and attached
// to it when the request needs them (else null). `schoolApplied`: the model is blank
// but for the request's school, applied in the request's language.
Outcome Compute(const CaseRequest& r, CaseModel& m, DialogSet* dialogs, bool schoolApplied) {
  Outcome out;
  // One scope of held refreshes for the dialogs' sync and the dialog options: a
  // refresh the sync owes is then often made unnecessary by a dialog's own (the
  // grandfather's), where two scopes ran both.
  std::optional<DialogSet::HeldRefreshes> held;
  m.SetLanguage(r.arabic);
  m.SetDecimals(r.decimals);
  if (!r.files.open.empty()) {
    OpenRequestedCase(r, m, *dialogs, out.messages);
  } else {
    m.SetLevels(r.levels);
    m.SetEstateText(r.estate);
    m.SetDeductions(r.deductions);
    if (!schoolApplied) m.ApplyMadhhab(r.madhhab);
    m.SetSexBeforeLoad(r.sex);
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
    if (dialogs) {
      // The case has just been refreshed by the load.
      held.emplace(*dialogs, true);
      SyncDialogsWithCounts(*dialogs);
    }
  }
  if (dialogs) {
    // The window has no grandfather without a level: its box opens the grandfathers
    // dialog, which sets the count, the level and the label together. A count given
    // on the line goes the same way (the nearest grandfather unless a level is known),
    // so its label and the case file it saves are the window's.
    if (r.counts[jd] >= 1 && r.dialogs.jdLevel == 0) {
      CaseRequest withLevel = r;
      withLevel.dialogs.jdLevel = m.Details().JdLevel != 0 ? m.Details().JdLevel : 1;
      ApplyDialogOptions(withLevel, *dialogs);
    } else {
      ApplyDialogOptions(r, *dialogs);
    }
  }
  held.reset();  // what the dialogs owe reaches the case before anything reads it
  out.withdrawn = WithdrawnInputs(r, m);
  // The dialogs write their own captions; every text follows the language last.
  if (!r.arabic) Lang1(m);
  m.FindTrk();
  if (!r.files.save.empty()) SaveRequestedCase(r, m);
  return out;
}
}  // namespace

Outcome RunCase(const CaseRequest& r, CaseModel& m) {
  // Only lines that use them pay for the dialogs.
  std::optional<DialogSet> dialogs;
  if (NeedsDialogs(r)) PrepareDialogs(m, dialogs.emplace(m));
  return Compute(r, m, dialogs ? &*dialogs : nullptr, false);
}

BatchRunner::BatchRunner() : preparedDialogs_(prepared_), dialogs_(withDialogs_) {
  PrepareDialogs(prepared_, preparedDialogs_);
  // The prepared case is only ever copied; the line's own dialogs listen to the copy.
  prepared_.SetListener(nullptr);
  prepared_.SettleCaptions();
}

Outcome BatchRunner::Run(const CaseRequest& r) {
  const bool withDialogs = NeedsDialogs(r);
  CaseModel& m = withDialogs ? withDialogs_ : plain_;
  last_ = &m;
  // Each model keeps its listener; the reset copies back what the last line changed,
  // and the result rows keep their storage (FindTrk rewrites every cell of the rows
  // it uses and drops the rest). A case file brings its own school, so a line that
  // opens one starts from the prepared case itself.
  const bool opens = !r.files.open.empty();
  if (withDialogs && opens) {
    m.ResetTo(prepared_);
    dialogs_.TakeChoicesOf(preparedDialogs_);
  } else if (withDialogs) {
    const Prepared& start = PreparedWithSchool(r.arabic, r.madhhab);
    m.ResetTo(start.model);
    dialogs_.TakeChoicesOf(start.dialogs);
  } else {
    m.ResetTo(BlankWithSchool(r.arabic, r.madhhab));
  }
  return Compute(r, m, withDialogs ? &dialogs_ : nullptr, !(withDialogs && opens));
}

const BatchRunner::Prepared& BatchRunner::PreparedWithSchool(bool arabic, int madhhab) {
  // As with the blank case: the school's change reaches the dialogs (the grandmothers
  // it allows), which only the school and the language decide on a prepared case.
  madhhab = std::clamp(madhhab, 0, 3);
  auto& slot = preparedSchools_[arabic ? 1 : 0][madhhab];
  if (!slot) {
    slot = std::make_unique<Prepared>(prepared_);
    Prepared& p = *slot;
    // The new dialogs published their own rows: the prepared case and its dialogs'
    // choices are taken over whole, as a line's reset does.
    p.model.ResetTo(prepared_);
    p.dialogs.TakeChoicesOf(preparedDialogs_);
    // Its captions stay the prepared case's but for the few the language and the
    // school write, so that lines of different schools reset one another by those alone.
    p.model.SetLanguage(arabic);
    p.model.ApplyMadhhab(madhhab);
    // Like the prepared case, it is only reset from; the line's own dialogs listen.
    p.model.SetListener(nullptr);
  }
  return *slot;
}

const CaseModel& BatchRunner::BlankWithSchool(bool arabic, int madhhab) {
  // What the school changes on a blank case depends on the school and the language
  // alone (the rules, the treasury's label, the school's notes), so each pair is
  // worked out once; the school's notes are written as the line's own would be.
  madhhab = std::clamp(madhhab, 0, 3);
  auto& slot = schoolBlanks_[arabic ? 1 : 0][madhhab];
  if (!slot) {
    CaseModel& m = slot.emplace(blank_);
    m.SetLanguage(arabic);
    m.ApplyMadhhab(madhhab);
  }
  return *slot;
}

std::vector<int> WithdrawnInputs(const CaseRequest& r, const CaseModel& m) {
  // The few inputs the line names, then those of them the case holds none of, in
  // increasing order: the list is made at once, not grown.
  SmallSet named = DialogRequestedInputs(r);
  for (int i = 1; i <= kInputCount; ++i)
    if (r.counts[i] > 0) named.Add(i);
  named.Remove(moslem);
  std::array<int, kInputCount> found;
  size_t n = 0;
  for (int i : named.Members())
    if (m.Count(i) == 0) found[n++] = i;
  return std::vector<int>(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(n));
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
// "kind":c,"name":"..." of a kind column, as the residuaries list it.
void AppendKindAndName(JsonOut& out, int c, const std::string& name) {
  out.Raw("\"kind\":");
  out.Int(c);
  out.Raw(",\"name\":");
  out.String(name);
}

// One heir of the heirs list, which the full and the compact object share: its keys
// and values in their order, written once for both writers so they cannot drift.
// `key` takes the keys and the punctuation around them, `number` and `text` the values.
template <class Key, class Number, class Text>
void WriteHeir(const KindShare& k, const Key& key, const Number& number, const Text& text) {
  key("{\"kind\":");
  number(k.kind);
  key(",\"name\":");
  text(k.name);
  key(",\"count\":");
  number(k.count);
  key(",\"word\":");
  text(k.word);
  key(",\"person\":");
  text(k.fraction);
  key(",\"percent\":");
  text(k.percent);
  key(",\"amount\":");
  text(k.amount);
  key("}");
}

// One heir while the object is checked at once: room made once, keys and texts
// copied in.
void AppendTrustedHeir(JsonOut& out, const KindShare& k) {
  const size_t most =
      128 + k.name.size() + k.word.size() + k.fraction.size() + k.percent.size() + k.amount.size();
  char* const start = out.Reserve(most);
  char* p = start;
  size_t quotes = 0;
  const auto key = [&p, &quotes](JsonOut::Literal l) {
    std::memcpy(p, l.text.data(), l.text.size());
    p += l.text.size();
    quotes += l.quotes;
  };
  const auto text = [&p, &quotes](std::string_view s) {
    *p++ = '"';
    JsonOut::Copy(p, s.data(), s.size());
    p += s.size();
    *p++ = '"';
    quotes += 2;
  };
  const auto number = [&p](int v) { p = std::to_chars(p, p + 12, v).ptr; };
  WriteHeir(k, key, number, text);
  out.Wrote(static_cast<size_t>(p - start), quotes);
}

void AppendHeirs(JsonOut& out, const CaseModel& m) {
  out.Raw("\"heirs\":[");
  bool first = true;
  for (const KindShare& k : m.Result().kinds) {
    if (!first) out.Char(',');
    first = false;
    if (out.Trusting())
      AppendTrustedHeir(out, k);
    else
      WriteHeir(
          k, [&out](JsonOut::Literal l) { out.Raw(l); }, [&out](int v) { out.Int(v); },
          [&out](std::string_view s) { out.String(s); });
  }
  out.Char(']');
}

void AppendNotes(JsonOut& out, const CaseModel& m) {
  out.Raw("\"notes\":[");
  for (size_t i = 0; i < m.Notes().size(); ++i) {
    if (i) out.Char(',');
    out.RepeatedString(m.Notes()[i]);
  }
  out.Char(']');
}

// The input names as JSON strings, quoted once: "ebn", "bnt", ...
const std::array<std::string, kInputCount + 1>& QuotedInputNames() {
  static const auto names = [] {
    std::array<std::string, kInputCount + 1> q;
    for (int i = 1; i <= kInputCount; ++i) JsonString(q[i], kInputs[i].name);
    return q;
  }();
  return names;
}

// ,"withdrawn":[...]} closing the object: the input names and the punctuation are the
// program's own, left out of the object's check when they follow a checked text.
void AppendWithdrawn(JsonOut& out, const Outcome& o) {
  out.Own(",\"withdrawn\":[");
  for (size_t i = 0; i < o.withdrawn.size(); ++i) {
    if (i) out.Own(",");
    out.Own(QuotedInputNames()[o.withdrawn[i]], 2);
  }
  out.Own("]}");
}

// The rows of the result table as JSON arrays of eight texts, written as the row
// writer gives them: while the object is trusted the pieces of a cell are copied
// between quotes, else the cell is put together and checked as one text.
class JsonRows final : public TableRowSink {
 public:
  explicit JsonRows(JsonOut& out) : out_(out) {}
  void Row(const TableCells& cells) override {
    if (rows_++) out_.Char(',');
    if (!out_.Trusting()) {
      out_.Char('[');
      for (size_t col = 0; col < cells.size(); ++col) {
        if (col) out_.Char(',');
        cell_.assign(cells[col].a);
        cell_.append(cells[col].b);
        cell_.append(cells[col].c);
        out_.String(cell_);
      }
      out_.Char(']');
      return;
    }
    // Room for the whole row at once: ["a","b",...].
    size_t size = 1 + 3 * cells.size();
    for (const TableCell& cell : cells) size += cell.a.size() + cell.b.size() + cell.c.size();
    char* const start = out_.Reserve(size);
    char* p = start;
    *p++ = '[';
    const auto copy = [&p](std::string_view piece) {
      JsonOut::Copy(p, piece.data(), piece.size());
      p += piece.size();
    };
    for (const TableCell& cell : cells) {
      *p++ = '"';
      copy(cell.a);
      if (!cell.b.empty()) copy(cell.b);
      if (!cell.c.empty()) copy(cell.c);
      *p++ = '"';
      *p++ = ',';
    }
    p[-1] = ']';
    out_.Wrote(size, 2 * cells.size());
  }

 private:
  JsonOut& out_;
  size_t rows_ = 0;
  std::string cell_;  // a cell put together to be checked as one text
};

// The rows of the result table: straight from the calculation when it can, else as
// the table stores them.
void AppendTable(JsonOut& out, const CaseModel& m) {
  JsonRows rows(out);
  if (m.WriteTableRowsTo(rows)) return;
  TableCells cells;
  for (const ResRow& row : m.Table()) {
    for (size_t col = 0; col < cells.size(); ++col) cells[col] = {row[col], {}, {}};
    rows.Row(cells);
  }
}

// The estate's exact value, or the text as typed when it is no number. A number is
// written in ASCII digits and a point, which need no escaping: most estates fit in
// 64 bits and are written here without a temporary text.
void AppendEstate(JsonOut& out, const EstateEntry& estate) {
  if (!estate.Ok()) {
    out.String(estate.Typed());
    return;
  }
  const Estate& value = estate.Reading().value;
  if (value.units < 0 || value.units > static_cast<__int128>(UINT64_MAX) || value.scale < 0 ||
      value.scale > kEstateMaxDecimals) {
    out.Raw('"' + ExactText(value) + '"', 2);
    return;
  }
  // Digits, the decimals padded with zeros in front, and the point before them.
  char digits[48];
  const size_t scale = static_cast<size_t>(value.scale);
  const size_t pad = kEstateMaxDecimals + 1;
  std::memset(digits, '0', pad);
  char* const end = std::to_chars(digits + pad, digits + sizeof digits, static_cast<uint64_t>(value.units)).ptr;
  const size_t length = static_cast<size_t>(end - (digits + pad));
  const size_t shown = scale == 0 ? length : std::max(length, scale + 1);
  char text[52];
  size_t n = 0;
  text[n++] = '"';
  std::memcpy(text + n, end - shown, shown - scale);
  n += shown - scale;
  if (scale > 0) {
    text[n++] = '.';
    std::memcpy(text + n, end - scale, scale);
    n += scale;
  }
  text[n++] = '"';
  out.Raw(std::string_view(text, n), 2);
}

// ,"counts":{...}: every key is fixed and nearly every count is one digit, so the
// object is copied whole and the digits filled in; being the program's own text with
// digits, it is left out of the object's check when it follows a checked text.
void AppendCounts(JsonOut& out, const CaseModel& m) {
  struct Template {
    std::string text;
    size_t quotes = 0;
    std::array<size_t, kInputCount + 1> digitAt{};
  };
  static const Template counts = [] {
    Template t;
    t.text = ",\"counts\":{";
    for (int i = 1; i <= kInputCount; ++i) {
      t.text += (i > 1 ? "," : "") + QuotedInputNames()[i] + ":";
      t.digitAt[i] = t.text.size();
      t.text += '0';
    }
    t.text += '}';
    t.quotes = static_cast<size_t>(std::count(t.text.begin(), t.text.end(), '"'));
    return t;
  }();
  bool oneDigit = true;
  for (int i = 1; i <= kInputCount; ++i) oneDigit = oneDigit && static_cast<unsigned>(m.Count(i)) < 10;
  if (oneDigit) {
    char* p = out.Own(counts.text, counts.quotes);
    for (int i = 1; i <= kInputCount; ++i) p[counts.digitAt[i]] = static_cast<char>('0' + m.Count(i));
    return;
  }
  out.Raw(",\"counts\":{");
  for (int i = 1; i <= kInputCount; ++i) {
    if (i > 1) out.Char(',');
    out.Raw(QuotedInputNames()[i], 2);
    out.Char(':');
    out.Int(m.Count(i));
  }
  out.Char('}');
}

// The opening both objects share, from the school to the heirs; the full object also
// names the school and the special case and gives the deductions.
void AppendHead(JsonOut& out, const CaseModel& m, bool full) {
  out.Raw("{\"madhhab\":");
  out.Int(m.School());
  if (full) {
    out.Raw(",\"madhhab_name\":");
    out.String(m.MadhhabName());
  }
  if (m.Sex() == 0)
    out.Raw(",\"sex\":\"male\"");
  else
    out.Raw(",\"sex\":\"female\"");
  out.Raw(",\"estate\":");
  AppendEstate(out, m.EstateTyped());
  out.Char(',');
  if (full && m.EstateDeductions().Given()) AppendDeductionJson(out.Whole(), m);
  out.Raw("\"special_case\":");
  out.Int(m.Result().specialCase);
  if (full) {
    out.Raw(",\"special_case_name\":");
    out.String(m.Result().specialCaseName);
  }
  out.Raw(",\"label\":");
  out.RepeatedString(m.CaseLabel());
  out.Raw(",\"base\":");
  out.Int(m.Result().base);
  out.Char(',');
  AppendHeirs(out, m);
}
}  // namespace

namespace {
// One object and its line end. Its texts are first copied unchecked and the whole
// object checked at once; only an object with a text that needs escaping after all
// (a name with a quote mark, an estate in another code page) is written again with
// every text checked. `canTrust` is false for an object part of which goes to the
// output directly (it cannot be taken back).
template <class Write>
void AppendObject(std::string& text, bool canTrust, const Write& write) {
  JsonOut out(text);
  if (canTrust) {
    const size_t from = out.Size(), quotes = out.Quotes();
    out.Trust();
    write(out);
    if (out.EndTrust()) {
      out.Char('\n');
      return;
    }
    out.Rewind(from, quotes);
  }
  write(out);
  out.Char('\n');
}

void AppendFullObject(JsonOut& out, const CaseModel& m, const Outcome& o) {
  AppendHead(out, m, true);
  out.Raw(",\"table\":[");
  AppendTable(out, m);
  out.Raw("],\"residuaries\":[");
  bool first = true;
  for (int c : m.Result().residuaries.Members()) {
    if (c < kFirstKind || c > kLastKind) continue;
    if (!first) out.Char(',');
    first = false;
    out.Char('{');
    AppendKindAndName(out, c, m.KindName(c));
    out.Char('}');
  }
  out.Raw("],");
  AppendNotes(out, m);
  out.Raw(",\"absent\":");
  out.RepeatedString(m.AbsentText());
  AppendCounts(out, m);
  AppendWithdrawn(out, o);
}
}  // namespace

void AppendJson(std::string& text, const CaseModel& m, const Outcome& o) {
  AppendObject(text, !m.EstateDeductions().Given(),
               [&](JsonOut& out) { AppendFullObject(out, m, o); });
}

void AppendCompactJson(std::string& text, const CaseModel& m, const Outcome& o) {
  AppendObject(text, true, [&](JsonOut& out) {
    AppendHead(out, m, false);
    out.Char(',');
    AppendNotes(out, m);
    AppendWithdrawn(out, o);
  });
}

void AppendJsonError(std::string& out, long line, const std::string& error) {
  out += "{\"line\":" + std::to_string(line) + ",\"error\":";
  JsonString(out, error);
  out += "}\n";
}

void AppendCsv(std::string& out, const CaseModel& m) {
  for (const auto& row : m.Table()) {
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
  const size_t body = m.Table().empty() ? 0 : m.Table().size() - 1;
  std::array<size_t, 8> widths{};
  for (size_t r = 0; r < body; ++r)
    for (int c = 0; c < 8; ++c) widths[c] = std::max(widths[c], DisplayWidth(m.Table()[r][c]));
  for (size_t r = 0; r < m.Table().size(); ++r) {
    const auto& row = m.Table()[r];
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
  out += "\n" + m.StatusPanels()[1] + "\n";
  for (const auto& note : m.Notes())
    if (!note.empty()) out += note + "\n";
  if (!o.withdrawn.empty()) {
    out += "\n" + std::string(m.Arabic() ? "محجوبون: " : "Excluded: ");
    for (size_t i = 0; i < o.withdrawn.size(); ++i)
      out += (i ? ", " : "") + std::string(kInputs[o.withdrawn[i]].name);
    out += "\n";
  }
}

}  // namespace zalvar::cli
