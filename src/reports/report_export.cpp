// Devices, files and pictures for the report layout.
#include "reports/report_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <string>

#include "files/text_file.h"
#include "reports/pdf_info.h"
#include "reports/report_layout.h"

namespace zalvar {

namespace {
constexpr int kPdfResolution = 1200;
constexpr int kJpegQuality = 95;

// The first line of the title, for the document's title.
QString DocumentTitle(const ReportTemplate& report) {
  const QString title = QString::fromStdString(report.Object(report_object::kTitle).text);
  // Only the text before the first line break, trimmed, becomes the PDF title; a title without a
  // break is used whole.
  return title.section(QChar(u'\n'), 0, 0).trimmed();
}
}  // namespace

// A4 portrait with equal margins. The comparison sheet uses it too, so both lay out against the
// same printable width.
QPageLayout ReportPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                     QPageLayout::Millimeter);
}

int PaintReport(const ReportTemplate& report, QPagedPaintDevice& device, int firstPage,
                int lastPage) {
  // A printer whose hardware margins are wider keeps its own; the report then scales.
  device.setPageLayout(ReportPageLayout());
  const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
  if (area.width() <= 0 || area.height() <= 0) return 0;
  // If the paintable width is below the designed width, the page scales down by `fit` and is
  // paginated against the taller unscaled height. E.g. fit 0.9 on a 250 mm area gives pages of
  // about 277.8 mm.
  const double fit = std::min(1.0, area.width() / kPrintableWidthMm);
  const ReportLayout layout(report, area.height() / fit);
  // Pages are 1-based, and a lastPage of 0 or less means the last page. A range outside the layout
  // prints nothing and returns 0.
  const int from = std::max(1, firstPage);
  const int to = lastPage <= 0 ? layout.PageCount() : std::min(lastPage, layout.PageCount());
  if (from > to) return 0;

  QPainter painter;
  if (!painter.begin(&device)) return 0;
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  // Layout units to device pixels: device dots per mm divided by units per mm, times the fit.
  const double unitsToDevice = device.logicalDpiX() / 25.4 / kUnitsPerMm * fit;
  for (int page = from; page <= to; ++page) {
    // newPage is called only between pages, since the device already stands on the first.
    if (page > from) device.newPage();
    // save and restore stop each page's scale from compounding onto the next.
    painter.save();
    painter.scale(unitsToDevice, unitsToDevice);
    layout.PaintPage(painter, page - 1);
    painter.restore();
  }
  painter.end();
  return to - from + 1;
}

QByteArray ReportPdf(const ReportTemplate& report) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Zalvar"));
    writer.setTitle(DocumentTitle(report));
    // The block closes the writer and buffer, so the PDF is complete in `bytes` before the subject
    // entry is appended.
    if (PaintReport(report, writer) == 0) return {};
  }
  std::string pdf = bytes.toStdString();
  // If the subject cannot be added, the PDF is kept as Qt wrote it.
  if (SetPdfInfoEntry(pdf, "Subject", "Zalvar"))
    bytes = QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size()));
  return bytes;
}

namespace {
// Written as every other file of the program is: through a symbolic link to its
// target, never over a folder, a device or a pipe, and all or nothing.
bool WriteReportFile(const QString& file, const QByteArray& bytes, QString* error) {
  try {
    WriteFileAtomically(file.toStdString(),
                        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return true;
  } catch (const FileError& e) {
    if (error) *error = QString::fromStdString(e.what());
    return false;
  }
}
}  // namespace

bool ExportReportPdf(const ReportTemplate& report, const QString& file, QString* error) {
  const QByteArray pdf = ReportPdf(report);
  if (pdf.isEmpty()) {
    if (error) *error = QStringLiteral("The report could not be drawn");
    return false;
  }
  return WriteReportFile(file, pdf, error);
}

namespace {
QImage PageImage(const ReportLayout& layout, int pageIndex, int dpi) {
  const double pxPerMm = dpi / 25.4;
  // Each picture shows the whole A4 sheet, white margins included, with the layout offset by the
  // margin. The DPI is stored so viewers show the real size.
  QImage image(qRound(kPageWidthMm * pxPerMm), qRound(kPageHeightMm * pxPerMm),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(pxPerMm * 1000));
  image.setDotsPerMeterY(qRound(pxPerMm * 1000));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  painter.translate(kPageMarginMm * pxPerMm, kPageMarginMm * pxPerMm);
  painter.scale(pxPerMm / kUnitsPerMm, pxPerMm / kUnitsPerMm);
  layout.PaintPage(painter, pageIndex);
  return image;
}

QString PageFileName(const QString& file, int page) {
  // Page 1 keeps the chosen name, and later pages get '-N' before the suffix, e.g. report.jpg,
  // report-2.jpg.
  if (page == 1) return file;
  const QFileInfo info(file);
  const QString suffix = info.suffix();
  const QString base = suffix.isEmpty() ? file : file.left(file.size() - suffix.size() - 1);
  return base + QStringLiteral("-%1").arg(page) + (suffix.isEmpty() ? QString() : "." + suffix);
}
}  // namespace

QImage RenderReportPage(const ReportTemplate& report, int pageIndex, int dpi) {
  // Built without a page height, unlike PaintReport, which paginates for its device.
  const ReportLayout layout(report);
  if (pageIndex < 0 || pageIndex >= layout.PageCount()) return {};
  return PageImage(layout, pageIndex, dpi);
}

QStringList ExportReportJpeg(const ReportTemplate& report, const QString& file, int dpi,
                             QString* error) {
  const ReportLayout layout(report);
  QStringList written;
  for (int page = 1; page <= layout.PageCount(); ++page) {
    const QString name = PageFileName(file, page);
    const QImage image = PageImage(layout, page - 1, dpi);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // The first page that cannot be encoded or written stops the export. Pages already written
    // stay on disk, but the empty list reports failure.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG", kJpegQuality)) {
      if (error)
        *error = QStringLiteral("%1 cannot be written: the picture could not be made").arg(name);
      return {};
    }
    if (!WriteReportFile(name, jpeg, error)) return {};
    written << name;
  }
  return written;
}

}  // namespace zalvar
