// The window that shows the current case in the four schools side by side, with
// print, print preview, PDF and copy of the comparison.
#pragma once

#include <QDialog>
#include <filesystem>

#include "reports/compare_printing.h"
#include "reports/school_compare.h"

class QTableWidget;
class QPlainTextEdit;
class QPushButton;

namespace zalvar::app {

class WindowUi;

class CompareWindow : public QDialog {
  Q_OBJECT
 public:
  CompareWindow(WindowUi& ui, std::filesystem::path folder, QWidget* parent = nullptr);

  // Shows the comparison of `kase` in the case's language; the case is only read.
  void Show(const CaseModel& kase);
  // Fills the window from `kase` without showing it (an open window follows the case).
  void Fill(const CaseModel& kase);

  QTableWidget* grid() const { return grid_; }
  QPlainTextEdit* notes() const { return notes_; }
  const ComparisonSheet& sheet() const { return sheet_; }

  void PrintClick();
  void PreviewClick();
  void PdfClick();
  void CopyClick();

 private:
  WindowUi& ui_;
  std::filesystem::path folder_;
  ComparisonSheet sheet_;
  QTableWidget* grid_;
  QPlainTextEdit* notes_;
  QPushButton *print_, *preview_, *pdf_, *copy_, *close_;
};

}  // namespace zalvar::app
