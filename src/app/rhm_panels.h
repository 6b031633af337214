// The kindred window's substitution page: the substitution grid with, beside it, the
// input panels: the descendants tree with its buttons and colour key, the sibling branches of one
// kind, the intermediary group of the current row, the questions, the intermediaries table behind
// its check box, the notes on the substitution table and the side legend. They draw the kindred
// case and hand every change to the window, which runs it on the case and redraws.
//
// Also the extra columns of the substitution grid and its colours.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <array>
#include <functional>

#include "kindred/input_panels.h"
#include "kindred/kindred_case.h"

namespace zalvar::app {

// Columns of the substitution grid. The first four are the window's own; the rest are
// shown for reading.
namespace nzl_col {
inline constexpr int kNo = 0, kName = 1, kThrough = 2, kCount = 3, kSortNo = 4, kDegree = 5,
                     kSide = 6, kNote = 7, kQQrba = 8, kNzlA2 = 9, kQQrba2 = 10, kHjb = 11,
                     kColumns = 12;
}

// Adds the reading columns to a substitution grid whose rows carry their RhmNzl id in
// the first column's user data.
void SetUpSubstitutionColumns(QTableWidget* grid, const KindredRelations& relations);
void SubstitutionTitles(QTableWidget* grid, bool arabic);
// The colours of row r (RhmNzl id `id`) and the school's columns.
void ColourSubstitutionRow(QTableWidget* grid, int r, const KindredCase& kase, int id);
void ShowSubstitutionColumns(QTableWidget* grid, const KindredCase& kase);

class TRhmPanels : public QWidget {
  Q_OBJECT
 public:
  // Runs a change of the case and redraws the window; it catches every failure.
  using Act = std::function<void(const std::function<void()>&)>;
  // Lays out `grid` (the substitution grid) with the panels beside it.
  TRhmPanels(KindredCase& kase, Act act, QTableWidget* grid, QWidget* parent = nullptr);

  // The column of input panels beside the grid.
  QWidget* inputColumn() const { return column_; }

  // The substitution row whose panels are shown (a RhmNzl id).
  void SetCurrentRow(int id);
  int CurrentRow() const { return currentId_; }
  void Redraw();
  void ApplyLanguage();

  // The descendants tree.
  QWidget* treePanel() const { return treePanel_; }
  QTreeWidget* tree() const { return tree_; }
  QPushButton* treeButton(DescendantsTree::Button b) const {
    return treeButtons_[static_cast<size_t>(b)];
  }
  QLabel* colourKey() const { return colourKey_; }
  // The tree item of a node, nullptr when none; the node of an item, 0 for none.
  QTreeWidgetItem* TreeItem(int nodeId) const;
  static int NodeOf(const QTreeWidgetItem* item);
  int SelectedNode() const { return selectedNode_; }
  void SelectNode(int nodeId);

  // The sibling branches.
  QWidget* siblingPanel() const { return siblingPanel_; }
  QLabel* siblingPrompt() const { return siblingPrompt_; }
  QLabel* siblingName() const { return siblingName_; }
  QSpinBox* deadSiblings() const { return deadSiblings_; }
  QTableWidget* siblingChildren() const { return siblingChildren_; }
  QTableWidget* grandchildren() const { return grandchildren_; }
  QLabel* siblingError() const { return siblingError_; }
  // Chooses the sibling's children (EBL2 row) whose own children are shown.
  void SelectSiblingChild(int ebl2Id);

  // The intermediary group.
  QWidget* groupPanel() const { return groupPanel_; }
  QTableWidget* groupGrid() const { return groupGrid_; }
  QTableWidget* groupChildren() const { return groupChildren_; }
  QLabel* groupError() const { return groupError_; }

  QGroupBox* questionPanel() const { return questionPanel_; }
  QCheckBox* question(int i) const { return questions_.at(static_cast<size_t>(i)); }
  QLabel* questionCaption(int i) const { return questionCaptions_.at(static_cast<size_t>(i)); }
  // Whether question i is on view in the panel.
  bool QuestionOnView(int i) const { return !question(i)->parentWidget()->isHidden(); }

  QCheckBox* mdlonBox() const { return mdlonBox_; }
  QLabel* mdlonLine() const { return mdlonLine_; }
  QTableWidget* mdlonGrid() const { return mdlonGrid_; }

  QPushButton* helpButton() const { return helpButton_; }
  QPlainTextEdit* helpText() const { return helpText_; }
  QLabel* sideLegend() const { return sideLegend_; }

 private:
  void BuildTree(QWidget* box);
  void BuildSiblings(QWidget* box);
  void BuildGroup(QWidget* box);
  void DrawTree();
  void DrawSiblings(const SubstitutionPanels& p);
  void DrawGroup(const SubstitutionPanels& p);
  void DrawMdlon();
  void DrawHelp();
  void TreeClicked(DescendantsTree::Button b);
  void Run(const std::function<void()>& change);
  void FitColumn();
  int EffectiveRow() const;

  KindredCase& kase_;
  Act act_;
  QTableWidget* grid_ = nullptr;
  QWidget* column_ = nullptr;
  int currentId_ = 0;
  int selectedNode_ = 0;
  int currentEbl2_ = 0;
  int shownGroup_ = 0;
  bool drawing_ = false;

  QWidget* treePanel_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  std::array<QPushButton*, 5> treeButtons_{};
  QLabel* sameLevel_ = nullptr;
  QLabel* levelDown_ = nullptr;
  QLabel* colourKey_ = nullptr;

  QWidget* siblingPanel_ = nullptr;
  QLabel* siblingPrompt_ = nullptr;
  QLabel* siblingName_ = nullptr;
  QSpinBox* deadSiblings_ = nullptr;
  QTableWidget* siblingChildren_ = nullptr;
  QTableWidget* grandchildren_ = nullptr;
  QLabel* siblingError_ = nullptr;

  QWidget* groupPanel_ = nullptr;
  QTableWidget* groupGrid_ = nullptr;
  QTableWidget* groupChildren_ = nullptr;
  QLabel* groupError_ = nullptr;

  QGroupBox* questionPanel_ = nullptr;
  std::array<QCheckBox*, kQuestionCount> questions_{};
  std::array<QLabel*, kQuestionCount> questionCaptions_{};

  QCheckBox* mdlonBox_ = nullptr;
  QLabel* mdlonLine_ = nullptr;
  QTableWidget* mdlonGrid_ = nullptr;

  QPushButton* helpButton_ = nullptr;
  QPlainTextEdit* helpText_ = nullptr;
  QLabel* sideLegend_ = nullptr;
};

}  // namespace zalvar::app
