// The kindred window: shows one kindred case (the result grid, the class of the
// nearest relatives, the proximity grid in the Hanafi school or the substitution grid
// in the others) and forwards every change the user makes to the case, which
// recalculates at once. A change the case refuses is shown on the window's error line
// and the case stays as it was.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "app/window_ui.h"
#include "app/rhm_panels.h"
#include "kindred/kindred_case.h"
#include "reports/report_template.h"

namespace zalvar {
class KindredDb;
}

namespace zalvar::app {

class TRhmForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TRhmForm(QWidget* parent = nullptr);

  KindredCase& kase() { return case_; }
  const KindredCase& kase() const { return case_; }

  // Opening from the main window: the language, the sex and the school are taken
  // over, the case starts without a spouse and with the main window's estate.
  void OpenFrom(int school, bool male, bool arabic, const std::string& estate);
  // Everything drawn again from the case.
  void Redraw();
  // The questions and the file dialogs of exports, the folder exports are proposed
  // in and the database that keeps the report rows (none when it could not open).
  void SetServices(WindowUi* ui, std::filesystem::path exportFolder,
                   std::function<KindredDb*()> database);
  // The interface language changed: every caption, the grids and the result follow.
  void SetLanguage(bool arabic);
  // Closes without asking about unsaved changes: the question was answered already.
  void CloseWithoutQuestion();

  // Print, preview, PDF and copy of the result.
  void PrintBtn1Click();
  void PreviewBtn1Click();
  void PdfBtnClick();
  void CopyBtnClick();
  // The report as last prepared for print, preview or PDF.
  const ReportTemplate& report() const { return report_; }

  // Called when the window closes, with the school to hand back.
  std::function<void(int school)> onClosed;
  // The file commands the main window carries out for this window (its new, open
  // and save-as commands, which act on the kindred case while this window is shown).
  std::function<void()> onNew;
  std::function<void()> onSave;
  std::function<void()> onOpen;
  // F1: the guide's section of the method shown (7 proximity, 8 substitution).
  std::function<void(int context)> onHelp;
  // The window's language box: the program's language switch.
  std::function<void()> onLanguage;
  // Asked before the window closes at the user's request; false keeps it open.
  std::function<bool()> mayClose;
  // The caption a saved or loaded file gives the window ("" for the plain title).
  void SetCaption(std::string caption);

  QComboBox* schoolBox() const { return school_; }
  QLabel* methodLabel() const { return method_; }
  QCheckBox* maleBox() const { return male_; }
  QSpinBox* wivesBox() const { return wives_; }
  QCheckBox* husbandBox() const { return husband_; }
  QPushButton* allZeroButton() const { return allZero_; }
  QCheckBox* hideZerosBox() const { return hideZeros_; }
  QLineEdit* searchEdit() const { return search_; }
  QPushButton* calcButton() const { return calc_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* openButton() const { return open_; }
  QPushButton* newButton() const { return new_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* previewButton() const { return preview_; }
  QPushButton* pdfButton() const { return pdf_; }
  QPushButton* copyButton() const { return copy_; }
  QCheckBox* languageBox() const { return language_; }
  QTableWidget* resultGrid() const { return result_; }
  QLabel* classLabel() const { return class_; }
  QLabel* errorLine() const { return error_; }
  QTableWidget* proximityGrid() const { return proximity_; }
  QTableWidget* substitutionGrid() const { return substitution_; }
  // The substitution page's input panels.
  TRhmPanels* panels() const { return panels_; }
  bool ShowsProximity() const { return grids_->currentWidget() == proximity_; }
  // The grid row of a relation (No1) or a substitution row (id); -1 when none.
  int ProximityRow(int no1) const;
  int SubstitutionRow(int id) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildToolBar(QWidget* bar);
  // The report filled from the case; false (with the reason shown) when the case
  // gives nothing to print.
  bool PrepareReport();
  WindowUi& Ui();
  void FillGrids();
  void ApplyLanguage();
  void DrawResult();
  void FitResultGrid();
  void DrawProximity();
  void DrawSubstitution();
  // Runs a change of the case; a refusal is kept for the error line. Nothing escapes.
  void Act(const std::function<void()>& change);
  void CountEdited(QTableWidgetItem* item, bool proximity);
  void NameEdited(QTableWidgetItem* item);
  // Moves the shown grid to the row the search text finds.
  void Search();

  KindredCase case_;
  std::string lastError_;
  bool drawing_ = false;
  bool quietClose_ = false;
  ReportTemplate report_;
  WindowUi* ui_ = nullptr;
  std::filesystem::path exportFolder_;
  std::function<KindredDb*()> database_;

  QComboBox* school_ = nullptr;
  QLabel* method_ = nullptr;
  QCheckBox* male_ = nullptr;
  QLabel* wivesLabel_ = nullptr;
  QSpinBox* wives_ = nullptr;
  QCheckBox* husband_ = nullptr;
  QPushButton* allZero_ = nullptr;
  QCheckBox* hideZeros_ = nullptr;
  QLineEdit* search_ = nullptr;
  QPushButton* calc_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* pdf_ = nullptr;
  QPushButton* copy_ = nullptr;
  QCheckBox* language_ = nullptr;
  std::string caption_;
  QTableWidget* result_ = nullptr;
  QLabel* class_ = nullptr;
  QLabel* error_ = nullptr;
  QStackedWidget* grids_ = nullptr;
  QTableWidget* proximity_ = nullptr;
  QTableWidget* substitution_ = nullptr;
  TRhmPanels* panels_ = nullptr;
};

}  // namespace zalvar::app
