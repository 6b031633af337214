// The window of the uncles dialog: four generations of uncles and their sons, the
// count; a click on a kind applies at once.
#pragma once

#include "app/detail_window.h"
#include "dialogs/uncles_dialog.h"

namespace zalvar::app {

class UnclesWindow : public DetailWindow {
  Q_OBJECT
 public:
  UnclesWindow(TAmDialog& dialog, QWidget* parent);
  bool ModelOpen() const override { return d_.open; }
  void Draw() override;
  QCheckBox* row(int r) const { return rows_.box(r); }
  QSpinBox* countField() const { return count_.spin(); }

 protected:
  void Ok() override { d_.OKBtnClick(); }
  void Cancel() override { d_.CancelBtnClick(); }
  void CloseUnanswered() override { d_.Close(); }
  void ApplyTexts(bool arabic) override;

 private:
  TAmDialog& d_;
  RowBoxes rows_;
  CountField count_;
};

}  // namespace zalvar::app
