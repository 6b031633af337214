// The --pdf and --maintain-data commands of zalvar-calc.
#include "cli/report_commands.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "cli/pdf_module.h"
#include "files/program_folder.h"
#include "kindred/kindred_db.h"
#include "reports/kindred_report.h"
#include "reports/report_preparation.h"

namespace zalvar::cli {

namespace {
namespace fs = std::filesystem;

// The module's entry point, looked up on the first PDF and kept: the module stays
// loaded to the end, as Qt expects of its libraries.
ZalvarPdfWrite LoadPdfModule(std::string& error) {
  // A loaded entry point is kept for the rest of the run. A failure is not kept, so every later
  // call searches again.
  static ZalvarPdfWrite loaded = nullptr;
  if (loaded) return loaded;
  // Only the program's own folders, found from the running file itself: never the
  // current directory, argv[0] or a path from the environment, any of which could
  // hand the program someone else's code.
  std::error_code ec;
  // The running file's path comes from /proc/self/exe, which exists on Linux; an error or a
  // relative result stops the load.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !self.is_absolute()) {
    error =
        "cannot write the PDF: the folder of zalvar-calc, which holds its PDF module, is unknown";
    return nullptr;
  }
  const fs::path beside = self.parent_path() / kPdfModuleName;
  const fs::path installed =
      (self.parent_path() / ZALVAR_PDF_MODULE_DIR / kPdfModuleName).lexically_normal();
  // The module beside the executable is tried first. A file that exists but fails to load ends the
  // search at once, without trying the installed folder.
  for (const fs::path& file : {beside, installed}) {
    if (!fs::exists(file, ec)) continue;
    // RTLD_NOW resolves every symbol at load, so a module missing Qt's libraries fails here rather
    // than in the middle of drawing. RTLD_LOCAL keeps the module's symbols from being used by
    // later loads.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* reported = dlerror();
      std::string why = reported ? reported : "unknown error";
      // dlerror names the file first; the message names it once.
      if (why.starts_with(file.string() + ": ")) why.erase(0, file.string().size() + 2);
      error = "cannot write the PDF: the PDF module " + file.string() + " does not load: " + why;
      return nullptr;
    }
    loaded = reinterpret_cast<ZalvarPdfWrite>(dlsym(module, kPdfWriteSymbol));
    if (!loaded) {
      error = "cannot write the PDF: the PDF module " + file.string() + " has no entry point " +
              kPdfWriteSymbol;
      // A module without the entry point is closed, and the next call retries the search.
      dlclose(module);
      return nullptr;
    }
    return loaded;
  }
  error = "cannot write the PDF: the PDF module " + std::string(kPdfModuleName) +
          " is in neither " + beside.parent_path().string() + " nor " +
          installed.parent_path().string();
  return nullptr;
}

ZalvarPdfText Text(std::string_view s) {
  return {s.data(), s.size()};
}
// Each report row has exactly as many fields as a ZalvarPdfRow, so the field copy below stays
// within the array.
static_assert(std::tuple_size_v<RepResultRow> == std::size(ZalvarPdfRow{}.fields));

// Hands the prepared report to the module, which draws it.
bool ExportPdf(const ReportTemplate& report, const std::string& file, std::string& error) {
  const ZalvarPdfWrite write = LoadPdfModule(error);
  if (!write) return false;
  std::vector<ZalvarPdfObject> objects;
  objects.reserve(report.Objects().size());
  // The C structures only borrow pointers into `report`'s strings, which stay alive until `write`
  // returns.
  for (const ReportObject& o : report.Objects())
    objects.push_back({Text(o.definition->name), Text(o.text), o.visible ? 1 : 0,
                       static_cast<int>(o.direction), static_cast<int>(o.align)});
  std::vector<ZalvarPdfRow> rows(report.rows.size());
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t f = 0; f < report.rows[r].size(); ++f) rows[r].fields[f] = Text(report.rows[r][f]);
  const ZalvarPdfReport in{ZALVAR_PDF_INTERFACE, objects.data(), objects.size(),
                           rows.data(),          rows.size(),    report.columnsRightToLeft ? 1 : 0};
  // The buffer starts empty, so a module that fails without writing a message still leads to the
  // generic text below.
  char message[4096] = "";
  if (write(&in, file.c_str(), message, sizeof message)) return true;
  error = message[0] ? message : "the PDF was not written";
  return false;
}
}  // namespace

bool WritePdfReport(CaseModel& model, const std::string& file, std::string& error) {
  ReportTemplate report;
  const ReportPreparation prepared = RepairForPrint(model, report);
  // A case that cannot be prepared for printing fails with the preparation's compute error, before
  // any module is loaded.
  if (!prepared.Printable()) {
    error = prepared.computeError;
    return false;
  }
  return ExportPdf(report, file, error);
}

bool WriteKindredPdfReport(KindredCase& kase, KindredDb& db, const std::string& file,
                           std::string& error) {
  ReportTemplate report;
  const ReportPreparation prepared = RhmRepForPrint(kase, report, &db);
  if (!prepared.Printable()) {
    error = prepared.computeError;
    return false;
  }
  // The kindred report also fails when storing to the database failed during preparation, even
  // though it could be printed.
  if (!prepared.storeError.empty()) {
    error = prepared.storeError;
    return false;
  }
  return ExportPdf(report, file, error);
}

std::string MaintainData(const std::optional<std::string>& home, const char* argv0) {
  std::optional<std::filesystem::path> folder;
  if (home) folder = *home;
  // Exceptions from folder resolution or maintenance reach main, which reports them and exits with
  // 2.
  const auto programFolder = ResolveProgramFolder(ExecutablePath(argv0), folder);
  DataMaintenanceResult result;
  KindredDb::MaintainData(programFolder, result);
  // The first line says whether the database was created or rebuilt. A second line appears only
  // when a damaged database was kept under another name.
  std::string out = std::string(result.created ? "Created" : "Rebuilt") + " the kindred database " +
                    KindredDb::FileIn(programFolder).string() + "\n";
  if (!result.damagedKeptAs.empty())
    out += "The damaged database was kept as " + result.damagedKeptAs.string() + "\n";
  return out;
}

}  // namespace zalvar::cli
