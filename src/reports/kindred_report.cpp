// Report rows, notes and clipboard text of the kindred result.
#include "reports/kindred_report.h"

#include <exception>

#include "engine/case_model.h"
#include "engine/catalogue.h"
#include "files/captions.h"
#include "files/language.h"
#include "reports/clipboard_text.h"

namespace zalvar {

namespace {
constexpr BiText kNotesField = {"ملاحظات#", "# Notes"};
constexpr BiText kFractionHeader = {"الكسر", "Fraction"};
constexpr BiText kAndAlsoHanafi = {"  وكذلك: ", " And Also: "};
constexpr std::string_view kHanafiListEnd = " # ***************";
// Entries of the main case's absent list naming the kindred or the treasury, in both languages;
// each is removed wherever it occurs.
constexpr std::string_view kKindredAbsent[] = {"+ (ذوو الأرحام)", "+ (Relatives-Maternal)"};
constexpr std::string_view kTreasuryAbsent[] = {"+ (بيت المال المنتظم)", "+ (Organized Treasury)"};
constexpr std::string_view kEnglishSubstitutionLead =
    "This is the share of (Inh As) persons (Died or not exists).   Write this share and person "
    "and make separate TERKA  ";
constexpr std::string_view kNotQuestion = "ليس: ";

// Searching again from the erase point removes every occurrence, back-to-back copies included.
void RemoveAll(std::string& text, std::string_view what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

std::string SchoolText(const KindredCase& k) {
  return std::string(k.Language() ? kMadhhabNamesAr[k.School()] : kMadhhabNamesEn[k.School()]);
}
}  // namespace

// Column 0 is skipped and the fifth field of each record stays empty. The closing record puts the
// notes label, the school and a single blank in fixed slots.
std::vector<RepResultRow> KindredRepResultRows(const KindredCase& k) {
  std::vector<RepResultRow> rows;
  const auto& grid = k.RhmRes();
  for (size_t c = 1; c < grid.size(); ++c) {
    const RhmColumn& col = grid[c];
    rows.push_back({col[rhm_row::kSerial], col[rhm_row::kName], col[rhm_row::kRelation],
                    col[rhm_row::kCount], "", col[rhm_row::kFraction], col[rhm_row::kPercent],
                    col[rhm_row::kAmount]});
  }
  RepResultRow closing{};
  closing[1] = std::string(kNotesField.In(k.Language()));
  closing[2] = "*** " + SchoolText(k) + " ***";
  closing[4] = " ";
  rows.push_back(closing);
  return rows;
}

// Builds a throwaway main case with no heirs loaded, only the estate digits, school and sex, and
// takes its absent list. Non-digits are dropped from the estate text, and an estate without digits
// becomes 0.
std::string KindredAbsentText(const KindredCase& k) {
  std::string text;
  try {
    CaseModel m;
    m.SetLanguage(k.Language());
    // The heirs' labels are built Arabic; in English they are translated as the main
    // window translates them.
    if (!m.Arabic()) Lang1(m);
    std::string digits;
    for (char ch : k.EstateText())
      if (ch >= '0' && ch <= '9') digits += ch;
    m.SetEstateText(digits.empty() ? "0" : digits);
    m.ApplyMadhhab(k.School());
    m.SetSexBeforeLoad(k.IsMale() ? 0 : 1);
    m.LoadCase({}, false);
    m.FindTrk();
    text = m.AbsentText();
  } catch (const std::exception&) {
    // The list of absent heirs is a courtesy of the notes; without it the notes
    // still describe the kindred result.
    text.clear();
  }
  for (auto s : kKindredAbsent) RemoveAll(text, s);
  if (k.School() == Hanbali)
    for (auto s : kTreasuryAbsent) RemoveAll(text, s);
  return text;
}

std::string KindredNotesText(const KindredCase& k, std::string_view absent) {
  const bool ar = k.Language();
  std::string t(absent);
  const std::string end(lang::kReportEnd.In(ar));
  // Proximity notes: each relation of the proximity grid with no persons (Count1 zero) is listed
  // after the 'and also' lead. The questions are not added.
  if (k.IsProximity()) {
    std::string l;
    for (int n : k.ProximityGridRows())
      if (k.Count1(n) == 0) {
        const RhmRow& r = *k.Relations().Rhm(n);
        l += "# " + (ar ? r.Qa : r.Qe);
      }
    if (!l.empty()) l = std::string(kAndAlsoHanafi.In(ar)) + l + std::string(kHanafiListEnd);
    return t + " " + l + "\r" + end;
  }
  std::string l;
  // Substitution notes: each relation with no persons (Count2 zero). Arabic appends the list after
  // the absent text; English puts the fixed lead in front and the list after.
  for (int id : k.SubstitutionGridRows())
    if (k.Count2(id) == 0) {
      const RhmNzlRow& r = *k.Relations().Nzl(id);
      l += " # " + (ar ? r.Qa2 : r.Qe2);
    }
  if (!l.empty()) {
    l += " # ";
    if (ar)
      t += " " + std::string(" وكذلك: ") + l;
    else
      t = std::string(kEnglishSubstitutionLead) + t + " And also: " + l;
  }
  t += " ****************";
  // Only the questions shown are listed. A question that is set gets its caption on a new line;
  // one that is not set is preceded by the 'not' text.
  for (int i = 0; i < kQuestionCount; ++i) {
    if (!k.QuestionShown(i)) continue;
    const std::string caption(kQuestionCaptions[i]);
    t += k.Question(i) ? "\n" + caption : "\n\r" + std::string(kNotQuestion) + caption;
  }
  return t + "\r" + end;
}

// Calculate runs only for the substitution method; a proximity case is used as it stands. A
// calculation error goes to computeError but the report is still filled, and a database failure
// goes to storeError without undoing the texts already set.
ReportPreparation RhmRepForPrint(KindredCase& k, ReportTemplate& report, KindredDb* db) {
  ReportPreparation out;
  if (!k.IsProximity()) k.Calculate();
  if (!k.CalcError().empty()) out.computeError = k.CalcError();
  const bool ar = k.Language();
  RepareReport(report, "", db, ar);
  report.SetReportSysMemo(report_object::kPageCounter,
                          std::string(lang::kReportPageCounter.In(ar)));
  // The columns of the kindred rows: serial, name, relation, (count, hidden), (spare),
  // fraction, percentage, amount.
  const RhmColumn captions = RhmResCaptions(ar);
  // The grid's captions of the share columns are too long for the report's narrow
  // columns: the fraction, percentage and amount get the short headers of the main
  // report.
  const std::string headers[8] = {captions[rhm_row::kSerial],
                                  ar ? captions[rhm_row::kName] : "Name",
                                  captions[rhm_row::kRelation],
                                  "",
                                  "",
                                  std::string(kFractionHeader.In(ar)),
                                  std::string(lang::kResultHeaders[6].In(ar)),
                                  std::string(lang::kResultHeaders[7].In(ar))};
  for (int c = 0; c < 8; ++c) report.SetReportMemo(report_object::HeaderMemo(c), headers[c]);
  // The count field's memo is hidden, to match its empty header.
  report.SetReportMemoVisible(report_object::FieldMemo(3), false);
  report.SetReportMemo(report_object::kContinued, std::string(lang::kReportContinued.In(ar)));
  report.SetReportMemo(report_object::kNotes, KindredNotesText(k, KindredAbsentText(k)));
  SetReportLanguage(report, ar);
  report.rows = KindredRepResultRows(k);
  if (db) {
    try {
      db->FillRepResult(report.rows);
    } catch (const std::exception& e) {
      out.storeError = e.what();
    }
  }
  return out;
}

// The grid is held column by column. It is transposed, column 0 included, so each of the
// kRhmResRows rows becomes one clipboard line.
std::string KindredClipboardText(const KindredCase& k) {
  const auto& grid = k.RhmRes();
  std::vector<std::vector<std::string>> rows(kRhmResRows);
  for (int r = 0; r < kRhmResRows; ++r)
    for (const auto& col : grid) rows[r].push_back(col[r]);
  return GridClipboardText(rows);
}

}  // namespace zalvar
