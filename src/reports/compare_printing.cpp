/*
 * Draws a ComparisonSheet with QPainter onto any paged device, and turns it into PDF bytes or a
 * PDF file. PaintComparison works in millimetres scaled to device pixels: a centred title, one row
 * per grid entry, then the notes, each note in a box two rows high. The header row is shaded, and
 * it is bold along with every row whose mark cell has text. Columns run right to left when the
 * sheet is Arabic. ComparisonPdf paints into an in-memory PDF writer, and ExportComparisonPdf
 * writes those bytes atomically, reporting through `error` when drawing or writing fails.
 */
#include "reports/compare_printing.h"

#include <QBuffer>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>

#include "files/text_file.h"
#include "reports/report_export.h"
#include "reports/report_template.h"

namespace zalvar {

namespace {
// Every row is this tall, the header included; notes take twice this height.
constexpr double kRowMm = 7;
constexpr double kFontMm = 3.2;
// Mark, heir, then the four schools; widths in millimetres adding up to the page.
constexpr double kMarkMm = 8, kHeirMm = 42;

// The Arabic face comes first for Arabic sheets and DejaVu first otherwise, so text the first face
// lacks falls back to the other. The pixel size never drops below 1 on coarse devices.
QFont SheetFont(double pxPerMm, bool bold, bool arabic) {
  QFont font;
  const QString arabicFace = QStringLiteral("Noto Sans Arabic UI");
  const QString dejavu = QStringLiteral("DejaVu Sans");
  font.setFamilies(arabic ? QStringList{arabicFace, dejavu} : QStringList{dejavu, arabicFace});
  font.setPixelSize(std::max(1, static_cast<int>(kFontMm * pxPerMm)));
  font.setBold(bold);
  return font;
}

// The mark and heir columns are fixed, and the rest share the remaining printable width equally.
// The divisor is floored at 1 and resize trims to `columns`, e.g. 2 columns give just {8, 42}.
std::vector<double> ColumnWidths(size_t columns) {
  std::vector<double> w{kMarkMm, kHeirMm};
  const double rest = (kPrintableWidthMm - kMarkMm - kHeirMm) / std::max<size_t>(1, columns - 2);
  while (w.size() < columns) w.push_back(rest);
  w.resize(columns);
  return w;
}
}  // namespace

int PaintComparison(const ComparisonSheet& sheet, QPagedPaintDevice& device) {
  device.setPageLayout(ReportPageLayout());
  const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
  if (area.width() <= 0 || area.height() <= 0 || sheet.grid.empty()) return 0;
  QPainter painter;
  if (!painter.begin(&device)) return 0;
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  // Scales down only, when the paintable width is below the designed width; pageHeight stays in
  // unscaled millimetres so page breaks match what actually fits.
  const double fit = std::min(1.0, area.width() / kPrintableWidthMm);
  const double px = device.logicalDpiX() / 25.4 * fit;  // device pixels per millimetre
  const double pageHeight = area.height() / fit;
  const auto widths = ColumnWidths(sheet.grid.front().size());
  QTextOption option(Qt::AlignVCenter | Qt::AlignHCenter);
  option.setTextDirection(sheet.arabic ? Qt::RightToLeft : Qt::LeftToRight);
  option.setWrapMode(QTextOption::WordWrap);

  int pages = 1;
  double y = 0;
  auto text = [&](const QRectF& mm, const std::string& s, bool bold, QTextOption o) {
    painter.setFont(SheetFont(px, bold, sheet.arabic));
    painter.drawText(QRectF(mm.x() * px, mm.y() * px, mm.width() * px, mm.height() * px),
                     QString::fromStdString(s), o);
  };
  QTextOption titleOption = option;
  text(QRectF(0, y, kPrintableWidthMm, 10), sheet.title, true, titleOption);
  y += 12;
  auto row = [&](const std::vector<std::string>& cells, bool bold, bool header) {
    // A row that would cross the bottom starts a new page.
    if (y + kRowMm > pageHeight) {
      device.newPage();
      ++pages;
      y = 0;
    }
    // In Arabic x starts at the right edge and is reduced before each cell, so column 0, the mark,
    // sits rightmost.
    double x = sheet.arabic ? kPrintableWidthMm : 0;
    for (size_t c = 0; c < widths.size(); ++c) {
      const double w = widths[c];
      if (sheet.arabic) x -= w;
      const QRectF cell(x, y, w, kRowMm);
      if (header)
        painter.fillRect(QRectF(x * px, y * px, w * px, kRowMm * px), QColor(225, 225, 225));
      painter.setPen(Qt::black);
      painter.drawRect(QRectF(x * px, y * px, w * px, kRowMm * px));
      text(cell.adjusted(0.5, 0, -0.5, 0), c < cells.size() ? cells[c] : std::string(), bold,
           option);
      if (!sheet.arabic) x += w;
    }
    y += kRowMm;
  };
  for (size_t r = 0; r < sheet.grid.size(); ++r) {
    const auto& cells = sheet.grid[r];
    // A row counts as marked when its first cell has text.
    const bool marked = !cells.empty() && !cells[0].empty();
    row(cells, r == 0 || marked, r == 0);
  }
  y += 4;
  QTextOption noteOption(sheet.arabic ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft);
  noteOption.setTextDirection(sheet.arabic ? Qt::RightToLeft : Qt::LeftToRight);
  noteOption.setWrapMode(QTextOption::WordWrap);
  for (const auto& note : sheet.notes) {
    if (y + 2 * kRowMm > pageHeight) {
      device.newPage();
      ++pages;
      y = 0;
    }
    text(QRectF(0, y, kPrintableWidthMm, 2 * kRowMm), note, false, noteOption);
    y += 2 * kRowMm;
  }
  painter.end();
  return pages;
}

QByteArray ComparisonPdf(const ComparisonSheet& sheet) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Zalvar"));
    writer.setTitle(QString::fromStdString(sheet.title));
    // Leaving the block destroys the writer, which finishes the PDF into `bytes`; a sheet that
    // cannot be painted yields empty bytes.
    if (PaintComparison(sheet, writer) == 0) return {};
  }
  return bytes;
}

bool ExportComparisonPdf(const ComparisonSheet& sheet, const QString& file, QString* error) {
  const QByteArray pdf = ComparisonPdf(sheet);
  if (pdf.isEmpty()) {
    if (error) *error = QStringLiteral("The comparison could not be drawn");
    return false;
  }
  try {
    WriteFileAtomically(file.toStdString(),
                        std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())));
    return true;
  } catch (const FileError& e) {
    if (error) *error = QString::fromStdString(e.what());
    return false;
  }
}

}  // namespace zalvar
