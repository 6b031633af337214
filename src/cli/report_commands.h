// The commands of zalvar-calc that reach beyond the engine: the printed report as a
// PDF file and the maintenance of the kindred database.
#pragma once

#include <optional>
#include <string>

#include "engine/case_model.h"
#include "kindred/kindred_case.h"
#include "kindred/kindred_db.h"

namespace zalvar::cli {

// Prepares the report of the computed case as the window does and writes it to
// `file` through the PDF module, which starts a QGuiApplication on the "offscreen"
// platform (unless a platform is set) for the fonts. False with `error` set when the
// case, the module or the file fails.
bool WritePdfReport(CaseModel& model, const std::string& file, std::string& error);

// The same for a kindred case: its report (rhmRepForPrint), the rows also stored in
// the database's RepResult.
bool WriteKindredPdfReport(KindredCase& kase, KindredDb& db, const std::string& file,
                           std::string& error);

// Creates the kindred database below the program folder, or rebuilds its relation
// lists and working tables when it exists. Returns the confirmation line; throws
// KindredDbError or std::filesystem::filesystem_error.
std::string MaintainData(const std::optional<std::string>& home, const char* argv0);

}  // namespace zalvar::cli
