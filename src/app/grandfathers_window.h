// The window of the grandfathers dialog: which paternal grandfather is alive.
#pragma once

#include "app/detail_window.h"
#include "dialogs/grandfathers_dialog.h"

namespace zalvar::app {

class GrandfathersWindow : public DetailWindow {
  Q_OBJECT
 public:
  GrandfathersWindow(TJdDialog& dialog, QWidget* parent);
  bool ModelOpen() const override { return d_.open; }
  void Draw() override { rows_.Draw(d_.rows); }
  QCheckBox* row(int r) const { return rows_.box(r); }

 protected:
  void Ok() override { d_.OKBtnClick(); }
  void Cancel() override { d_.CancelBtnClick(); }
  void CloseUnanswered() override { d_.FormClose(); }

 private:
  TJdDialog& d_;
  RowBoxes rows_;
};

}  // namespace zalvar::app
