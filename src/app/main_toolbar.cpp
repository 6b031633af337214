// Toolbar construction, drawing and language.
#include "app/main_toolbar.h"

#include <QHBoxLayout>
#include <algorithm>

#include "app/qt_text.h"
#include "app/tool_icons.h"
#include "files/captions.h"

namespace zalvar::app {

namespace {
// One row per toolbar button: the command whose action it reuses, the object name given to the
// button widget, and its icon.
struct ButtonEntry {
  const char* command;
  const char* button;
  ToolIcon icon;
};
constexpr std::array<ButtonEntry, 5> kFileButtons = {{
    {"NewM", "NewBtn", ToolIcon::New},
    {"OpenM", "OpenBtn", ToolIcon::Open},
    {"SaveM", "SaveBtn", ToolIcon::Save},
    {"PrintM", "PrintBtn", ToolIcon::Print},
    {"PrevM", "PrebiewBtn", ToolIcon::Preview},
}};
constexpr std::array<ButtonEntry, 3> kViewButtons = {{
    {"WarthaShow", "WarthaSB", ToolIcon::Heirs},
    {"OneColM", "TableSB", ToolIcon::HeirsAndEstate},
    {"TrkaShow", "TarkaSB", ToolIcon::Estate},
}};

// Looks the control up in the window text table and picks the language. A name missing from the
// table is not checked before use.
QString Text(const char* control, bool arabic) {
  return Q(FindWindowText(control)->In(arabic));
}
}  // namespace

MainToolBar::MainToolBar(MainCommands& commands, QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("ToolBar"));
  setMovable(false);
  setFloatable(false);
  // Small enough that the whole bar fits a 1024-pixel screen in both languages.
  setIconSize(QSize(20, 20));

  // The button shares the menu's action, so enabling, checking or triggering either one acts on
  // both. widgetForAction returns the button the toolbar made for the action, which is then given
  // the button's object name.
  auto addButton = [&](const ButtonEntry& e) {
    QAction* a = commands.action(e.command);
    a->setIcon(MakeToolIcon(e.icon));
    addAction(a);
    widgetForAction(a)->setObjectName(QString::fromLatin1(e.button));
  };
  for (const auto& e : kFileButtons) addButton(e);
  addSeparator();
  for (const auto& e : kViewButtons) addButton(e);
  addSeparator();

  madhhab_ = new QComboBox(this);
  madhhab_->setObjectName(QStringLiteral("MthCB"));
  madhhab_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // Four empty items are added first so that ApplyLanguage can set their texts by index. The index
  // is the school number sent by madhhabChosen and compared with School() in Draw.
  for (int i = 0; i < 4; ++i) madhhab_->addItem(QString());
  // activated fires only on the user's choice, not on setCurrentIndex in Draw or ApplyLanguage, so
  // drawing the model sends no signal back.
  connect(madhhab_, &QComboBox::activated, this, &MainToolBar::madhhabChosen);
  addWidget(madhhab_);

  allZero_ = new QPushButton(this);
  allZero_->setObjectName(QStringLiteral("AllZeroBtn"));
  connect(allZero_, &QPushButton::clicked, this, &MainToolBar::allZeroClicked);
  addWidget(allZero_);
  addSeparator();

  estateLabel_ = new QLabel(QStringLiteral("التركة patrimony"), this);
  estateLabel_->setObjectName(QStringLiteral("TrkLabel"));
  addWidget(estateLabel_);
  // This text stands until the first Draw replaces it with the model's typed estate.
  estate_ = new QLineEdit(QStringLiteral("5000"), this);
  estate_->setObjectName(QStringLiteral("TerkaEd"));
  estate_->setMaximumWidth(75);
  // Like activated, textEdited fires only on typing, not on setText in Draw.
  connect(estate_, &QLineEdit::textEdited, this, &MainToolBar::estateEdited);
  connect(estate_, &QLineEdit::editingFinished, this, &MainToolBar::estateFinished);
  addWidget(estate_);

  nameLabel_ = new QLabel(this);
  nameLabel_->setObjectName(QStringLiteral("NameLB"));
  addWidget(nameLabel_);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("NameEd"));
  name_->setMaximumWidth(100);
  connect(name_, &QLineEdit::textEdited, this, &MainToolBar::nameEdited);
  addWidget(name_);

  sexGroup_ = new QGroupBox(this);
  sexGroup_->setObjectName(QStringLiteral("sex"));
  auto* sexLayout = new QHBoxLayout(sexGroup_);
  sexLayout->setContentsMargins(2, 0, 2, 0);
  male_ = new QRadioButton(sexGroup_);
  female_ = new QRadioButton(sexGroup_);
  male_->setChecked(true);
  sexLayout->addWidget(male_);
  sexLayout->addWidget(female_);
  // The signal carries 0 for male and 1 for female, the same values Draw reads from Sex().
  connect(male_, &QRadioButton::clicked, this, [this] { Q_EMIT sexChosen(0); });
  connect(female_, &QRadioButton::clicked, this, [this] { Q_EMIT sexChosen(1); });
  addWidget(sexGroup_);
  addSeparator();

  language_ = new QToolButton(this);
  language_->setObjectName(QStringLiteral("ArEn"));
  connect(language_, &QToolButton::clicked, this, &MainToolBar::languageClicked);
  addWidget(language_);

  info_ = new QToolButton(this);
  info_->setObjectName(QStringLiteral("ToolButton2"));
  info_->setIcon(MakeToolIcon(ToolIcon::Info));
  connect(info_, &QToolButton::clicked, this, &MainToolBar::infoClicked);
  addWidget(info_);

  // ApplyLanguage calls SetInputWidth again once the texts are in place, so both fixed widths also
  // fit the final captions.
  SetInputWidth(45);
  ApplyLanguage(true, 0);
}

void MainToolBar::Draw(const CaseModel& m) {
  // Each field is written only when it differs, so a redraw does not reset the cursor or selection
  // of a field being typed in.
  if (madhhab_->currentIndex() != m.School()) madhhab_->setCurrentIndex(m.School());
  // While the estate is refused, the user's text stays in place for them to correct.
  if (!estateRefused_ && estate_->text() != Q(m.EstateTyped().Typed()))
    estate_->setText(Q(m.EstateTyped().Typed()));
  if (name_->text() != Q(m.DeceasedName())) name_->setText(Q(m.DeceasedName()));
  (m.Sex() == 0 ? male_ : female_)->setChecked(true);
}

void MainToolBar::SetEstateRefused(const QString& why) {
  estateRefused_ = !why.isEmpty();
  estate_->setToolTip(why);
  QPalette p;  // an empty palette takes the toolbar's again
  // Refused text is shown on a light red background; otherwise a default-constructed palette is
  // set.
  if (estateRefused_) p.setColor(QPalette::Base, QColor(255, 210, 210));
  estate_->setPalette(p);
}

void MainToolBar::ApplyLanguage(bool arabic, int madhhab) {
  const auto& names = arabic ? kMadhhabNamesAr : kMadhhabNamesEn;
  for (int i = 0; i < 4; ++i) madhhab_->setItemText(i, Q(names[static_cast<size_t>(i)]));
  madhhab_->setCurrentIndex(madhhab);
  allZero_->setText(Text("AllZeroBtn", arabic));
  estateLabel_->setText(Text("TrkLabel", arabic));
  nameLabel_->setText(Text("NameLB", arabic));
  name_->setPlaceholderText(Text("NameEd.Placeholder", arabic));
  name_->setToolTip(Text("NameEd.Hint", arabic));
  sexGroup_->setTitle(Text("sex", arabic));
  male_->setText(Text("sex.Male", arabic));
  female_->setText(Text("sex.Female", arabic));
  language_->setText(Text("ArEn", arabic));
  SetInputWidth(inputWidth_);
  // The estate is a number: it reads right to left in both languages.
  estate_->setLayoutDirection(Qt::RightToLeft);
}

void MainToolBar::SetInputWidth(int inputWidth) {
  inputWidth_ = inputWidth;
  // Never narrower than the longest school name, so that no name is cut.
  const int inputsWide = std::min(3 * inputWidth, 120);
  madhhab_->setFixedWidth(std::max(inputsWide, madhhab_->sizeHint().width()));
  // The reset button is as wide as three inputs or its text, not as the longest
  // school name: at 1024 pixels the sex, language and information controls need
  // that room.
  allZero_->setFixedWidth(std::max(inputsWide, allZero_->sizeHint().width()));
}

}  // namespace zalvar::app
