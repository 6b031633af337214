// The relation lists built from the shipped tab-separated tables, and their derivation rules.
#include "kindred/relation_lists.h"

#include <charconv>
#include <stdexcept>

#include "kindred/seed_text.h"

namespace zalvar {
namespace {

struct WordPair {
  std::string_view arabic;
  std::string_view english;
};

// Applied in this order, each pair replacing every occurrence, so longer phrases come
// before the words they contain. "أخ/ت لأم" must go before "لأم" is replaced.
constexpr WordPair kWordTable[] = {
    {"أخ/ت لأم", "brt-M"}, {"ابن", "son"},       {"بنت", "dat"},       {"شقيقة", "sis-2"},
    {"اخت لأب", "sis-F"},  {"أخت لأب", "sis-F"}, {"اخت لأم", "sis-M"}, {"أخت لأم", "sis-M"},
    {"شقيق", "brt-2"},     {"اخ لأب", "brt-F"},  {"أخ لأب", "brt-F"},  {"اخ لأم", "brt-M"},
    {"أخ لأم", "brt-M"},   {"عمة", "Fant"},      {"خالة", "Mant"},     {"عم", "Func"},
    {"خال", "Munc"},       {"لأب", "-F"},        {"لاب", "-F"},        {"لأم", "-M"},
    {"لام", "-M"},         {"أم", "Mth"},        {"أب", "Fth"},
};

// In the name of an aunt or uncle, "full" is the suffix "-2", not a full sibling.
constexpr std::string_view kAuntUncleMarks[] = {"عم ", "عمة", "خال ", "خالة"};
// Inside an aunt or uncle name, these two words become kFullSuffix instead of their sibling codes.
constexpr std::string_view kFullWords[] = {"شقيقة", "شقيق"};
constexpr std::string_view kFullSuffix = "-2";

constexpr std::string_view kMaleFirstWords[] = {"ابن", "أب", "عم", "خال"};
constexpr std::string_view kAscendantFirstWords[] = {"أب", "أم"};

// SortNo of the heirs whose substitution rows belong to the descent and maternal sides;
// every other heir is on the paternal side.
constexpr int kDescentSortNos[] = {1, 2, 3};
// Side codes stored in Side2. Any SortNo in neither list, including one outside 1..32, is
// paternal.
constexpr int kMaternalSortNos[] = {5, 9, 11, 17, 22};
constexpr int kSideDescent = 1;
constexpr int kSideMaternal = 2;
constexpr int kSidePaternal = 3;

// The search resumes after the inserted text, so a replacement that contains from is not replaced
// again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// This gives the text up to the first space, or all of it when there is none.
std::string_view FirstWord(std::string_view text) {
  return text.substr(0, text.find(' '));
}

template <size_t N>
bool Contains(const std::string_view (&words)[N], std::string_view word) {
  for (auto w : words) {
    if (w == word) return true;
  }
  return false;
}

template <size_t N>
bool Contains(const int (&numbers)[N], int n) {
  for (int x : numbers) {
    if (x == n) return true;
  }
  return false;
}

// Only spaces are trimmed, not tabs.
std::string TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// The whole text must be a number. Empty text, trailing characters, a leading plus or blank, and
// values outside int all fail. A leading minus is accepted.
std::optional<int> ToInt(std::string_view s) {
  int n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return n;
}

// Rows of a shipped table; the first line must name the expected columns.
std::vector<std::vector<std::string_view>> ReadTable(std::string_view text,
                                                     std::string_view expectedHeader) {
  // Cells are views into text, so text must outlive the result. The shipped tables are static.
  // Empty text gives no rows and no header check.
  std::vector<std::vector<std::string_view>> rows;
  bool header = true;
  size_t columns = 0;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    // Blank lines are skipped anywhere, including after the final newline.
    if (line.empty()) continue;
    std::vector<std::string_view> cells;
    for (;;) {
      size_t tab = line.find('\t');
      cells.push_back(line.substr(0, tab));
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    if (header) {
      std::string joined;
      for (size_t i = 0; i < cells.size(); ++i) {
        joined += (i ? "\t" : "");
        joined += cells[i];
      }
      if (joined != expectedHeader) throw std::logic_error("relation table header: " + joined);
      columns = cells.size();
      header = false;
      continue;
    }
    // Every data row must have exactly as many cells as the header.
    if (cells.size() != columns) throw std::logic_error("relation table row width");
    rows.push_back(std::move(cells));
  }
  return rows;
}

int Number(std::string_view cell) {
  auto n = ToInt(cell);
  if (!n) throw std::logic_error("relation table number: " + std::string(cell));
  return *n;
}

// BuildRhmNzl finds an heir at position SortNo - 1, so this depends on the table listing the heirs
// in SortNo order.
std::vector<SubstitutedHeir> BuildHeirs() {
  std::vector<SubstitutedHeir> heirs;
  for (const auto& c : ReadTable(kNzlHeirsTsv, "SortNo\tNzlA\tNzlE")) {
    heirs.push_back({Number(c[0]), std::string(c[1]), std::string(c[2])});
  }
  return heirs;
}

// Qe and Sex1 are derived from the Arabic name in column 2. NzlE is always Null and Count1 always
// absent.
std::vector<RhmRow> BuildRhm() {
  std::vector<RhmRow> rows;
  for (const auto& c : ReadTable(kRhmTsv, "No1\tgroup1\tQa\tFirst1\tNzlA\tNote1\tSide1")) {
    RhmRow r;
    r.No1 = Number(c[0]);
    r.group1 = Number(c[1]);
    r.Qa = NullIfEmpty(c[2]);
    r.First1 = NullIfEmpty(c[3]);
    r.Qe = NullIfEmpty(RelationEnglish(c[2]));
    r.NzlA = NullIfEmpty(c[4]);
    r.NzlE = std::string(kNullText);
    r.Count1 = std::nullopt;
    r.Note1 = NullIfEmpty(c[5]);
    r.Sex1 = RelationSex(c[2]);
    r.Side1 = NullIfEmpty(c[6]);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<RhmNzlRow> BuildRhmNzl() {
  const auto& heirs = SubstitutedHeirs();
  std::vector<RhmNzlRow> rows;
  for (const auto& c : ReadTable(
           kRhmNzlTsv, "id\tSortNo\tNo2\tQa2\tDqrbaFather\tQQrba\tNzlA2\tQQrba2\tNote2\tHjb")) {
    RhmNzlRow r;
    r.id = Number(c[0]);
    r.SortNo = Number(c[1]);
    if (r.SortNo < 1 || r.SortNo > static_cast<int>(heirs.size())) {
      throw std::logic_error("relation table SortNo");
    }
    const SubstitutedHeir& heir = heirs[r.SortNo - 1];
    // The Arabic name is trimmed before Qe2 and Sex2 are derived, so trailing blanks reach
    // neither. NzlA and NzlE come from the heir, not from the row.
    std::string qa = TrimRight(c[3]);
    r.No2 = Number(c[2]);
    r.Qa2 = NullIfEmpty(qa);
    r.Qe2 = NullIfEmpty(RelationEnglish(qa));
    r.NzlA = NullIfEmpty(heir.NzlA);
    r.NzlE = NullIfEmpty(heir.NzlE);
    r.Count2 = 0;
    r.Note2 = NullIfEmpty(TrimRight(c[8]));
    r.Sex2 = RelationSex(qa);
    r.Side2 = SideOfSortNo(r.SortNo);
    r.DqrbaFather = Number(c[4]);
    r.QQrba = NullIfEmpty(TrimRight(c[5]));
    r.NzlA2 = NullIfEmpty(TrimRight(c[6]));
    r.QQrba2 = NullIfEmpty(TrimRight(c[7]));
    r.Hjb = NullIfEmpty(TrimRight(c[9]));
    r.Mahjob = 0;
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace

const std::array<std::array<int, 6>, kAkMainRowCount> kAkMainGroups = {{
    {0, 109, 0, 111, 113, 115},
    {117, 119, 121, 123, 125, 127},
    {173, 175, 181, 183, 189, 191},
    {313, 315, 321, 323, 329, 331},
    {317, 319, 325, 327, 333, 335},
    {0, 153, 0, 159, 165, 167},
    {0, 245, 0, 259, 273, 275},
    {177, 179, 185, 187, 193, 195},
    {289, 291, 297, 299, 305, 307},
    {155, 157, 161, 163, 169, 171},
    {251, 253, 265, 267, 281, 283},
    {293, 295, 301, 303, 309, 311},
    {255, 257, 269, 271, 285, 287},
    {247, 249, 261, 263, 277, 279},
    {67, 0, 0, 0, 0, 0},
    {0, 65, 0, 0, 0, 0},
    {0, 0, 70, 0, 0, 0},
    {0, 0, 0, 68, 0, 0},
    {0, 0, 0, 0, 71, 0},
    {77, 0, 0, 0, 0, 0},
    {0, 79, 0, 0, 0, 0},
    {0, 81, 0, 0, 0, 0},
    {0, 0, 83, 0, 0, 0},
    {0, 0, 0, 85, 0, 0},
    {0, 0, 0, 87, 0, 0},
    {0, 0, 0, 0, 89, 0},
    {0, 0, 0, 0, 91, 0},
    {107, 0, 0, 0, 0, 0},
    {151, 0, 0, 0, 0, 0},
    {243, 0, 0, 0, 0, 0},
    {75, 0, 0, 0, 0, 0},
    {0, 0, 76, 0, 0, 0},
    {0, 0, 108, 0, 0, 0},
    {0, 0, 152, 0, 0, 0},
    {0, 0, 244, 0, 0, 0},
    {343, 0, 0, 0, 0, 0},
    {0, 0, 344, 0, 0, 0},
}};

// Each seed list is parsed on its first call. A malformed table throws std::logic_error there.
const std::vector<RhmRow>& RhmSeed() {
  static const std::vector<RhmRow> rows = BuildRhm();
  return rows;
}

const std::vector<RhmNzlRow>& RhmNzlSeed() {
  static const std::vector<RhmNzlRow> rows = BuildRhmNzl();
  return rows;
}

const std::vector<SubstitutedHeir>& SubstitutedHeirs() {
  static const std::vector<SubstitutedHeir> heirs = BuildHeirs();
  return heirs;
}

std::string RelationEnglish(std::string_view arabic) {
  std::string text(arabic);
  bool auntOrUncle = false;
  // The marks are searched in the untouched text, before any replacement, and anywhere in it.
  for (auto mark : kAuntUncleMarks) auntOrUncle = auntOrUncle || text.find(mark) != text.npos;
  for (const auto& pair : kWordTable) {
    bool full = Contains(kFullWords, pair.arabic);
    // The pairs run in table order over text already partly replaced. Words the table does not
    // match stay in Arabic.
    ReplaceAll(text, pair.arabic, auntOrUncle && full ? kFullSuffix : pair.english);
  }
  return text;
}

int RelationSex(std::string_view arabic) {
  // The first word must match exactly. A name with no space is its own first word.
  return Contains(kMaleFirstWords, FirstWord(arabic)) ? 1 : 0;
}

bool IsAscendant(std::string_view arabic) {
  return Contains(kAscendantFirstWords, FirstWord(arabic));
}

int ClampedCount(std::string_view arabic, int count) {
  // A count of 0 or below, or 1, is kept as it is.
  return count > 1 && IsAscendant(arabic) ? 1 : count;
}

int SideOfSortNo(int sortNo) {
  if (Contains(kDescentSortNos, sortNo)) return kSideDescent;
  if (Contains(kMaternalSortNos, sortNo)) return kSideMaternal;
  return kSidePaternal;
}

std::string NullIfEmpty(std::string_view value) {
  // Only an empty text or a single blank counts as empty. Two blanks are kept as they are.
  if (value.empty() || value == " ") return std::string(kNullText);
  return std::string(value);
}

std::string ShownText(std::string_view stored) {
  return stored == kNullText ? std::string() : std::string(stored);
}

std::optional<std::vector<std::pair<int, int>>> ParseExclusionList(std::string_view first1) {
  std::vector<std::pair<int, int>> ranges;
  // Null or empty gives an empty list of ranges, not a failure.
  if (first1 == kNullText || first1.empty()) return ranges;
  if (first1.front() == ',') first1.remove_prefix(1);
  while (true) {
    size_t comma = first1.find(',');
    std::string_view token = first1.substr(0, comma);
    bool last = comma == std::string_view::npos;
    size_t dash = token.find('-');
    if (dash == std::string_view::npos) {
      auto n = ToInt(token);
      // A bare number is valid only as the last token. For example ",5-9,20" gives 5..9 and
      // 20..336. An empty token, from a trailing or doubled comma, fails here or in ToInt.
      if (!n || !last) return std::nullopt;
      ranges.emplace_back(*n, kRhmRowCount);
    } else {
      auto a = ToInt(token.substr(0, dash));
      auto b = ToInt(token.substr(dash + 1));
      // A negative start such as "-3" leaves an empty part before the dash and fails. A range must
      // not run backwards.
      if (!a || !b || *a > *b) return std::nullopt;
      ranges.emplace_back(*a, *b);
    }
    if (last) break;
    first1.remove_prefix(comma + 1);
  }
  return ranges;
}

}  // namespace zalvar
