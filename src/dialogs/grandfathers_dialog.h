// The grandfathers dialog: which true paternal grandfather, up to five levels up,
// is the nearest one alive; it sets input 9 and the grandfather level.
#pragma once

#include <string>

#include "dialogs/choice_rows.h"

namespace zalvar {

class TJdDialog {
 public:
  static constexpr int kRows = 5;

  TJdDialog(CaseModel& model, DialogSet& set);

  std::string caption;  // also the grandfather's label when none is chosen
  ChoiceRows rows;
  bool open = false;

  int Chosen() const { return FirstTicked(rows); }

  void FormShow();
  void k1Click(int row, bool ticked);
  void SortIt();
  void MyOk();
  void OKBtnClick();
  void CancelBtnClick();
  void FormClose() { open = false; }
  // Ticks the level stored in the case.
  void MyJdRepare();
  // The father's box: the level is forgotten and the dialog closes.
  void Reset();
  void Publish();

 private:
  struct Remembered {
    RowMarks rows;
    int level = 0;
    HeirInputSlot slot;
  };

  Tie<CaseModel> m_;
  Tie<DialogSet> set_;
  Remembered remembered_;
};

}  // namespace zalvar
