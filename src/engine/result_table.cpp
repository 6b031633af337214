// The result table: one row per person (and a group row for kinds with several
// persons) with share word, corrected fraction, percentage and amount, the closing
// rows, the typed names carried across recalculations and the absent-relatives text.
#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "engine/append_int.h"
#include "engine/case_model.h"
#include "engine/word_pairs.h"

namespace zalvar {

namespace {
const std::string kGroupName(22, 'X');
const std::string kStars43(43, '*');
constexpr std::array<std::string_view, 8> kHeadersAr = {
    " م", "الاسم", "القرابة", "العدد", "النسبة", "التصحيح", "النسبة%", "الحصة النهائية"};
constexpr std::array<std::string_view, 8> kHeadersEn = {
    "No.", "Name", "Relationship", "Count", "Proportion", "Correction", "Proportion %",
    "Final portion"};

bool Contains(const std::string& s, std::string_view part) {
  return s.find(part) != std::string::npos;
}

// The k-th item (1-based) of a "+"-separated list; empty when there is none.
std::string PlusItem(const std::string& list, int k) {
  size_t start = 0;
  for (int i = 1; i < k; ++i) {
    const size_t p = list.find('+', start);
    if (p == std::string::npos) return {};
    start = p + 1;
  }
  const size_t end = list.find('+', start);
  return list.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
}  // namespace

namespace {
// Whether a remembered "relationship###name" line holds a name to put back.
bool HasName(std::string_view line) {
  const size_t sep = line.find("###");
  return sep != std::string_view::npos && sep + 3 != line.size();
}

const std::string kWifeAr = "زوجة", kWifeEn = "Wife";
}  // namespace

CaseModel::OneKindFrom CaseModel::FindOneKind(const std::string& kindName) const {
  // The name is `*s`, followed by a space when `spaced` (a label made into a name).
  OneKindFrom from;
  const std::string* s = &kindName;
  const auto take = [&](OneKindFrom::Source source, const std::string& name, bool spaced,
                        int one = 0) {
    from = {source, static_cast<uint8_t>(one), spaced};
    s = &name;
  };
  const auto is = [&](std::string_view other) {
    if (!from.spaced) return *s == other;
    return other.size() == s->size() + 1 && other.back() == ' ' && other.starts_with(*s);
  };
  const auto has = [&](std::string_view part) {
    if (Contains(*s, part)) return true;
    // A part ending in a space may end at the added space.
    return from.spaced && part.back() == ' ' && s->ends_with(part.substr(0, part.size() - 1));
  };
  if (has("زوجات")) take(OneKindFrom::WifeAr, kWifeAr, false);
  if (has("WiveS")) take(OneKindFrom::WifeEn, kWifeEn, false);
  if (has("جدات ") || has("GrandmotherS ")) take(OneKindFrom::GrandmothersLabel, inputs[jda].label, true);
  static constexpr std::array<std::pair<int, int>, 8> kPlural = {{
      {kDaughters, kDaughter},
      {kSonsDaughters, kSonsDaughter},
      {kFullBrothers, kFullBrother},
      {kFullSisters, kFullSister},
      {kPaternalBrothers, kPaternalBrother},
      {kPaternalSisters, kPaternalSister},
      {kMaternalSiblings, kMaternalSibling},
      {kSonsSonsDaughters, kSonsSonsDaughter},
  }};
  for (auto [many, one] : kPlural)
    if (is(ResultTd1[1][many])) take(OneKindFrom::KindName, ResultTd1[1][one], false, one);
  if (is("الجد ") || is("جد ") || is("Grandfather "))
    take(OneKindFrom::GrandfatherLabel, inputs[jd].label, true);
  return from;
}

std::string_view CaseModel::OneKindName(const std::string& kindName, bool& spaced) const {
  OneKindFrom from;
  // A kind name of the case: the search depends on the kind names alone, so its
  // outcome is kept until one is written again (a batch writes the table of
  // every line from the same captions).
  const auto& names = ResultTd1[1];
  const std::less<const std::string*> before;
  if (!before(&kindName, names.data()) && before(&kindName, names.data() + names.size())) {
    const int c = static_cast<int>(&kindName - names.data());
    if (oneKindsId_ != kindNamesStamp_) {
      oneKindsFound_ = {};
      oneKindsId_ = kindNamesStamp_;
    }
    if (!oneKindsFound_.Has(c)) {
      oneKinds_[static_cast<size_t>(c)] = FindOneKind(kindName);
      oneKindsFound_.Add(c);
    }
    from = oneKinds_[static_cast<size_t>(c)];
  } else {
    from = FindOneKind(kindName);
  }
  spaced = from.spaced;
  switch (from.source) {
    case OneKindFrom::WifeAr:
      return kWifeAr;
    case OneKindFrom::WifeEn:
      return kWifeEn;
    case OneKindFrom::GrandmothersLabel:
      return inputs[jda].label;
    case OneKindFrom::KindName:
      return ResultTd1[1][from.one];
    case OneKindFrom::GrandfatherLabel:
      return inputs[jd].label;
    case OneKindFrom::Itself:
      break;
  }
  return kindName;
}

TableCell CaseModel::PersonRelation(const std::string& kindName) const {
  bool spaced = false;
  const std::string_view name = OneKindName(kindName, spaced);
  return {"   ", name, spaced ? " " : ""};
}

void CaseModel::FindTrk() {
  // Texts of an earlier calculation still due give way to this one's. Every change
  // of the case writes them first, so an earlier calculation whose texts are due saw
  // this very case and ended as this one will: its texts are this one's.
  bool started = false;
  try {
    ComputeTables(started);
  } catch (...) {
    // Failing before it lays out its kinds, the calculation leaves the table as it was.
    if (!started) {
      WriteDueTexts();
      StartResult();
    }
    FinishResult();
    throw;
  }
  FinishResult();
}

void CaseModel::StartResult() {
  // Resized in place: the texts keep their storage from one calculation to the next.
  result_.kinds.resize(static_cast<size_t>(PresentKinds.Size()));
  size_t i = 0;
  for (int c : PresentKinds.Members()) {
    KindShare& k = result_.kinds[i++];
    k.kind = c;
    k.name = ResultTd1[1][c];
    k.count = kindCount[c];
    k.share = shareWords[c];
    k.word = ShareWordText(k.share, Language);
    k.person = {0, 1};
    k.fraction.clear();
    k.percent.clear();
    k.amount.clear();
  }
}

void CaseModel::FinishResult() {
  CaseResult& r = result_;
  r.base = CaseBase;
  r.specialCase = SpecialCase;
  r.specialCaseName = SpecialCaseName;
  r.label = ResultTd1[0][1];
  r.residuaries = AsbKinds;
}

void CaseModel::ComputeTables(bool& started) {
  const Refreshing refreshing(*this);
  // An estate that cannot be computed leaves every amount empty: the table shows
  // the case's persons and fractions but no amount of some other estate. The
  // error is raised once the result is complete.
  const bool computable = EstateText.Ok();
  if (listener) listener->BeforeFindTrk();
  FindJDWL();
  StartResult();
  started = true;
  // From here on the texts are this calculation's; they are written when first read.
  sharesDue_ = tableDue_ = absentDue_ = true;
  reached_ = Reached::Words;
  partialKinds_ = 0;

  StToNsb();
  for (KindShare& k : result_.kinds) k.person = NsbTable[k.kind];
  reached_ = Reached::Fractions;

  // Percentages are amounts of an estate of 100, which always fit: only the estate's
  // own amounts can fail.
  partialKinds_ = result_.kinds.size();
  reached_ = Reached::Percents;
  if (computable) CheckAmounts(EstateText.Reading().value);
  reached_ = Reached::Whole;
  if (!computable) throw EstateError(EstateText.Reading(), EstateText.Typed());
}

void CaseModel::WriteDue(bool names) const {
  if (sharesDue_) WriteShares();
  if (tableDue_) WriteTable();
  if (names && namesDue_) RememberNames();
}

namespace {
// The table's own cells as the sink: rows rewritten in place, so every cell keeps
// its storage from one calculation to the next and a table written after each
// calculation takes no allocation once its cells have grown.
class StoredRows final : public TableRowSink {
 public:
  StoredRows(std::vector<ResRow>& rows, std::vector<ResRow>& spare) : rows_(rows), spare_(spare) {}
  // Rows a longer table used before come back with their cells' storage.
  void Reserve(size_t n) {
    while (rows_.size() < n && !spare_.empty()) {
      rows_.push_back(std::move(spare_.back()));
      spare_.pop_back();
    }
    if (rows_.size() < n) rows_.resize(n);
  }
  void Row(const TableCells& cells) override {
    // A row beyond the ones reserved is added rather than written out of range.
    if (used_ == rows_.size()) Reserve(used_ + 1);
    ResRow& row = rows_[used_++];
    for (size_t col = 0; col < row.size(); ++col) {
      const TableCell& cell = cells[col];
      row[col].assign(cell.a);
      row[col].append(cell.b);
      row[col].append(cell.c);
    }
  }
  // Rows beyond the ones written are kept aside for a longer table.
  void DropUnused() {
    while (rows_.size() > used_) {
      spare_.push_back(std::move(rows_.back()));
      rows_.pop_back();
    }
  }

 private:
  std::vector<ResRow>& rows_;
  std::vector<ResRow>& spare_;
  size_t used_ = 0;
};
}  // namespace

void CaseModel::WriteTable() const {
  tableDue_ = false;
  // The names still to be taken from the table before are taken now, before the
  // rows are overwritten: they are what goes back on the new rows.
  if (namesDue_) RememberNames();
  const bool whole = reached_ == Reached::Whole;

  StoredRows rows(ResTd, spareRows_);
  // As many rows as WriteRows writes: the header, one per person and one per group
  // of several, and the three closing rows of a whole calculation.
  size_t count = 1 + (whole ? 3 : 0);
  for (const KindShare& k : result_.kinds) count += k.count == 1 ? 1 : 1 + static_cast<size_t>(k.count);
  rows.Reserve(count);
  WriteRows(rows);
  rows.DropUnused();

  if (whole) {
    if (absentDue_) ComposeAbsentText();
    PutNamesBack();
  }
  absentDue_ = false;
}

bool CaseModel::WriteTableRowsTo(TableRowSink& sink) const {
  // PutNamesBack changes nothing on such a table: no remembered line has a name, and
  // its first row is a person's, whose number it keeps.
  if (!tableDue_ || namesDue_ || result_.kinds.empty() ||
      std::any_of(NamesMemo.begin(), NamesMemo.end(), HasName))
    return false;
  if (sharesDue_) WriteShares();
  WriteRows(sink);
  return true;
}

void CaseModel::WriteRows(TableRowSink& sink) const {
  const Reached due = reached_;
  const bool whole = due == Reached::Whole;
  TableCells row;
  // Each row starts with every cell empty.
  const auto start = [&row] { row = {}; };
  // The columns a person's row shows as far as the calculation got.
  auto fillPerson = [&](const KindShare& k) {
    if (due >= Reached::Fractions) row[5].a = k.fraction;
    if (due >= Reached::Percents) row[6].a = k.percent;
    if (whole) row[7].a = k.amount;
  };
  IntChars number;  // the one number a row shows, as its cell reads it

  {
    start();
    const auto& headers = Language ? kHeadersAr : kHeadersEn;
    for (size_t i = 0; i < 8; ++i) row[i].a = headers[i];
    sink.Row(row);
  }

  int64_t total = 0;
  int person = 0;
  for (const KindShare& k : result_.kinds) {
    const int c = k.kind;
    const int n = k.count;
    total += n;
    const TableCell relation = PersonRelation(ResultTd1[1][c]);
    if (n == 1) {
      start();
      row[0] = {IntText(number, ++person), "*", {}};
      row[2] = relation;
      row[3].a = "1";
      row[4].a = k.word;
      fillPerson(k);
      sink.Row(row);
      continue;
    }
    start();
    row[0].a = "*";
    row[1].a = kGroupName;
    row[2].a = ResultTd1[1][c];
    row[3].a = IntText(number, n);
    row[4].a = k.word;
    sink.Row(row);
    // The grandmothers dialog lists the chosen grandmothers in the label of `jda`;
    // a count that did not come from it has no list and keeps the one-person name.
    const bool listed = c == kGrandmothers && !PlusItem(inputs[jda].label, n).empty();
    std::string item;
    for (int p = 1; p <= n; ++p) {
      start();
      row[0].a = IntText(number, ++person);
      if (listed) {
        item = PlusItem(inputs[jda].label, p);
        row[2].a = item;
      } else {
        row[2] = relation;  // the kind's persons share one relationship
      }
      fillPerson(k);
      sink.Row(row);
    }
  }

  if (!whole) return;
  std::string estate;
  {
    start();
    row[0].a = "-";
    row[1].a = Language ? "المجموع#" : "# Sum";
    row[3].a = IntText(number, total);
    row[6].a = "100";
    if (EstateText.Ok()) {
      estate = ExactText(EstateText.Reading().value);
      row[7].a = estate;
    }
    sink.Row(row);
  }
  {
    start();
    const std::string_view each = Language ? "لكل شخص" : "every one";
    row[0].a = "-";
    row[1].a = Language ? "ملاحظات#" : "# Notes";
    row[2] = {"*** ", SchoolName(), " ***"};
    row[4].a = Language ? "للصنف كاملاً" : "for all";
    row[5].a = row[6].a = row[7].a = each;
    sink.Row(row);
  }
  {
    start();
    const std::string& label = ResultTd1[0][1];
    row[0].a = "-";
    // The English label of a normal case is already "Normal >" and must stay so.
    if (Language)
      row[1] = {"#", label, {}};
    else
      row[1] = {"#", Contains(label, "عادي") || label == "Normal >" ? "Normal >" : "Unnormal >", {}};
    row[2].a = SpecialCaseName.empty() ? kStars43 : SpecialCaseName;
    for (size_t i = 3; i < 8; ++i) row[i].a = kStars43;
    sink.Row(row);
  }
}

void CaseModel::FillNamesMemo() {
  WriteDueTexts();
  RememberNames();
}

void CaseModel::BackNamesMemo() {
  WriteDueTexts();
  PutNamesBack();
}

void CaseModel::RememberNames() const {
  namesDue_ = false;
  // Written into the lines' own storage: one "relationship###name" per row from
  // the top down to the first row without a relationship.
  size_t n = 1;
  while (n < ResTd.size() && !ResTd[n][2].empty()) ++n;
  NamesMemo.resize(n - 1);
  for (size_t r = 1; r < n; ++r) {
    std::string& line = NamesMemo[r - 1];
    line = ResTd[r][2];
    line += "###";
    line += ResTd[r][1];
  }
}

void CaseModel::PutNamesBack() const {
  for (size_t r = 1; r + 1 < ResTd.size(); ++r) {
    if (!Contains(ResTd[r][0], "-")) break;
    ResTd[r][0].clear();
  }
  // Each name goes to the first row, from the top, of its relationship that has no
  // name yet. The rows that can take one are chained by relationship, top to
  // bottom, so a table of thousands of named persons is not scanned once per name.
  // A line without a name leaves its row free, so lines without names need no index.
  // The names to remember are the table's, taken from it when first read (most
  // tables are never asked for them).
  if (std::none_of(NamesMemo.begin(), NamesMemo.end(), HasName)) {
    namesDue_ = true;
    return;
  }
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  std::unordered_map<std::string_view, size_t> firstFree;
  std::vector<size_t> nextFree(ResTd.size(), kNone);
  for (size_t r = ResTd.size(); r-- > 0;) {
    const ResRow& row = ResTd[r];
    if (row[2].empty() || !row[1].empty()) continue;
    auto [it, added] = firstFree.try_emplace(row[2], r);
    if (!added) {
      nextFree[r] = it->second;
      it->second = r;
    }
  }
  for (const std::string& line : NamesMemo) {
    const std::string_view text = line;
    if (!HasName(text)) continue;
    const size_t sep = text.find("###");
    const auto it = firstFree.find(text.substr(0, sep));
    if (it == firstFree.end() || it->second == kNone) continue;
    ResTd[it->second][1] = text.substr(sep + 3);
    it->second = nextFree[it->second];
  }
  namesDue_ = true;
}

void CaseModel::SetName(size_t row, const std::string& name) {
  WriteDueTexts();
  if (row == 0 || row >= ResTd.size() || !NameEditable(row)) return;
  ResTd[row][1] = name;
  FillNamesMemo();
}

bool CaseModel::NameEditable(size_t row) const {
  WriteDueTexts();
  if (row >= ResTd.size()) return false;
  auto asInt = [](const std::string& s) {
    if (s.empty() || s.size() > 9) return 0;
    int v = 0;
    for (char ch : s) {
      if (ch < '0' || ch > '9') return 0;
      v = v * 10 + (ch - '0');
    }
    return v;
  };
  return asInt(ResTd[row][0]) > 0 || asInt(ResTd[row][3]) == 1;
}

void CaseModel::ComposeAbsentText() const {
  absentDue_ = false;
  // Written in place: the text keeps its storage from one calculation to the next.
  std::string& text = absentText;
  text.clear();
  if (siblingsBoxOffered) {
    if (Language)
      text = SiblingsCountFlag ? "عدد الأخوة 2 فأكثر." : "عدد الأخوة 1 أو 0.";
    else
      text = SiblingsCountFlag ? "Brothers count is 2 or more." : "Brothers count is 1 or 0.";
    text += "\n";
  }
  if (Language) {
    text += " هؤلاء يمكن أن يرثوا ولكن البيانات المدخلة تقول بأنهم ميتون قبل ";
    text += sex == 0 ? "الميت الحالي أو أن الميت ليس له: " : "الميتة الحالية أو أن الميتة ليس لها: ";
  } else {
    text +=
        "These could inherit, but the case says they died before the deceased or do not exist: ";
  }
  text += "************** ";
  auto add = [&](const std::string& label) {
    text += '(';
    text += label;
    text += ") + ";
  };
  auto addRows = [&](const std::vector<DetailRow>& rows) {
    for (const auto& r : rows)
      if (r.offered && !r.ticked) add(r.caption);
  };
  auto addInputs = [&](std::initializer_list<int> list) {
    for (int i : list)
      if (Visible(i) && inputs[i].count == 0) add(inputs[i].label);  // farth is never offered
  };
  addRows(detailLists.male);
  addRows(detailLists.female);
  addInputs({zoj, zojat, ab, om});
  if (inputs[jd].offered) addRows(detailLists.grandfathers);
  if (inputs[jda].offered) addRows(detailLists.grandmothers);
  addInputs({shg, shga, akhab, akhtab, akhwaom});
  if (inputs[ebnshg].offered || inputs[ebnakhab].offered) addRows(detailLists.nephews);
  if (inputs[amshg].offered || inputs[amab].offered || inputs[ebnamshg].offered ||
      inputs[ebnamab].offered)
    addRows(detailLists.uncles);
  addInputs({motek, BytAlmal, farth, rahm});
  text += " **************";
  if (siblingsBoxOffered && Language) {
    text += " ***** الأخوة الأشقاء مع لأب مع لأم عددهم";
    text += SiblingsCountFlag ? " إثنان فأكثر مما يجعل حصة الأم هي السدس ***** "
                              : " واحد أو لا شيء مما يجعل حصة الأم هي الثلث ***** ";
  } else if (siblingsBoxOffered) {
    text += " ***** Full, paternal and maternal siblings together number";
    text += SiblingsCountFlag ? " two or more, so the mother's share is a sixth ***** "
                              : " one or none, so the mother's share is a third ***** ";
  }
}

}  // namespace zalvar
