// Preparing the result report of the main case: the fixed texts from the case, the
// rows of the result table as records of RepResult, the title and table reset shared
// with the kindred print, and the name a PDF export is written under.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/case_model.h"
#include "kindred/kindred_db.h"
#include "reports/report_template.h"

namespace zalvar {

// The records a grid gives: every row after row 0 down to, not including, the first
// row whose column 0 is empty.
std::vector<RepResultRow> RepResultRows(const std::vector<ResRow>& grid);

// The three title lines for a deceased's name; no name gives the row of X's.
std::string ReportTitleText(std::string_view deceasedName, bool arabic = true);
// The text after the table: the absent relatives, the numbered notes of the case
// in the interface language, then the end line.
std::string ReportNotesText(const CaseModel& model);

// Directions that follow the interface language: the table's column order, the
// notes and the name and relation columns.
void SetReportLanguage(ReportTemplate& report, bool arabic);

// Sets the title and empties RepResult; a database error here is ignored, as the
// rows are written again before the report reads them.
void RepareReport(ReportTemplate& report, std::string_view deceasedName, KindredDb* db,
                  bool arabic = true);

struct ReportPreparation {
  // The case could not be computed; the table holds only what was filled before.
  std::string computeError;
  // The rows could not be stored in RepResult; the report holds them all the same.
  std::string storeError;
  bool Printable() const { return computeError.empty(); }
};

// Recomputes the case as the result view does, then fills the template from it: the
// page counter, the notes with the end line, the column headers, the continuation
// mark, the title (with the deductions under it while they give the estate) and the
// rows of the result table. With a database the rows are also stored in RepResult.
ReportPreparation RepairForPrint(CaseModel& model, ReportTemplate& report, KindredDb* db = nullptr);

// What a PDF export shows and the file name it writes, from the date and time as the
// platform's short formats print them.
struct PdfExportName {
  std::string message;
  std::string fileName;  // without a folder
};
PdfExportName PdfBeginExport(std::string_view shortDateTime);

}  // namespace zalvar
