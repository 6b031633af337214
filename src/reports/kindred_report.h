// The printed report and the clipboard copy of a kindred result: the RepResult rows
// of the result grid, the notes text, and the grid as spreadsheet text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kindred/kindred_case.h"
#include "kindred/kindred_db.h"
#include "reports/report_preparation.h"
#include "reports/report_template.h"

namespace zalvar {

// One record per result column after column 0, then the closing notes record.
std::vector<RepResultRow> KindredRepResultRows(const KindredCase& kase);

// The main window's list of absent heirs for an empty main case of the same school,
// sex and language, without the kindred themselves (and, in the Hanbali school,
// without the organised treasury).
std::string KindredAbsentText(const KindredCase& kase);

// The notes memo: `absent`, the relations left without persons, the questions of the
// substitution schools, and the end line.
std::string KindredNotesText(const KindredCase& kase, std::string_view absent);

// rhmRepForPrint: the substitution run first, then the template's texts and rows.
// With a database the rows are also stored in RepResult.
ReportPreparation RhmRepForPrint(KindredCase& kase, ReportTemplate& report,
                                 KindredDb* db = nullptr);

// The result grid as the copy command puts it on the clipboard: row by row.
std::string KindredClipboardText(const KindredCase& kase);

}  // namespace zalvar
