// The window of the grandmothers dialog: the school's rules, then the twenty
// grandmothers level by level; every click applies at once.
#pragma once

#include <QLabel>

#include "app/detail_window.h"
#include "dialogs/grandmothers_dialog.h"

namespace zalvar::app {

class GrandmothersWindow : public DetailWindow {
  Q_OBJECT
 public:
  // The case gives the school's rules that the English label is made of.
  GrandmothersWindow(TJdatDialog& dialog, const CaseModel& model, QWidget* parent);
  bool ModelOpen() const override { return d_.open; }
  void Draw() override;
  QCheckBox* box(int level, int position) const {
    return rows_.box(TJdatDialog::RowOf(level, position));
  }
  QLabel* rules() const { return rules_; }

 protected:
  void Ok() override { d_.OkBtnClick(); }
  void Cancel() override { d_.CancelBtnClick(); }
  void CloseUnanswered() override { d_.Close(); }

 private:
  TJdatDialog& d_;
  const CaseModel& model_;
  QLabel* rules_;
  RowBoxes rows_;
};

}  // namespace zalvar::app
