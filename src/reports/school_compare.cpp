/*
 * Computes one case in each of the four schools on separate copies and compares the per-person
 * shares. CompareSchools runs ComputeSchool for every school from Hanafi to Hanbali. Each run
 * copies the case, optionally builds its own dialogs aligned with the case's choices, switches the
 * school and computes. It then records any failure and, through ChangesOfSwitch, the entered
 * counts and grandmothers the switch did not keep. CompareSchools then gathers every heir kind
 * from the four results into one ComparedHeir per kind, and the text functions turn the comparison
 * into a grid and note lines in the interface language.
 */
#include "reports/school_compare.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "dialogs/dialog_set.h"
#include "files/language.h"

namespace zalvar {

namespace {

// What the user entered for an input: its count, or the count it gets back when the
// exclusion pass offers it again.
int EnteredCount(const CaseModel& m, int input) {
  // A count of zero falls back to the remembered count, so an input the exclusion pass set to zero
  // still reports what the user entered.
  return m.Count(input) > 0 ? m.Count(input) : m.RememberedCount(input);
}

// Strips only spaces at both ends; tabs and line breaks stay. For example, "  abc " gives "abc",
// and a string of spaces gives "".
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t start = 0;
  while (start < s.size() && s[start] == ' ') ++start;
  return s.substr(start);
}

std::vector<SchoolChange> ChangesOfSwitch(const CaseModel& before, const CaseModel& after) {
  std::vector<SchoolChange> changes;
  for (int i = 1; i <= kInputCount; ++i) {
    // Both follow from the other counts, not from the user.
    if (i == farth || i == moslem) continue;
    SchoolChange c{i, EnteredCount(before, i), EnteredCount(after, i), {}};
    if (i == jda) {
      const auto& was = before.Details().grandmothers;
      const auto& now = after.Details().grandmothers;
      const auto& rows = before.ChoiceRows().grandmothers;
      // The row counter numbers the grandmother cells level by level, with positions 0..level+1:
      // level 0 fills rows 0 and 1, and level 1 fills rows 2, 3 and 4. A cell that was set before
      // the switch and is clear after adds the caption of the row with the same number. Rows
      // beyond the case's list are skipped.
      int row = 0;
      for (int level = 0; level < TJdatDialog::kLevels; ++level)
        for (int position = 0; position <= level + 1; ++position, ++row)
          if (was[level][position] && !now[level][position] && row < static_cast<int>(rows.size()))
            c.dropped.push_back(Trimmed(rows[row].caption));
    }
    // An input is reported when its count changed or any grandmother was dropped, even if the
    // count stayed the same.
    if (c.before != c.after || !c.dropped.empty()) changes.push_back(std::move(c));
  }
  return changes;
}

void ComputeSchool(const CaseModel& kase, int school, bool throughDialogs, SchoolOutcome& out) {
  out.madhhab = school;
  // A copy carries no listener: the case's dialogs never hear of it.
  out.model = kase;
  CaseModel& m = out.model;
  // Only what this school's own switch and calculation report counts.
  m.ClearLastError();
  // The copy's own dialogs, brought into line with the case's choices.
  std::optional<DialogSet> dialogs;
  if (throughDialogs) {
    // The choice rows are read before the dialogs are built on the copy and written back after, so
    // the copy ends up with the case's rows.
    const DetailLists lists = m.ChoiceRows();
    dialogs.emplace(m);
    m.SetChoiceRows(lists);
    dialogs->grandmothers.JdatArrayToChk(m.Details().grandmothers);
  }
  // The dialogs are released right after the switch, before FindTrk; the second reset covers the
  // path where ChangeMth throws. Changes are still collected after a failure, from whatever state
  // the copy reached.
  try {
    m.ChangeMth(school);
    dialogs.reset();
    if (!m.Arabic()) Lang1(m);
    m.FindTrk();
  } catch (const std::exception& e) {
    out.error = FailureText(e, kase.Arabic());
  }
  dialogs.reset();
  // An exception's text takes precedence; the calculation's own last error is used only when
  // nothing was thrown.
  if (out.error.empty() && !m.LastError().empty()) out.error = m.LastError();
  out.changes = ChangesOfSwitch(kase, m);
}

}  // namespace

bool SchoolComparison::Differs() const {
  for (const auto& h : heirs)
    if (h.differs) return true;
  return false;
}

SchoolComparison CompareSchools(const CaseModel& kase) {
  return CompareSchools(kase, kase.Listener() != nullptr);
}

SchoolComparison CompareSchools(const CaseModel& kase, bool throughDialogs) {
  SchoolComparison c;
  // The schools array is indexed by the school value itself, Hanafi through Hanbali.
  for (int s = Hanafi; s <= Hanbali; ++s) ComputeSchool(kase, s, throughDialogs, c.schools[s]);
  // Collecting kinds in the set lists a kind found in several schools once. Kinds outside
  // kFirstKind..kLastKind are then skipped.
  SmallSet kinds;
  for (const auto& s : c.schools)
    for (const KindShare& k : s.model.Result().kinds) kinds.Add(k.kind);
  for (int kind : kinds.Members()) {
    if (kind < kFirstKind || kind > kLastKind) continue;
    ComparedHeir h;
    h.kind = kind;
    for (int s = Hanafi; s <= Hanbali; ++s) {
      const KindShare* k = c.schools[s].model.Result().Find(kind);
      if (!k) continue;
      ComparedShare& share = h.shares[s];
      share.present = true;
      share.fraction = k->fraction;
      share.amount = k->amount;
      // A zero denominator counts as 0/1, the same as an absent share. Reducing makes 2/8 and 1/4
      // compare equal.
      share.value = k->person.D != 0 ? Reduced(k->person) : frec{0, 1};
      if (h.name.empty()) h.name = Trimmed(k->name);
    }
    // Each school is compared only with Hanafi, which suffices: if all three equal Hanafi, all
    // four are equal.
    for (int s = Maliki; s <= Hanbali; ++s)
      h.differs = h.differs || !(h.shares[s].value == h.shares[Hanafi].value);
    c.heirs.push_back(std::move(h));
  }
  return c;
}

std::string SpecialCaseText(const SchoolOutcome& school, bool arabic) {
  const CaseResult& r = school.model.Result();
  // An ordinary case gives "-". In English the id 1..7 picks the name, and any other id falls back
  // to the trimmed Arabic name.
  if (r.specialCaseName.empty()) return "-";
  if (arabic) return Trimmed(r.specialCaseName);
  // The case's own name is Arabic only; an English column names it in English.
  static constexpr std::array<std::string_view, 8> kEnglish = {
      "",
      "The first 'umariyya",
      "The second 'umariyya",
      "The mushtaraka",
      "The akdariyya",
      "The mu'ada",
      "The malikiyya",
      "The likeness of the malikiyya"};
  const int id = r.specialCase;
  if (id <= 0 || id >= static_cast<int>(kEnglish.size())) return Trimmed(r.specialCaseName);
  return std::string(kEnglish[id]);
}

std::string ShareText(const ComparedShare& share) {
  if (!share.present) return "-";
  // For a fraction "1/6" and an amount "100" this gives "1/6 = 100"; an empty amount leaves the
  // fraction alone.
  if (share.amount.empty()) return share.fraction;
  return share.fraction + " = " + share.amount;
}

std::string SchoolTitle(int madhhab, bool arabic) {
  // A madhhab outside 0..3 takes the nearest end's name, so 5 reads as index 3.
  const int s = std::clamp(madhhab, 0, 3);
  return std::string(arabic ? kMadhhabNamesAr[s] : kMadhhabNamesEn[s]);
}

std::vector<std::string> ChangeLines(const SchoolOutcome& school, bool arabic) {
  std::vector<std::string> lines;
  const std::string title = SchoolTitle(school.madhhab, arabic);
  for (const auto& c : school.changes) {
    const std::string label = c.input == jda ? std::string(arabic ? "الجدات" : "Grandmothers")
                                             : Trimmed(school.model.Input(c.input).label);
    std::string line = title + ": " + label + ": ";
    // The count part appears only when the count changed, and a semicolon joins it to the
    // grandmother part when both apply. For example: "entered 3, this school keeps 2; not counted
    // in this school: A, B".
    if (c.before != c.after)
      line += arabic ? "العدد المدخل " + std::to_string(c.before) + "، ويأخذ هذا المذهب بـ " +
                           std::to_string(c.after)
                     : "entered " + std::to_string(c.before) + ", this school keeps " +
                           std::to_string(c.after);
    if (!c.dropped.empty()) {
      if (c.before != c.after) line += arabic ? "؛ " : "; ";
      line += arabic ? "لا يعدّ هذا المذهب: " : "not counted in this school: ";
      for (size_t i = 0; i < c.dropped.size(); ++i) line += (i ? ", " : "") + c.dropped[i];
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Every row has six cells: the marker, the heir, and one per school. The special-case row comes
// last.
std::vector<std::vector<std::string>> ComparisonGrid(const SchoolComparison& c, bool arabic) {
  std::vector<std::vector<std::string>> grid;
  std::vector<std::string> header{"", arabic ? "الوارث" : "Heir"};
  for (int s = Hanafi; s <= Hanbali; ++s) header.push_back(SchoolTitle(s, arabic));
  grid.push_back(std::move(header));
  for (const auto& h : c.heirs) {
    std::vector<std::string> row{h.differs ? std::string(kDifferenceMark) : "", h.name};
    for (const auto& share : h.shares) row.push_back(ShareText(share));
    grid.push_back(std::move(row));
  }
  std::vector<std::string> special{"", arabic ? "الحالة الخاصة" : "Special case"};
  for (const auto& s : c.schools) special.push_back(SpecialCaseText(s, arabic));
  grid.push_back(std::move(special));
  return grid;
}

std::vector<std::string> ComparisonNotes(const SchoolComparison& c, bool arabic) {
  std::vector<std::string> notes;
  // The legend appears only when some heir differs. Each school then adds its change lines
  // followed by its error.
  if (c.Differs())
    notes.push_back(std::string(kDifferenceMark) +
                    (arabic ? " يختلف نصيب الفرد من هذا الوارث بين المذاهب"
                            : " the share of one person of this heir differs between the schools"));
  for (const auto& s : c.schools) {
    for (auto& line : ChangeLines(s, arabic)) notes.push_back(std::move(line));
    if (!s.error.empty()) notes.push_back(SchoolTitle(s.madhhab, arabic) + ": " + s.error);
  }
  return notes;
}

}  // namespace zalvar
