// The toolbar of the main window: file and view buttons, the school, the reset,
// the estate, the deceased's name and sex, the language and information buttons.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include "app/main_commands.h"
#include "engine/case_model.h"

namespace zalvar::app {

class MainToolBar : public QToolBar {
  Q_OBJECT
 public:
  MainToolBar(MainCommands& commands, QWidget* parent);

  QComboBox* madhhabBox() const { return madhhab_; }
  QPushButton* allZeroButton() const { return allZero_; }
  QLineEdit* estateEdit() const { return estate_; }
  QLineEdit* nameEdit() const { return name_; }
  QRadioButton* maleButton() const { return male_; }
  QRadioButton* femaleButton() const { return female_; }
  QToolButton* languageButton() const { return language_; }
  QToolButton* infoButton() const { return info_; }
  QLabel* nameLabel() const { return nameLabel_; }
  QLabel* estateLabel() const { return estateLabel_; }
  QGroupBox* sexGroup() const { return sexGroup_; }

  void Draw(const CaseModel& model);
  // The estate field holds a text that is no estate (`why` says what is wrong), or,
  // with an empty `why`, no longer. While refused, drawing leaves the field alone.
  void SetEstateRefused(const QString& why);
  bool EstateRefused() const { return estateRefused_; }
  void ApplyLanguage(bool arabic, int madhhab);
  // The school list is three inputs wide, at most 120 pixels; the reset as wide.
  void SetInputWidth(int inputWidth);

 Q_SIGNALS:
  void madhhabChosen(int madhhab);
  void allZeroClicked();
  void estateEdited(const QString& text);
  // Enter in the estate field, or the field left after a change.
  void estateFinished();
  void nameEdited(const QString& text);
  void sexChosen(int sex);
  void languageClicked();
  void infoClicked();

 private:
  QComboBox* madhhab_;
  QPushButton* allZero_;
  QLabel* estateLabel_;
  QLineEdit* estate_;
  bool estateRefused_ = false;
  QLabel* nameLabel_;
  QLineEdit* name_;
  QGroupBox* sexGroup_;
  QRadioButton* male_;
  QRadioButton* female_;
  QToolButton* language_;
  QToolButton* info_;
  int inputWidth_ = 45;
};

}  // namespace zalvar::app
