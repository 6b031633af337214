// Filling the report template from the main case.
#include "reports/report_preparation.h"

#include <exception>

#include "files/captions.h"
#include "files/shown_text.h"
#include "reports/report_texts.h"

namespace zalvar {

// Copies the grid's rows after row 0, which holds the column captions, and stops at the first row
// whose first cell is empty. For example, in a five-row grid where row 3 starts empty, only rows 1
// and 2 are copied.
std::vector<RepResultRow> RepResultRows(const std::vector<ResRow>& grid) {
  std::vector<RepResultRow> rows;
  for (size_t r = 1; r < grid.size() && !grid[r][0].empty(); ++r) rows.push_back(grid[r]);
  return rows;
}

// Builds three lines joined by kTitleLineBreak: the lead and name, the middle text, and the
// disclaimer. An empty name is replaced by kTitleNoName. Only the lead and the disclaimer differ
// between the two languages.
std::string ReportTitleText(std::string_view deceasedName, bool arabic) {
  if (!arabic) {
    std::string title(report_text::kTitleLeadEn);
    title += deceasedName.empty() ? report_text::kTitleNoName : deceasedName;
    title += report_text::kTitleLineBreak;
    title += report_text::kTitleMiddle;
    title += report_text::kTitleLineBreak;
    title += report_text::kTitleDisclaimerEn;
    return title;
  }
  std::string title(report_text::kTitleLead);
  title += deceasedName.empty() ? report_text::kTitleNoName : deceasedName;
  title += report_text::kTitleLineBreak;
  title += report_text::kTitleMiddle;
  title += report_text::kTitleLineBreak;
  title += report_text::kTitleDisclaimer;
  return title;
}

// The layout mirrors the whole table when columnsRightToLeft is set, but only the notes and field
// columns 1 and 2 get a right-to-left direction.
void SetReportLanguage(ReportTemplate& report, bool arabic) {
  report.columnsRightToLeft = arabic;
  report.SetReportMemoRTL(report_object::kNotes, arabic);
  report.SetReportMemoRTL(report_object::FieldMemo(1), arabic);
  report.SetReportMemoRTL(report_object::FieldMemo(2), arabic);
}

std::string ReportNotesText(const CaseModel& model) {
  std::string text = model.AbsentText();
  // Lines are joined with "\r", which the layout's paragraph split treats as a line end. This
  // keeps each note on its own line.
  for (const auto& line : model.Notes()) text += "\r" + ShownText(line, model.Arabic());
  text += "\r";
  text += lang::kReportEnd.In(model.Arabic());
  return text;
}

// Resets the title to the plain title and empties both the rows and the RepResult table. The
// caller must therefore fill the rows afterwards.
void RepareReport(ReportTemplate& report, std::string_view deceasedName, KindredDb* db,
                  bool arabic) {
  report.SetReportMemo(report_object::kTitle, ReportTitleText(deceasedName, arabic));
  report.rows.clear();
  if (db) db->DoSql("DELETE FROM RepResult");
}

ReportPreparation RepairForPrint(CaseModel& model, ReportTemplate& report, KindredDb* db) {
  ReportPreparation out;
  // The table is recomputed before anything is read from it: in the heirs view a
  // change does not recompute, and the notes and headers must describe the same case
  // as the rows.
  model.ClearLastError();
  try {
    // A failed computation is recorded rather than thrown, so the report is still prepared from
    // whatever table the model holds.
    model.FindTrk();
  } catch (const std::exception& e) {
    model.SetLastError(FailureText(e, model.Arabic()));
  }
  out.computeError = model.LastError();

  const bool arabic = model.Arabic();
  report.SetReportSysMemo(report_object::kPageCounter,
                          std::string(lang::kReportPageCounter.In(arabic)));
  report.SetReportMemo(report_object::kNotes, ReportNotesText(model));
  report.SetReportMemoVisible(report_object::FieldMemo(3), true);
  for (int c = 0; c < 8; ++c)
    report.SetReportMemo(report_object::HeaderMemo(c),
                         model.Table().empty() ? std::string() : model.Table()[0][c]);
  report.SetReportMemo(report_object::kContinued, std::string(lang::kReportContinued.In(arabic)));
  SetReportLanguage(report, arabic);

  // This overwrites the title, so the deductions can only be appended after it.
  RepareReport(report, model.DeceasedName(), db, arabic);
  // The deductions the estate came from stand under the title, above the table.
  if (const auto d = DeductionsInForce(model.EstateDeductions(), model.EstateTyped())) {
    std::string title = ReportTitleText(model.DeceasedName(), arabic);
    for (const auto& line : DeductionLines(*d, arabic))
      title += std::string(report_text::kTitleLineBreak) + line;
    report.SetReportMemo(report_object::kTitle, std::move(title));
  }
  report.rows = RepResultRows(model.Table());
  if (db) {
    try {
      db->FillRepResult(report.rows);
    } catch (const std::exception& e) {
      // The store failure is reported separately, and the rows already set on the report stay in
      // place.
      out.storeError = e.what();
    }
  }
  return out;
}

PdfExportName PdfBeginExport(std::string_view shortDateTime) {
  std::string stamp(shortDateTime);
  // Turns every '/' and ':' into '-', so the stamp can serve as the PDF file name.
  for (char& ch : stamp)
    if (ch == '/' || ch == ':') ch = '-';
  return {std::string(report_text::kPdfExportMessage) + stamp, stamp + ".pdf"};
}

}  // namespace zalvar
