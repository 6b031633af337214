// The report's preview window.
#include "app/report_preview.h"

#include <QGuiApplication>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>

#include "app/qt_text.h"
#include "reports/report_export.h"

namespace zalvar::app {

// Picks the deceased's name, or the case name when that is empty, then trims spaces at both ends
// and replaces unsafe characters. Example: "  Ali: X " becomes "Ali: X", then "Ali- X".
std::string ReportFileStem(const std::string& deceasedName, const std::string& caseName) {
  std::string stem = !deceasedName.empty() ? deceasedName : caseName;
  const auto first = stem.find_first_not_of(' ');
  stem = first == std::string::npos ? std::string() : stem.substr(first);
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  // Bytes below 0x20 are replaced too. UTF-8 multibyte characters use bytes of 0x80 and above, so
  // Arabic names pass through unchanged.
  for (char& ch : stem)
    if (std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos ||
        static_cast<unsigned char>(ch) < 0x20)
      ch = '-';
  return stem.empty() ? std::string("Zalvar") : stem;
}

ReportPreview::ReportPreview(const ReportTemplate& report, WindowUi& ui,
                             std::filesystem::path exportFolder, std::string stem, bool arabic,
                             QWidget* parent)
    : QPrintPreviewDialog(parent),
      report_(report),
      ui_(ui),
      folder_(std::move(exportFolder)),
      stem_(std::move(stem)) {
  setObjectName(QStringLiteral("ReportPreview"));
  // QPrintPreviewDialog prints on its own printer; ours is the one painted.
  connect(this, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* p) { PaintReport(report_, *p); });
  view_ = findChild<QPrintPreviewWidget*>();
  // Looked up among the dialog's children; when it is not found view_ stays null and nothing is
  // fitted.
  if (view_) view_->fitToWidth();
  // The export actions are added only when a toolbar is found; otherwise pdf_ and jpeg_ stay null.
  if (auto* bar = findChild<QToolBar*>()) {
    bar->addSeparator();
    pdf_ = bar->addAction(arabic ? QStringLiteral("تصدير PDF") : QStringLiteral("Export PDF"));
    jpeg_ = bar->addAction(arabic ? QStringLiteral("تصدير JPEG") : QStringLiteral("Export JPEG"));
    pdf_->setObjectName(QStringLiteral("PdfExport"));
    jpeg_->setObjectName(QStringLiteral("JpegExport"));
    connect(pdf_, &QAction::triggered, this, &ReportPreview::ExportPdf);
    connect(jpeg_, &QAction::triggered, this, &ReportPreview::ExportJpeg);
  }
  // Readable at once: most of the screen, the page as wide as the window.
  if (const QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = s->availableGeometry();
    // Example: an available area of 1920×1040 gives 1000×936. The width is the screen width minus
    // 40, capped at 1000; the height is 90% of the screen.
    resize(std::min(area.width() - 40, 1000), area.height() * 9 / 10);
  }
}

void ReportPreview::ExportPdf() {
  // Proposes folder_/stem_.pdf. An empty result means the user cancelled, and nothing is written.
  const auto chosen = ui_.AskPdfPath(this, windowTitle(), folder_ / (stem_ + ".pdf"));
  if (!chosen) return;
  QString error;
  if (!ExportReportPdf(report_, *chosen, &error)) ui_.Inform(this, error);
}

void ReportPreview::ExportJpeg() {
  const auto chosen = ui_.AskJpegPath(this, windowTitle(), folder_ / (stem_ + ".jpg"));
  if (!chosen) return;
  QString error;
  // The JPEG export reports failure as an empty returned string; the error text then goes to the
  // user.
  if (ExportReportJpeg(report_, *chosen, 150, &error).isEmpty()) ui_.Inform(this, error);
}

}  // namespace zalvar::app
