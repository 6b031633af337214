// The descendants dialog: the nearest level of male-line sons and up to three
// levels of female descendants with their counts; it sets inputs 1, 2, 4 and 27,
// the descent levels, their labels and the kind names of the descendants.
#pragma once

#include <string>

#include "dialogs/choice_rows.h"

namespace zalvar {

class TPranchDialog {
 public:
  static constexpr int kRows = 6;
  static constexpr int kFemaleGroups = 3;
  static constexpr int kMaxCount = 200;

  explicit TPranchDialog(CaseModel& model);

  std::string caption;
  ChoiceRows male, female;
  int maleCount = 0;
  // One count per female row; a row's count is offered while the row is ticked.
  std::array<int, kRows> femaleCount{};
  bool open = false;

  int MaleRow() const { return FirstTicked(male); }
  // The ticked female rows in order (at most three after SortSE).
  std::vector<int> FemaleRows() const;
  // The levels the dialog would apply now.
  DescentLevels Levels() const;
  // The caption of male or female level `level`; levels below the sixth, which a
  // single deep female row implies for the groups after it, extend the sixth.
  std::string MaleCaption(int level) const;
  std::string FemaleCaption(int level) const;

  void FormCreate();
  void FormShow();
  void MaleClick(int row, bool ticked);
  void FemaleClick(int row, bool ticked);
  void SetMaleCount(int value);
  void SetFemaleCount(int row, int value);
  void SortSE();
  void OKBtnClick();
  void CancelBtnClick();
  // Closing after OK or Cancel: the committed state returns, with its labels.
  void FormClose();
  // Closes the dialog when it is open.
  void Close();
  void ClearAll();
  // Ticks the rows and counts that the case holds.
  void MyShowRep();
  void Publish();

 private:
  struct State {
    RowMarks male, female;
    int maleCount = 0;
    std::array<int, kRows> femaleCount{};
  };
  // Makes the current choice the committed one.
  void Commit();
  void Restore(const State& s);
  bool SortOnce();

  Tie<CaseModel> m_;
  State committed_;
};

}  // namespace zalvar
