// Writing and reading the kindred case file.
#include "kindred/kindred_file.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "files/captions.h"
#include "files/codepage.h"
#include "files/text_file.h"

namespace zalvar {

namespace {
// The refusals come in both languages; In(arabic) picks the one matching the interface. kWrongFile
// answers a first line that is not the case-file header, and kNotKindred answers a second line
// that is not the kindred marker.
constexpr BiText kWrongFile = {"هذا ليس هذا ملف تركات لبرنامج زلفار(تالفيك)ـ",
                               "This is not correct file for ZALVAR software"};
constexpr BiText kNotKindred = {"هذا الملف ليس ملف ذوي أرحام", "This is not a kindred case file"};
constexpr BiText kDamaged = {"ملف ذوي الأرحام تالف ولم يُفتح: ",
                             "The kindred case file is damaged and was not opened: "};
// Only an unquoted cell spelled exactly like this reads as null. A quoted 'Null' stays ordinary
// text, because SplitRow sets null only in its unquoted branch.
constexpr std::string_view kNullValue = "Null";
// More rows than any case can make: a count line beyond it is damage, not data.
constexpr int kMaxSectionRows = 100000;

// Wraps text in single quotes and doubles each quote inside, so O'Neil becomes 'O''Neil'. SplitRow
// undoes this when the row is read back.
std::string Quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// Puts a comma before each part except while the output is still empty. The parts come from N and
// Quote, which never return an empty string, so Joined("1", "'a'") gives 1,'a'.
template <class... Parts>
std::string Joined(const Parts&... parts) {
  std::string out;
  ((out += (out.empty() ? "" : ","), out += parts), ...);
  return out;
}

std::string N(int v) {
  return std::to_string(v);
}

// One value of a saved table row.
struct Cell {
  bool text = false;
  bool null = false;
  std::string value;
};

// Accepts an optional leading minus, then digits only, with no plus sign or spaces. The
// nine-character limit keeps the value inside int range (at most 999999999). "-12" gives -12,
// while "-" and "" give nothing.
std::optional<int> WholeNumber(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  bool negative = false;
  if (s[0] == '-') {
    negative = true;
    s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
  }
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return negative ? -v : v;
}

// Splits one saved row into cells. A quoted cell ends at a lone quote, and '' inside it becomes
// one quote; an unquoted cell runs to the next comma. Each cell must be followed by a comma or the
// end of the line. "'a''b',Null" gives the text a'b and a null cell, and "1," gives two cells, the
// second an empty unquoted one.
std::optional<std::vector<Cell>> SplitRow(std::string_view line) {
  std::vector<Cell> cells;
  size_t i = 0;
  while (true) {
    Cell c;
    if (i < line.size() && line[i] == '\'') {
      c.text = true;
      ++i;
      while (true) {
        if (i >= line.size()) return std::nullopt;  // an unclosed quote
        if (line[i] == '\'') {
          if (i + 1 < line.size() && line[i + 1] == '\'') {
            c.value += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        c.value += line[i++];
      }
    } else {
      const size_t end = line.find(',', i);
      c.value = std::string(
          line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      c.null = c.value == kNullValue;
      i = end == std::string_view::npos ? line.size() : end;
    }
    cells.push_back(std::move(c));
    if (i >= line.size()) break;
    if (line[i] != ',') return std::nullopt;
    ++i;
  }
  return cells;
}

// Cursor over the decoded lines; each read moves it forward by one line. Every failure throws
// KindredFileError, and the message gives a 1-based line number.
class Reader {
 public:
  Reader(const std::vector<std::string>& lines, bool arabic) : lines_(lines), arabic_(arabic) {}

  [[noreturn]] void Fail(const std::string& why, size_t line) const {
    throw KindredFileError(std::string(kDamaged.In(arabic_)) + "line " + std::to_string(line + 1) +
                           ": " + why);
  }
  // Blames the line read last, at_-1, which is where a bad value was found. Before any read it
  // blames the first line.
  [[noreturn]] void Fail(const std::string& why) const { Fail(why, at_ == 0 ? 0 : at_ - 1); }

  bool AtEnd() const { return at_ >= lines_.size(); }
  size_t Position() const { return at_; }

  // At the end of the lines it names the line just past the last one, since Fail adds 1 to
  // lines_.size().
  const std::string& Line(const char* what) {
    if (at_ >= lines_.size()) Fail(std::string("the file ends before ") + what, lines_.size());
    return lines_[at_++];
  }
  // Both bounds are inclusive; a value that is not a number and a value out of range get different
  // messages.
  int Number(const char* what, int lo, int hi) {
    const std::string& s = Line(what);
    const auto v = WholeNumber(s);
    if (!v) Fail(std::string(what) + " '" + s + "' is not a whole number");
    if (*v < lo || *v > hi)
      Fail(std::string(what) + " " + s + " is outside " + std::to_string(lo) + ".." +
           std::to_string(hi));
    return *v;
  }
  // Only 0 and 1 are accepted; any other number is refused as out of range.
  bool Flag(const char* what) { return Number(what, 0, 1) == 1; }

  // textColumns sets both how many cells the row needs and what each may be. A text column takes a
  // quoted value or Null. A number column takes only an unquoted whole number, so Null is refused
  // there.
  std::vector<Cell> Row(const char* table, const std::vector<bool>& textColumns) {
    const std::string& s = Line(table);
    const auto cells = SplitRow(s);
    if (!cells || cells->size() != textColumns.size())
      Fail(std::string("a row of ") + table + " does not have its " +
           std::to_string(textColumns.size()) + " values");
    for (size_t i = 0; i < cells->size(); ++i) {
      const Cell& c = (*cells)[i];
      if (textColumns[i]) {
        if (!c.text && !c.null)
          Fail(std::string("a row of ") + table + " has a text without quotes");
      } else if (c.text || c.null || !WholeNumber(c.value)) {
        Fail(std::string("a row of ") + table + " has an unreadable number");
      }
    }
    return *cells;
  }

 private:
  const std::vector<std::string>& lines_;
  bool arabic_;
  size_t at_ = 0;
};

// Dereferences without a check; it relies on Row having already accepted this cell as a number.
int Int(const Cell& c) {
  return *WholeNumber(c.value);
}
// A null cell and '' both load as empty text.
std::string Text(const Cell& c) {
  return c.null ? std::string() : c.value;
}

bool CountOk(int v) {
  return v >= 0 && v <= kKindredCountMax;
}

// Reads the five sections in the order KindredCaseLines writes them; each section is a row count
// followed by that many rows. It starts from Empty() so that the akMain relation columns are known
// beforehand; the file must repeat them, not set them.
KindredInputTables ReadTables(Reader& in) {
  KindredInputTables t = KindredInputTables::Empty();
  // The cap only rejects absurd counts; a section's real size is checked against the other
  // sections below.
  const auto section = [&](const char* table) { return in.Number(table, 0, kMaxSectionRows); };

  const int mains = section("the akMain rows");
  if (mains != kAkMainRowCount)
    in.Fail("akMain must hold " + std::to_string(kAkMainRowCount) + " rows");
  for (int g = 0; g < mains; ++g) {
    const auto r = in.Row("akMain", std::vector<bool>(13, false));
    AkMainRow& row = t.akMain[g];
    // Column 0 must be the group number 1, 2, ... in turn. The columns from 1 must equal the
    // relations Empty() already holds, and the columns from 7 are the counts.
    if (Int(r[0]) != g + 1) in.Fail("akMain rows out of order");
    for (int k = 0; k < kIntermediaryKinds; ++k) {
      if (Int(r[1 + k]) != row.n[k]) in.Fail("akMain row " + N(g + 1) + " names other relations");
      row.c[k] = Int(r[7 + k]);
      if (!CountOk(row.c[k])) in.Fail("akMain row " + N(g + 1) + " has a count outside 0..200");
    }
  }

  // Catches repeated row ids; the set is cleared and reused for EBL2 and EBL3.
  std::set<int> ids;
  const int children = section("the akChild rows");
  for (int i = 0; i < children; ++i) {
    const auto r = in.Row("akChild", {false, true, false, false, false, false, false});
    AkChildRow row{Int(r[0]), Text(r[1]), Int(r[2]), Int(r[3]), Int(r[4]), Int(r[5]), Int(r[6])};
    if (!ids.insert(row.id).second) in.Fail("akChild repeats row " + N(row.id));
    // A child must point to an existing group and kind, and that kind must hold a relation (n not
    // 0) in its group.
    if (row.gId < 1 || row.gId > kAkMainRowCount || row.KId < 1 || row.KId > kIntermediaryKinds ||
        t.akMain[row.gId - 1].n[row.KId - 1] == 0)
      in.Fail("akChild row " + N(row.id) + " belongs to no intermediary kind");
    if (!CountOk(row.S) || !CountOk(row.D))
      in.Fail("akChild row " + N(row.id) + " has a count outside 0..200");
    t.akChild.push_back(std::move(row));
  }

  const int siblings = section("the EBL1 rows");
  if (siblings != kSiblingKinds) in.Fail("EBL1 must hold five rows");
  for (int i = 0; i < siblings; ++i) {
    const auto r = in.Row("EBL1", {false, false});
    if (Int(r[0]) != i + 1) in.Fail("EBL1 rows out of order");
    t.EBL1[i].C = Int(r[1]);
    if (!CountOk(t.EBL1[i].C)) in.Fail("EBL1 has a count outside 0..200");
  }

  ids.clear();
  const int branches = section("the EBL2 rows");
  for (int i = 0; i < branches; ++i) {
    const auto r = in.Row("EBL2", {false, false, false, false, true, false});
    Ebl2Row row{Int(r[0]), Int(r[1]), Int(r[2]), Int(r[3]), Text(r[4]), Int(r[5])};
    if (!ids.insert(row.id).second) in.Fail("EBL2 repeats row " + N(row.id));
    // EBL1 is already read at this point, so KKind can be checked to lie within 1..the count of
    // its sibling kind, and Kind must be 0 or 1.
    if (row.idL1 < 1 || row.idL1 > kSiblingKinds || (row.Kind != 0 && row.Kind != 1) ||
        row.KKind < 1 || row.KKind > t.EBL1[row.idL1 - 1].C)
      in.Fail("EBL2 row " + N(row.id) + " belongs to no dead sibling");
    if (!CountOk(row.C)) in.Fail("EBL2 row " + N(row.id) + " has a count outside 0..200");
    t.EBL2.push_back(std::move(row));
  }

  // The EBL2 ids are kept here before the set is reused, so that each EBL3 row can be matched to
  // its parent.
  const std::set<int> branchIds = ids;
  ids.clear();
  const int grandchildren = section("the EBL3 rows");
  for (int i = 0; i < grandchildren; ++i) {
    const auto r = in.Row("EBL3", {false, false, false, false, true});
    Ebl3Row row{Int(r[0]), Int(r[1]), Int(r[2]), Int(r[3]), Text(r[4])};
    if (!ids.insert(row.id).second) in.Fail("EBL3 repeats row " + N(row.id));
    if (!branchIds.count(row.idL2)) in.Fail("EBL3 row " + N(row.id) + " belongs to no EBL2 row");
    if (!CountOk(row.E) || !CountOk(row.B))
      in.Fail("EBL3 row " + N(row.id) + " has a count outside 0..200");
    t.EBL3.push_back(std::move(row));
  }

  // The sections must describe one another: rows made for every count.
  for (int g = 1; g <= kAkMainRowCount; ++g)
    for (int k = 1; k <= kIntermediaryKinds; ++k) {
      const auto made = std::count_if(t.akChild.begin(), t.akChild.end(), [&](const AkChildRow& r) {
        return r.gId == g && r.KId == k;
      });
      if (made != t.akMain[g - 1].c[k - 1])
        in.Fail("akChild does not match the counts of akMain group " + N(g));
    }
  for (int s = 1; s <= kSiblingKinds; ++s) {
    // Sibling kinds 1 and 3 make one EBL2 row per dead sibling and the others make two, so a count
    // of 3 in EBL1 row 2 needs six EBL2 rows with idL1 2.
    const int perSibling = (s == 1 || s == 3) ? 1 : 2;
    const auto made =
        std::count_if(t.EBL2.begin(), t.EBL2.end(), [&](const Ebl2Row& r) { return r.idL1 == s; });
    if (made != perSibling * t.EBL1[s - 1].C)
      in.Fail("EBL2 does not match the dead siblings of EBL1");
  }
  // Each EBL2 row's C must equal the number of EBL3 rows that name it as idL2.
  for (const auto& b : t.EBL2) {
    const auto made = std::count_if(t.EBL3.begin(), t.EBL3.end(),
                                    [&](const Ebl3Row& r) { return r.idL2 == b.id; });
    if (made != b.C) in.Fail("EBL3 does not match the children of EBL2 row " + N(b.id));
  }
  return t;
}
}  // namespace

// akMain holds no text, so its values are joined without quoting: the id, then every n, then every
// c.
std::string TableRowText(const AkMainRow& r) {
  std::string out = N(r.id);
  for (int v : r.n) out += "," + N(v);
  for (int v : r.c) out += "," + N(v);
  return out;
}
std::string TableRowText(const AkChildRow& r) {
  return Joined(N(r.id), Quote(r.FName), N(r.gId), N(r.KId), N(r.S), N(r.D), N(r.PSno));
}
std::string TableRowText(const Ebl1Row& r) {
  return Joined(N(r.id), N(r.C));
}
std::string TableRowText(const Ebl2Row& r) {
  return Joined(N(r.id), N(r.idL1), N(r.C), N(r.Kind), Quote(r.NName), N(r.KKind));
}
std::string TableRowText(const Ebl3Row& r) {
  return Joined(N(r.id), N(r.idL2), N(r.E), N(r.B), Quote(r.NName));
}

// Lines in order: header, kindred marker, estate, school, sex, siblings question, spouse count and
// husband box. The proximity layout then gives only counts by relation number. The other layout
// gives the tree between two marks, the five table sections, and counts by substitution row.
std::vector<std::string> KindredCaseLines(const KindredCase& k) {
  std::vector<std::string> lines;
  lines.emplace_back(kCaseFileHeader);
  lines.emplace_back(kKindredCaseMarker);
  lines.push_back(k.EstateText());
  lines.push_back(N(k.School()));
  lines.push_back(k.IsMale() ? "1" : "0");
  lines.push_back(k.Question(0) ? "1" : "0");
  lines.push_back(N(k.WifCount()));
  lines.push_back(k.ZojChk() ? "1" : "0");
  std::vector<std::pair<int, int>> counts;
  if (k.IsProximity()) {
    // Only positive counts are written; a relation left at zero is simply absent.
    for (int n = 1; n <= kRhmRowCount; ++n)
      if (k.Count1(n) > 0) counts.emplace_back(n, k.Count1(n));
  } else {
    lines.emplace_back(kKindredTreeMark);
    for (auto& l : k.Tree().TextLines()) lines.push_back(std::move(l));
    lines.emplace_back(kKindredTreeMark);
    const auto& t = k.Tables();
    const auto section = [&](const auto& rows) {
      lines.push_back(N(static_cast<int>(rows.size())));
      for (const auto& r : rows) lines.push_back(TableRowText(r));
    };
    section(t.akMain);
    section(t.akChild);
    section(t.EBL1);
    section(t.EBL2);
    section(t.EBL3);
    for (const auto& r : k.Relations().NzlRows())
      if (k.Count2(r.id) > 0) counts.emplace_back(r.id, k.Count2(r.id));
  }
  // The number of pairs comes first, then each key and its count on lines of their own.
  lines.push_back(N(static_cast<int>(counts.size())));
  for (auto [key, count] : counts) {
    lines.push_back(N(key));
    lines.push_back(N(count));
  }
  const auto& names = k.Names();
  // Names start at index 1, and index 0 is never written. Missing names are written as empty
  // lines, so the line count follows RhmRes even where fewer names were typed.
  for (size_t c = 1; c < std::max(names.size(), k.RhmRes().size()); ++c)
    lines.push_back(c < names.size() ? names[c] : std::string());
  return lines;
}

// The header and the marker are checked before the Reader starts, so that each has its own
// message. The Reader then reads both again only to move its cursor past them.
KindredCase::Snapshot ParseKindredCase(const std::vector<std::string>& lines, bool arabic) {
  if (lines.empty() || lines[0] != kCaseFileHeader)
    throw KindredFileError(std::string(kWrongFile.In(arabic)));
  if (lines.size() < 2 || lines[1] != kKindredCaseMarker)
    throw KindredFileError(std::string(kNotKindred.In(arabic)));
  Reader in(lines, arabic);
  in.Line("the header");
  in.Line("the kindred mark");
  KindredCase::Snapshot s;
  s.estate = in.Line("the estate");
  s.school = in.Number("the school", Hanafi, Hanbali);
  s.male = in.Flag("the sex");
  s.chk0 = in.Flag("the siblings question");
  s.wifCount = in.Number("the spouse count", 0, kMaxWives);
  s.zojChk = in.Flag("the husband box");
  // A woman's spouse count is the husband count, so anything above one is damage.
  if (!s.male && s.wifCount > 1) in.Fail("a woman has at most one husband");
  // Hanafi keys are relation numbers, and the other schools' keys are substitution rows. Keys must
  // be distinct, so their number cannot exceed keyMax either.
  int keyMax = kRhmRowCount;
  if (s.school != Hanafi) {
    keyMax = kRhmNzlRowCount;
    if (in.Line("the tree") != kKindredTreeMark)
      in.Fail("the descendants tree does not begin with " + std::string(kKindredTreeMark));
    // The position of the first tree line lets a Parse error at tree index bad be reported at file
    // line first+bad.
    const size_t first = in.Position();
    std::vector<std::string> tree;
    while (true) {
      const std::string& l = in.Line("the end of the descendants tree");
      if (l == kKindredTreeMark) break;
      tree.push_back(l);
    }
    std::string error;
    size_t bad = 0;
    s.tree = DescendantsTree::Parse(tree, error, &bad);
    if (!s.tree) in.Fail("descendants tree: " + error, first + bad);
    s.tables = ReadTables(in);
  }
  const int m = in.Number("the number of counts", 0, keyMax);
  std::set<int> seen;
  for (int i = 0; i < m; ++i) {
    const int key =
        in.Number(s.school == Hanafi ? "the relation number" : "the substitution row", 1, keyMax);
    if (!seen.insert(key).second) in.Fail("the count of " + N(key) + " is given twice");
    // A count of 0 is accepted even though the writer only writes positive counts.
    const int count = in.Number("the count", 0, kKindredCountMax);
    s.counts.emplace_back(key, count);
  }
  while (!in.AtEnd()) s.names.push_back(in.Line("a name"));
  return s;
}

std::string MySave1(const KindredCase& kase, const std::filesystem::path& file) {
  WriteCp1256Lines(file, KindredCaseLines(kase));
  return CaseBaseName(file.string());
}

std::string MyOpen1(KindredCase& kase, const std::filesystem::path& file,
                    const std::vector<std::string>& lines) {
  kase.Load(ParseKindredCase(lines, kase.Language()));
  return CaseBaseName(file.string());
}

std::string MyOpen1(KindredCase& kase, const std::filesystem::path& file) {
  // An empty result from ReadFileBytes is reported as a FileError. Otherwise the bytes are decoded
  // from Windows-1256 and split into lines.
  const auto bytes = ReadFileBytes(file);
  if (!bytes) throw FileError("cannot open " + file.string() + ": no such file");
  return MyOpen1(kase, file, SplitLines(Cp1256ToUtf8(*bytes)));
}

// Parses before anything is touched, so a refused file leaves both the case and the window as they
// were, and the message is kept in lastError. Only KindredFileError is caught here; other
// exceptions pass to the caller.
void KindredFileReader::MyOpen1(const std::filesystem::path& file,
                                const std::vector<std::string>& lines, const ShowMessageFn& show) {
  lastLoaded = false;
  lastError.clear();
  KindredCase::Snapshot snapshot;
  try {
    snapshot = ParseKindredCase(lines, kase_.Language());
  } catch (const KindredFileError& e) {
    lastError = file.string() + ": " + e.what();
    if (show) show(lastError);
    return;
  }
  // The window opens before Load and MarkUnmodified, so the loaded case starts out counted as
  // unmodified.
  if (openWindow) openWindow();
  kase_.Load(snapshot);
  lastLoaded = true;
  MarkUnmodified();
  if (loaded) loaded(CaseBaseName(file.string()));
}

// Compares whole file images, so a change that only shows in the file, such as a typed name,
// counts as a modification.
bool KindredFileReader::KindredModified() const {
  return KindredCaseLines(kase_) != unmodified_;
}

void KindredFileReader::MarkUnmodified() {
  unmodified_ = KindredCaseLines(kase_);
}

// The spouse input cleared depends on the sex: a man's wife count is set to 0, and a woman's
// husband box is cleared.
void KindredFileReader::NewKindredCase() {
  kase_.DelAllBtnClick();
  if (kase_.IsMale())
    kase_.SetWives(0);
  else
    kase_.SetHusband(false);
  // The emptied case becomes the new baseline, so it is not reported as changed.
  MarkUnmodified();
  if (renewed) renewed();
}

// If MySave1 throws, the baseline and the saved callback are skipped, so the case still counts as
// modified.
std::string KindredFileReader::WriteKindredCase(const std::filesystem::path& file) {
  const std::string caption = zalvar::MySave1(kase_, file);
  MarkUnmodified();
  if (saved) saved(caption);
  return caption;
}

}  // namespace zalvar
