// The uncles dialog: which paternal uncle or uncle's descendant, over four
// generations of uncles, is the nearest one alive; it feeds inputs 18..21.
#pragma once

#include <string>

#include "dialogs/choice_rows.h"

namespace zalvar {

class TAmDialog {
 public:
  static constexpr int kGenerations = 4;
  static constexpr int kPositions = 8;
  static constexpr int kRows = kGenerations * kPositions;
  static constexpr int kMaxCount = 200;

  explicit TAmDialog(CaseModel& model);

  std::string caption;
  ChoiceRows rows;
  int count = 0;
  bool open = false;

  int Chosen() const { return FirstTicked(rows); }
  // The row that the case's generation and depth numbers designate for input
  // `input` (18..21).
  int DesignatedRow(int input) const;

  void FormShow();
  void ShwRep();
  void SortIt();
  // A click on a row box: the choice applies at once.
  void k1Click(int row, bool ticked);
  void numChange(int value);
  void MyOk();
  void OKBtnClick();
  void CancelBtnClick();
  void Close() { open = false; }
  void ResetAm();
  void Publish();

 private:
  struct Remembered {
    RowMarks rows;
    int count = 0;
    CaseDetails details;
    std::array<HeirInputSlot, 4> slots;
    std::array<std::string, 4> kindNames;
  };

  Tie<CaseModel> m_;
  Remembered remembered_;
};

}  // namespace zalvar
