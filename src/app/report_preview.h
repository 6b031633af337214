// The print preview of the report: opened at a readable size, fitted to the page
// width, with export to PDF and to JPEG pictures beside Qt's own print and page
// setup.
#pragma once

#include <QPrintPreviewDialog>
#include <filesystem>

#include "app/window_ui.h"
#include "reports/report_template.h"

class QPrintPreviewWidget;

namespace zalvar::app {

// A file name for an export of the report: the deceased's name, else the case
// file's name, else "Zalvar"; characters that file systems refuse become "-".
std::string ReportFileStem(const std::string& deceasedName, const std::string& caseName);

class ReportPreview : public QPrintPreviewDialog {
  Q_OBJECT
 public:
  // `exportFolder`/`stem`: where exports are proposed and under which name.
  ReportPreview(const ReportTemplate& report, WindowUi& ui, std::filesystem::path exportFolder,
                std::string stem, bool arabic, QWidget* parent);
  QPrintPreviewWidget* view() const { return view_; }
  QAction* pdfAction() const { return pdf_; }
  QAction* jpegAction() const { return jpeg_; }
  void ExportPdf();
  void ExportJpeg();

 private:
  const ReportTemplate& report_;
  WindowUi& ui_;
  std::filesystem::path folder_;
  std::string stem_;
  QPrintPreviewWidget* view_ = nullptr;
  QAction* pdf_ = nullptr;
  QAction* jpeg_ = nullptr;
};

}  // namespace zalvar::app
