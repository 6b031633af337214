// The nephews dialog: which son of a full or paternal brother, down to five
// generations, is the nearest one alive; it feeds inputs 16 and 17.
#pragma once

#include <string>

#include "dialogs/choice_rows.h"

namespace zalvar {

class TEbnAkhDialog {
 public:
  static constexpr int kRows = 10;
  static constexpr int kMaxCount = 200;

  TEbnAkhDialog(CaseModel& model, DialogSet& set);

  std::string caption;
  ChoiceRows rows;  // odd rows the full-brother line, even rows the paternal one
  int count = 0;
  bool open = false;

  int Chosen() const { return FirstTicked(rows); }

  void FormShow();
  // A click on a row box.
  void Click(int row, bool ticked);
  void SortIt();
  void numChange(int value);
  void MyOk();
  void OKBtnClick();
  void CancelBtnClick();
  // Hides the dialog without applying anything.
  void Close() { open = false; }
  void ResetEbnAkh();
  void Publish();

 private:
  struct Remembered {
    RowMarks rows;
    int count = 0;
    int depthFull = 0, depthHalf = 0;
    std::array<HeirInputSlot, 2> slots;
    std::array<std::string, 2> kindNames;
  };

  Tie<CaseModel> m_;
  Tie<DialogSet> set_;
  Remembered remembered_;
};

}  // namespace zalvar
