// The four schools' comparison on paper: the grid drawn with QPainter on A4 (the
// columns placed from the right edge in Arabic), the differing rows in bold with
// their mark, the notes below; onto a printer, a preview's printer or a PDF.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

class QPagedPaintDevice;

namespace zalvar {

struct ComparisonSheet {
  std::string title;
  std::vector<std::vector<std::string>> grid;  // header row first (ComparisonGrid)
  std::vector<std::string> notes;
  bool arabic = true;
};

// Paints every page; returns the number painted, 0 when the device cannot be painted on.
int PaintComparison(const ComparisonSheet& sheet, QPagedPaintDevice& device);
QByteArray ComparisonPdf(const ComparisonSheet& sheet);
// Writes the PDF through a temporary file; false with a message when it cannot.
bool ExportComparisonPdf(const ComparisonSheet& sheet, const QString& file,
                         QString* error = nullptr);

}  // namespace zalvar
