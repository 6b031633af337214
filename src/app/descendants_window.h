// The window of the descendants dialog: the nearest male level with its count and
// up to three female levels with theirs.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <array>

#include "app/detail_window.h"
#include "dialogs/descendants_dialog.h"

namespace zalvar::app {

class DescendantsWindow : public DetailWindow {
  Q_OBJECT
 public:
  DescendantsWindow(TPranchDialog& dialog, QWidget* parent);
  bool ModelOpen() const override { return d_.open; }
  void Draw() override;
  QCheckBox* maleRow(int r) const { return male_.box(r); }
  QCheckBox* femaleRow(int r) const { return female_.box(r); }
  QSpinBox* maleCount() const { return maleCount_; }
  QSpinBox* femaleCount(int r) const { return femaleCounts_[static_cast<size_t>(r - 1)]; }

 protected:
  void Ok() override { d_.OKBtnClick(); }
  void Cancel() override { d_.CancelBtnClick(); }
  void CloseUnanswered() override { d_.Close(); }
  void ApplyTexts(bool arabic) override;

 private:
  TPranchDialog& d_;
  QGroupBox* maleGroup_;
  QGroupBox* femaleGroup_;
  RowBoxes male_;
  RowBoxes female_;
  QLabel* maleCountLabel_;
  QLabel* femaleCountLabel_;
  QSpinBox* maleCount_;
  std::array<QSpinBox*, TPranchDialog::kRows> femaleCounts_{};
};

}  // namespace zalvar::app
