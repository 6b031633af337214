// Printing and exporting the prepared report: onto any paged device (a printer, the
// printer of a print preview, a PDF writer), as a PDF file and as JPEG pictures. The
// window's print, preview and export and the command line all draw through here.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include "reports/report_template.h"

class QPagedPaintDevice;

namespace zalvar {

// The template's page: A4 portrait with 10 mm margins.
QPageLayout ReportPageLayout();

// Sets the device to the template's page and paints pages firstPage..lastPage
// (1-based, inclusive; lastPage 0 means to the end). A device whose printable area is
// narrower than the template's is drawn on at a reduced scale. Returns the number of
// pages painted, 0 when the device cannot be painted on. Needs a QGuiApplication.
int PaintReport(const ReportTemplate& report, QPagedPaintDevice& device, int firstPage = 1,
                int lastPage = 0);

// The report as a PDF document: text that can be selected and searched, the fonts
// embedded, the document subject "Zalvar".
QByteArray ReportPdf(const ReportTemplate& report);
// Writes ReportPdf to `file` through a temporary file; false with a message when it
// cannot be written.
bool ExportReportPdf(const ReportTemplate& report, const QString& file, QString* error = nullptr);

// One page as a picture of the whole A4 sheet at `dpi` dots per inch.
QImage RenderReportPage(const ReportTemplate& report, int pageIndex, int dpi = 150);
// Writes every page as a JPEG picture: the first under `file`, page n under the same
// name with "-n" before the extension. Returns the files written; on a failure the
// list is empty and `error` says which file could not be written.
QStringList ExportReportJpeg(const ReportTemplate& report, const QString& file, int dpi = 150,
                             QString* error = nullptr);

}  // namespace zalvar
