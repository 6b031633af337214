// The options window: maintenance of the kindred tables, the questions at exit,
// the last case, the number of decimals, the size of the heir inputs and the
// legend of the inputs' colours. Every change acts at once.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "app/heir_input.h"
#include "app/up_down.h"

namespace zalvar::app {

class TOptForm : public QDialog {
  Q_OBJECT
 public:
  explicit TOptForm(QWidget* parent = nullptr);

  QPushButton* maintainButton() const { return button1_; }
  QCheckBox* saveAskBox() const { return saveAsk_; }
  QCheckBox* lastCaseBox() const { return lastCase_; }
  QSpinBox* decimalsField() const { return deka_; }
  QLabel* decimalsSample() const { return dekaRes_; }
  UpDown* widthStepper() const { return lrTry_; }
  UpDown* heightStepper() const { return udTry_; }
  HeirInputBox* sampleInput() const { return trySE_; }
  HeirInputBox* absentSample() const { return dieSE_; }

  void SetSaveAsk(bool on);
  void SetLastCase(bool on);
  void SetDecimals(int decimals);
  void SetSampleSize(const QSize& size);
  void SetSampleFont(const QFont& font);
  void SetAbsentColour(const QColor& colour);
  void ApplyLanguage(bool arabic);
  // Shown without blocking, 400 pixels wide.
  void ShowWindow();

 Q_SIGNALS:
  void maintainClicked();
  void saveAskChanged(bool on);
  void lastCaseChanged(bool on);
  void decimalsChanged(int decimals);
  void sampleSizeChanged(const QSize& size);
  void absentColourWanted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowDecimalsSample();

  QPushButton* button1_;
  QCheckBox* saveAsk_;
  QCheckBox* lastCase_;
  QSpinBox* deka_;
  QLabel* dekaRes_;
  UpDown* lrTry_;
  UpDown* udTry_;
  HeirInputBox* trySE_;
  HeirInputBox* dieSE_;
  QGroupBox* legend_;
  QLineEdit* hidden_;
  std::array<QLabel*, 4> legendLabels_{};
  QPushButton* exit_;
};

}  // namespace zalvar::app
