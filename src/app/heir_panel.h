// The heir panel: the 27 inputs with their labels, the check-box panels over some
// of them, the kindred button and the siblings box. It draws the case model and
// reports the user's actions; it decides nothing about the case.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "app/heir_input.h"
#include "app/heir_layout.h"
#include "engine/case_model.h"

namespace zalvar::app {

class HeirPanel : public QWidget {
  Q_OBJECT
 public:
  explicit HeirPanel(QWidget* parent = nullptr);

  HeirInputBox* input(int i) const { return inputs_[i]; }
  QLabel* label(int i) const { return labels_[i]; }
  // The check-box panel over input i (5, 7, 8, 9, 23, 25, 26), else null.
  CheckOverlay* overlay(int i) const { return overlays_[i]; }
  QPushButton* kindredButton() const { return kindredButton_; }
  QCheckBox* siblingsBox() const { return siblingsBox_; }

  // Counts, colours, hints, labels and visibility from the model.
  void Draw(const CaseModel& model, const QColor& absentColour);
  // Places everything by the layout; the labels follow their inputs.
  void Arrange(const HeirLayout& layout, ViewMode view);
  void SetInputSize(const QSize& size);
  void ApplyLanguage(bool arabic);
  // The order in which Tab visits the inputs and their check boxes.
  void SetTabOrder();

 Q_SIGNALS:
  void countEdited(int input, int value);
  void inputClicked(int input);
  void inputEntered(int input);
  void checkToggled(int input, bool checked);
  void grandfatherReleased();
  void kindredClicked();
  void siblingsBoxToggled(bool checked);

 private:
  void PlaceLabels();

  std::array<HeirInputBox*, kInputCount + 1> inputs_{};
  std::array<QLabel*, kInputCount + 1> labels_{};
  std::array<CheckOverlay*, kInputCount + 1> overlays_{};
  QPushButton* kindredButton_;
  QCheckBox* siblingsBox_;
  HeirLayout layout_;
  ViewMode view_ = ViewMode::HeirsView;
};

}  // namespace zalvar::app
