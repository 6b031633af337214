// The grandmothers dialog: which of the twenty grandmothers (five levels up) are
// alive; applies the school's grandmother rules and sets input 10 and its label.
#pragma once

#include <functional>
#include <string>

#include "dialogs/choice_rows.h"

namespace zalvar {

using GrandmotherGrid = std::array<std::array<bool, 6>, 6>;  // [level-1][position-1]

class TJdatDialog {
 public:
  static constexpr int kLevels = 5;
  static constexpr int kRows = 20;

  explicit TJdatDialog(CaseModel& model);

  // The grid's rows in order, level by level, position by position: level j has
  // positions 1..j+1; position 1 is the mother's line, position k >= 2 is related
  // through k - 1 male links on the father's side.
  static int RowOf(int level, int position);
  static int LevelOf(int row);
  static int PositionOf(int row);

  std::string caption;  // also input 10's label when none is chosen
  ChoiceRows rows;
  std::string ruleText;  // the school's grandmother rules, shown above the grid
  bool open = false;
  // Rewrites the empty marker file of the program folder; the files layer sets it.
  std::function<void()> writeMarker;

  int TickedCount() const;

  void FormShow();
  // A click on the box of grandmother (level, position).
  void Click(int level, int position, bool ticked);
  void SortJda();
  void MyOkJda();
  void OkBtnClick() { open = false; }
  void CancelBtnClick();
  void Close() { open = false; }
  void JdatArrayToChk(const GrandmotherGrid& grid);
  // Unticks every grandmother and applies the empty choice.
  void ClearAndApply();
  void Publish();

 private:
  void Sort();

  Tie<CaseModel> m_;
  RowMarks remembered_;
};

}  // namespace zalvar
