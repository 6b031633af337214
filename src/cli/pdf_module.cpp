// zalvar-calc's PDF module: rebuilds the prepared report and draws it with Qt.
#include "cli/pdf_module.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "reports/report_export.h"
#include "reports/report_template.h"

namespace {

using zalvar::ObjectKind;
using zalvar::ReportTemplate;
using zalvar::TextDirection;

std::string_view View(const ZalvarPdfText& t) {
  return t.data ? std::string_view(t.data, t.size) : std::string_view();
}

// The template as zalvar-calc prepared it. Only the setters a preparation uses can
// have changed an object, so they bring a fresh template to the same state.
ReportTemplate Rebuild(const ZalvarPdfReport& in) {
  ReportTemplate report;
  for (size_t i = 0; i < in.objectCount; ++i) {
    const ZalvarPdfObject& o = in.objects[i];
    const std::string_view name = View(o.name);
    const zalvar::ReportObject& now = report.Object(name);
    const ObjectKind kind = now.definition->kind;
    if (kind == ObjectKind::Picture) continue;
    if (kind == ObjectKind::SysMemo)
      report.SetReportSysMemo(name, std::string(View(o.text)));
    else
      report.SetReportMemo(name, std::string(View(o.text)));
    report.SetReportMemoVisible(name, o.visible != 0);
    if (o.direction != static_cast<int>(now.direction) || o.align != static_cast<int>(now.align))
      report.SetReportMemoRTL(name, o.direction == static_cast<int>(TextDirection::RightToLeft));
  }
  report.rows.resize(in.rowCount);
  for (size_t r = 0; r < in.rowCount; ++r)
    for (size_t f = 0; f < report.rows[r].size(); ++f)
      report.rows[r][f] = std::string(View(in.rows[r].fields[f]));
  report.columnsRightToLeft = in.columnsRightToLeft != 0;
  return report;
}

// Qt's notices about the session (such as a missing XDG_RUNTIME_DIR on a server) are
// not the user's business on a command line; real problems still reach stderr.
void QuietSessionNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg || text.startsWith(QStringLiteral("QStandardPaths:")))
    return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

// Writes the report with a QGuiApplication for the fonts, started on the "offscreen"
// platform unless a platform is set.
bool ExportPdf(const ReportTemplate& report, const std::string& file, std::string& error) {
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
  if (!zalvar::ExportReportPdf(report, QString::fromStdString(file), &message)) {
    error = message.toStdString();
    return false;
  }
  return true;
}

void CopyError(const std::string& message, char* error, size_t errorSize) {
  if (!error || errorSize == 0) return;
  const size_t n = std::min(message.size(), errorSize - 1);
  std::memcpy(error, message.data(), n);
  error[n] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int zalvar_pdf_write(
    const ZalvarPdfReport* report, const char* file, char* error, size_t errorSize) {
  // Nothing may leave through the C boundary but the result.
  try {
    if (!report || !file) {
      CopyError("the PDF module was called without a report", error, errorSize);
      return 0;
    }
    if (report->interfaceVersion != ZALVAR_PDF_INTERFACE) {
      CopyError("the PDF module belongs to another version of zalvar-calc", error, errorSize);
      return 0;
    }
    std::string message;
    if (ExportPdf(Rebuild(*report), file, message)) return 1;
    CopyError(message, error, errorSize);
  } catch (const std::exception& e) {
    CopyError(e.what(), error, errorSize);
  } catch (...) {
    CopyError("the PDF module failed", error, errorSize);
  }
  return 0;
}

// The entry point's type is the one zalvar-calc looks up.
static_assert(std::is_same_v<decltype(&zalvar_pdf_write), ZalvarPdfWrite>);
