// The window of the nephews dialog: ten kinds of brothers' sons, the count.
#pragma once

#include "app/detail_window.h"
#include "dialogs/nephews_dialog.h"

namespace zalvar::app {

class NephewsWindow : public DetailWindow {
  Q_OBJECT
 public:
  NephewsWindow(TEbnAkhDialog& dialog, QWidget* parent);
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
  TEbnAkhDialog& d_;
  RowBoxes rows_;
  CountField count_;
};

}  // namespace zalvar::app
