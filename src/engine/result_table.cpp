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

void CaseModel::AppendPersonRelation(std::string& out, const std::string& kindName) const {
  bool spaced = false;
  const std::string_view name = OneKindName(kindName, spaced);
  out += "   ";
  out += name;
  if (spaced) out += ' ';
}

std::string CaseModel::OneKindST(const std::string& kindName) const {
  std::string out;
  AppendPersonRelation(out, kindName);
  return out;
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
  sharesDue_ = tableDue_ = true;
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

void CaseModel::WriteTable() const {
  tableDue_ = false;
  // The names still to be taken from the table before are taken now, before the
  // rows are overwritten: they are what goes back on the new rows.
  if (namesDue_) RememberNames();
  const Reached due = reached_;
  const bool whole = due == Reached::Whole;

  // The rows are rewritten in place: every cell keeps its storage from one
  // calculation to the next, so a table written after each calculation takes no
  // allocation once its cells have grown.
  size_t rows = 1 + (whole ? 3 : 0);
  for (const KindShare& k : result_.kinds)
    rows += k.count == 1 ? 1 : 1 + static_cast<size_t>(k.count);
  // Rows a longer table used before come back with their cells' storage.
  while (ResTd.size() < rows && !spareRows_.empty()) {
    ResTd.push_back(std::move(spareRows_.back()));
    spareRows_.pop_back();
  }
  if (ResTd.size() < rows) ResTd.resize(rows);
  size_t used = 0;
  auto newRow = [&]() -> ResRow& {
    ResRow& row = ResTd[used++];
    for (auto& cell : row) cell.clear();
    return row;
  };
  // The columns a person's row shows as far as the calculation got.
  auto fillPerson = [&](ResRow& row, const KindShare& k) {
    if (due >= Reached::Fractions) row[5] = k.fraction;
    if (due >= Reached::Percents) row[6] = k.percent;
    if (whole) row[7] = k.amount;
  };

  {
    ResRow& header = newRow();
    const auto& headers = Language ? kHeadersAr : kHeadersEn;
    for (int i = 0; i < 8; ++i) header[i] = headers[i];
  }

  int64_t total = 0;
  int person = 0;
  for (const KindShare& k : result_.kinds) {
    const int c = k.kind;
    const int n = k.count;
    total += n;
    if (n == 1) {
      ResRow& row = newRow();
      AppendInt(row[0], ++person);
      row[0] += '*';
      AppendPersonRelation(row[2], ResultTd1[1][c]);
      row[3] = '1';
      row[4] = k.word;
      fillPerson(row, k);
      continue;
    }
    {
      ResRow& group = newRow();
      group[0] = '*';
      group[1] = kGroupName;
      group[2] = ResultTd1[1][c];
      AppendInt(group[3], n);
      group[4] = k.word;
    }
    // The grandmothers dialog lists the chosen grandmothers in the label of `jda`;
    // a count that did not come from it has no list and keeps the one-person name.
    const bool listed = c == kGrandmothers && !PlusItem(inputs[jda].label, n).empty();
    const size_t first = used;
    for (int p = 1; p <= n; ++p) {
      ResRow& row = newRow();
      AppendInt(row[0], ++person);
      if (listed)
        row[2] = PlusItem(inputs[jda].label, p);
      else if (p == 1)
        AppendPersonRelation(row[2], ResultTd1[1][c]);
      else
        row[2] = ResTd[first][2];  // the kind's persons share one relationship
      fillPerson(row, k);
    }
  }

  if (whole) {
    const bool computable = EstateText.Ok();
    {
      ResRow& sum = newRow();
      sum[0] = '-';
      sum[1] = Language ? "المجموع#" : "# Sum";
      AppendInt(sum[3], total);
      sum[6] = "100";
      if (computable) sum[7] = ExactText(EstateText.Reading().value);
    }
    {
      ResRow& notes = newRow();
      const char* each = Language ? "لكل شخص" : "every one";
      notes[0] = '-';
      notes[1] = Language ? "ملاحظات#" : "# Notes";
      notes[2] = "*** ";
      notes[2] += MadhhabName();
      notes[2] += " ***";
      notes[4] = Language ? "للصنف كاملاً" : "for all";
      notes[5] = notes[6] = notes[7] = each;
    }
    {
      ResRow& last = newRow();
      const std::string& label = ResultTd1[0][1];
      last[0] = '-';
      last[1] = '#';
      // The English label of a normal case is already "Normal >" and must stay so.
      if (Language)
        last[1] += label;
      else
        last[1] += Contains(label, "عادي") || label == "Normal >" ? "Normal >" : "Unnormal >";
      last[2] = SpecialCaseName.empty() ? kStars43 : SpecialCaseName;
      for (int i = 3; i < 8; ++i) last[i] = kStars43;
    }
  }
  while (ResTd.size() > used) {
    spareRows_.push_back(std::move(ResTd.back()));
    ResTd.pop_back();
  }

  if (whole) {
    ComposeAbsentText();
    PutNamesBack();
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
  const auto named = [](std::string_view text) {
    const size_t sep = text.find("###");
    return sep != std::string_view::npos && sep + 3 != text.size();
  };
  // The names to remember are the table's, taken from it when first read (most
  // tables are never asked for them).
  if (std::none_of(NamesMemo.begin(), NamesMemo.end(), named)) {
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
    if (!named(text)) continue;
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
