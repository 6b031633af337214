// The --pdf and --maintain-data commands of zalvar-calc.
#include "cli/report_commands.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/program_folder.h"
#include "kindred/kindred_db.h"
#include "reports/kindred_report.h"
#include "reports/report_export.h"
#include "reports/report_preparation.h"

namespace zalvar::cli {

namespace {
// Qt's notices about the session (such as a missing XDG_RUNTIME_DIR on a server) are
// not the user's business on a command line; real problems still reach stderr.
void QuietSessionNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg || text.startsWith(QStringLiteral("QStandardPaths:")))
    return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}
}  // namespace

namespace {
// Writes a prepared report with a QGuiApplication for the fonts, started on the
// "offscreen" platform unless a platform is set.
bool ExportPdf(ReportTemplate& report, const std::string& file, std::string& error) {
  std::unique_ptr<QGuiApplication> app;
  static int argc = 1;
  static char name[] = "zalvar-calc";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    qInstallMessageHandler(QuietSessionNotices);
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  QString message;
  if (!ExportReportPdf(report, QString::fromStdString(file), &message)) {
    error = message.toStdString();
    return false;
  }
  return true;
}
}  // namespace

bool WritePdfReport(CaseModel& model, const std::string& file, std::string& error) {
  ReportTemplate report;
  const ReportPreparation prepared = RepairForPrint(model, report);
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
  if (!prepared.storeError.empty()) {
    error = prepared.storeError;
    return false;
  }
  return ExportPdf(report, file, error);
}

std::string MaintainData(const std::optional<std::string>& home, const char* argv0) {
  std::optional<std::filesystem::path> folder;
  if (home) folder = *home;
  const auto programFolder = ResolveProgramFolder(ExecutablePath(argv0), folder);
  DataMaintenanceResult result;
  KindredDb::MaintainData(programFolder, result);
  std::string out = std::string(result.created ? "Created" : "Rebuilt") + " the kindred database " +
                    KindredDb::FileIn(programFolder).string() + "\n";
  if (!result.damagedKeptAs.empty())
    out += "The damaged database was kept as " + result.damagedKeptAs.string() + "\n";
  return out;
}

}  // namespace zalvar::cli
