// The deductions dialog: the gross estate, funeral expenses, debts and a bequest
// with its two consents, each step and the net shown as they are typed; OK hands
// the deductions to the main window, which puts the net into the estate field.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>

#include "engine/deductions.h"

namespace zalvar::app {

class DeductionsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit DeductionsWindow(QWidget* parent = nullptr);

  // Shown with `start` in its fields.
  void Open(const Deductions& start, bool arabic);
  void ApplyLanguage(bool arabic);
  Deductions Entered() const;

  // Takes the deductions when OK is pressed; returns an empty text when they were
  // taken, else what is wrong (the dialog then stays open and says so).
  using Take = std::function<std::string(const Deductions&)>;
  void SetTake(Take take) { take_ = std::move(take); }

  QLineEdit* field(DeductionField f) const { return fields_[static_cast<size_t>(f)]; }
  QCheckBox* toHeirBox() const { return toHeir_; }
  QCheckBox* consentBox() const { return consent_; }
  QLabel* stepsLabel() const { return steps_; }
  QLabel* problemLabel() const { return problem_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void ShowSteps();
  void Ok();

  bool arabic_ = true;
  std::array<QLabel*, 4> labels_{};
  std::array<QLineEdit*, 4> fields_{};
  QCheckBox* toHeir_;
  QCheckBox* consent_;
  QLabel* steps_;
  QLabel* problem_;
  QPushButton* ok_;
  QPushButton* cancel_;
  Take take_;
};

}  // namespace zalvar::app
