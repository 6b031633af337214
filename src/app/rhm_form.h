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
#include <functional>
#include <string>

#include "app/rhm_panels.h"
#include "kindred/kindred_case.h"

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

  // Called when the window closes, with the school to hand back.
  std::function<void(int school)> onClosed;
  // The file commands the main window carries out for this window: saving gives the
  // new caption ("" when the user gave no file); opening reads a case file as the
  // main window's open command does.
  std::function<std::string()> onSave;
  std::function<void()> onOpen;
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
  void FillGrids();
  void ApplyLanguage();
  void DrawResult();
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
