// The result report laid out on pages and painted with QPainter: the bands of the
// template from the top of each page, the table's columns placed by hand (from the
// right edge when the report reads right to left), the notes wrapped and carried over
// to further pages, and the page counter filled in.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "reports/report_template.h"

class QPainter;

namespace zalvar {

// Layout units: hundredths of a millimetre, so that the pages break in the same
// places on every device.
inline constexpr double kUnitsPerMm = 100;

class WrappedText;

class ReportLayout {
 public:
  // Lays the report out on pages whose printable area is `pageHeightMm` high. The
  // layout reads the template while painting, so the template must outlive it.
  // Needs a QGuiApplication (fonts).
  explicit ReportLayout(const ReportTemplate& report, double pageHeightMm = kPrintableHeightMm);
  ~ReportLayout();
  ReportLayout(const ReportLayout&) = delete;
  ReportLayout& operator=(const ReportLayout&) = delete;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Indices of the first record on page `index` and how many records it holds.
  int FirstRowOn(int index) const { return pages_.at(index).firstRow; }
  int RowCountOn(int index) const { return pages_.at(index).rowCount; }

  // Paints one page (0-based) in layout units with the painter's origin at the
  // top-left corner of the printable area.
  void PaintPage(QPainter& painter, int index) const;

 private:
  struct Page {
    bool title = false;
    bool columnHeader = false;
    int firstRow = 0, rowCount = 0;
    double notesTop = 0;
    int firstNoteLine = 0, noteLineCount = 0;
  };
  void Paginate();
  double PaintPageHeader(QPainter& painter, int index, double y) const;
  void PaintColumnHeader(QPainter& painter, double y) const;
  void PaintRow(QPainter& painter, const RepResultRow& row, double y) const;
  void PaintColumnRules(QPainter& painter, double top, double bottom) const;
  double ColumnLeft(const ObjectDefinition& d) const;

  const ReportTemplate& report_;
  std::unique_ptr<WrappedText> title_, notes_;
  double pageHeight_ = 0;
  double pageHeaderHeight_ = 0;
  double notesBandMinHeight_ = 0;
  std::vector<Page> pages_;
};

// Replaces the page variables of the page counter text.
QString PageCounterText(const QString& pattern, int page, int pageCount);

}  // namespace zalvar
