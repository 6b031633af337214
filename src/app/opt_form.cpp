// The options window's controls.
#include "app/opt_form.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "app/qt_text.h"
#include "engine/case_model.h"
#include "files/captions.h"
#include "files/options.h"

namespace zalvar::app {

namespace {
// The narrowest sample the width stepper can produce: a smaller stepper position is raised to this
// before the sample is resized.
constexpr int kMinSampleWidth = 20;
// The lowest sample height the height stepper can produce, applied the same way as the width
// minimum.
constexpr int kMinSampleHeight = 8;

// Builds one legend swatch: a heir input showing `count` with the given background, fixed at
// 45×22. The object name is what lets it be found by name later.
HeirInputBox* Sample(const char* name, int count, const QColor& colour, QWidget* parent) {
  auto* box = new HeirInputBox(0, false, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->ShowCount(count, 200);
  box->SetBackground(colour);
  box->setFixedSize(45, 22);
  return box;
}

// The window's own texts; the meanings of the colours read in two lines.
constexpr BiText kTitle = {"خيارات", "Options"};
constexpr BiText kMaintain = {"صيانة البيانات", "Maintain the database"};
constexpr BiText kSaveAsk = {"سؤال الحفظ عند الخروج", "Ask to save on exit"};
constexpr BiText kLegend = {"معنى الألوان في البرنامج", "What the colours mean"};
constexpr BiText kHidden = {"المخفي", "Hidden"};
constexpr BiText kChangeHint = {"نقر مزدوج للتغيير", "Double-click to change"};
constexpr BiText kExit = {"خروج", "Close"};
// One caption per legend row, in the order of the `samples` array in the constructor: the white
// sample, the red absent sample, the yellow sample, then the read-only "Hidden" field.
// ApplyLanguage pairs captions and labels by index.
constexpr std::array<BiText, 4> kLegendRows = {{
    {"أحياء ويرثون", "Alive and inheriting"},
    {"يرثون ولكنهم ميتون \nأو غير موجودين", "Would inherit, but dead\nor not there"},
    {"محجوبون لا يرثون\nولكن يجب ادخال عددهم!", "Excluded, inherit nothing,\nbut their number is needed!"},
    {"محجوبون لا يرثون\nولا نحتاج عددهم", "Excluded, inherit nothing,\nnumber not needed"},
}};
}  // namespace

// Controls are built top to bottom. The constructor ends with SetSampleSize, ShowDecimalsSample
// and ApplyLanguage(true), so the form opens in Arabic with the sample and the decimals result
// already filled.
TOptForm::TOptForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OptForm"));
  setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QVBoxLayout(this);

  button1_ = new QPushButton(this);
  button1_->setObjectName(QStringLiteral("Button1"));
  // Only forwarded as a signal; the form itself does no maintenance.
  connect(button1_, &QPushButton::clicked, this, &TOptForm::maintainClicked);
  layout->addWidget(button1_);

  saveAsk_ = new QCheckBox(this);
  saveAsk_->setObjectName(QStringLiteral("SaveAskChk"));
  // `toggled` also fires on setChecked from code. SetSaveAsk blocks it, so only the user's clicks
  // reach saveAskChanged.
  connect(saveAsk_, &QCheckBox::toggled, this, &TOptForm::saveAskChanged);
  layout->addWidget(saveAsk_);
  lastCase_ = new QCheckBox(this);
  lastCase_->setObjectName(QStringLiteral("LastCaseChk"));
  connect(lastCase_, &QCheckBox::toggled, this, &TOptForm::lastCaseChanged);
  layout->addWidget(lastCase_);

  auto* decimals = new QHBoxLayout;
  auto* label3 = new QLabel(QStringLiteral("100 / 3 ="), this);
  label3->setObjectName(QStringLiteral("Label3"));
  label3->setLayoutDirection(Qt::LeftToRight);
  deka_ = new QSpinBox(this);
  deka_->setObjectName(QStringLiteral("DekaSp"));
  // The default of 3 digits makes the sample read 33.333.
  deka_->setRange(0, kMaxDecimalDigits);
  deka_->setValue(3);
  dekaRes_ = new QLabel(this);
  dekaRes_->setObjectName(QStringLiteral("DekaResLb"));
  dekaRes_->setLayoutDirection(Qt::LeftToRight);
  // The sample label is refreshed before the signal goes out. SetDecimals blocks this handler and
  // refreshes the sample itself.
  connect(deka_, &QSpinBox::valueChanged, this, [this](int v) {
    ShowDecimalsSample();
    Q_EMIT decimalsChanged(v);
  });
  // Left to right: the sum reads "100 / 3 = 33.333".
  auto* sum = new QWidget(this);
  // The dialog is right to left. Without this the label and the result would swap places and the
  // sum would read backwards.
  sum->setLayoutDirection(Qt::LeftToRight);
  auto* sumLayout = new QHBoxLayout(sum);
  sumLayout->setContentsMargins(0, 0, 0, 0);
  sumLayout->addWidget(label3);
  sumLayout->addWidget(dekaRes_);
  decimals->addWidget(deka_);
  decimals->addWidget(sum);
  decimals->addStretch();
  layout->addLayout(decimals);

  auto* size = new QHBoxLayout;
  trySE_ = new HeirInputBox(0, false, this);
  trySE_->setObjectName(QStringLiteral("TrySE"));
  // A preview of the heir input size only, so it takes no input.
  trySE_->setEnabled(false);
  trySE_->ShowCount(1, 200);
  lrTry_ = new UpDown(Qt::Horizontal, kMinSampleWidth, 100, this);
  lrTry_->setObjectName(QStringLiteral("LRTry"));
  udTry_ = new UpDown(Qt::Vertical, kMinSampleHeight, 50, this);
  udTry_->setObjectName(QStringLiteral("UDTry"));
  // A position below the minimum is raised to it, then the stepper is set back to the width
  // actually taken. Example: position 12 gives a width of 20 and the stepper shows 20. The whole
  // size, height included, is emitted.
  connect(lrTry_, &UpDown::clicked, this, [this](int position) {
    const int width = std::max(position, kMinSampleWidth);
    trySE_->setFixedWidth(width);
    lrTry_->SetPosition(trySE_->width());
    Q_EMIT sampleSizeChanged(trySE_->size());
  });
  // Same as the width handler, for the height, with kMinSampleHeight as the floor.
  connect(udTry_, &UpDown::clicked, this, [this](int position) {
    const int height = std::max(position, kMinSampleHeight);
    trySE_->setFixedHeight(height);
    udTry_->SetPosition(trySE_->height());
    Q_EMIT sampleSizeChanged(trySE_->size());
  });
  size->addWidget(trySE_);
  size->addWidget(lrTry_);
  size->addWidget(udTry_);
  size->addStretch();
  layout->addLayout(size);

  auto* legend = new QGroupBox(this);
  legend_ = legend;
  legend->setObjectName(QStringLiteral("Panel1"));
  auto* grid = new QGridLayout(legend);
  dieSE_ = Sample("DieSE", 0, Qt::red, legend);
  // Double-clicks land on the swatch's inner line edit, not on the box. eventFilter therefore
  // matches on the watched object's parent being dieSE_.
  dieSE_->findChild<QLineEdit*>()->installEventFilter(this);
  auto* hidden = new QLineEdit(legend);
  hidden_ = hidden;
  hidden->setObjectName(QStringLiteral("ArabEdit3"));
  hidden->setReadOnly(true);
  hidden->setFixedWidth(70);
  // Row order here must match kLegendRows.
  const std::array<QWidget*, 4> samples = {Sample("SpinEdit4", 1, Qt::white, legend), dieSE_,
                                           Sample("SpinEdit6", 1, Qt::yellow, legend), hidden};
  // Row r puts its sample in column 0 and its caption in column 1. Column 1 is stretched to take
  // the remaining width.
  for (int r = 0; r < static_cast<int>(samples.size()); ++r) {
    legendLabels_[static_cast<size_t>(r)] = new QLabel(legend);
    grid->addWidget(samples[static_cast<size_t>(r)], r, 0);
    grid->addWidget(legendLabels_[static_cast<size_t>(r)], r, 1);
  }
  grid->setColumnStretch(1, 1);
  layout->addWidget(legend);

  auto* exit = new QPushButton(this);
  exit_ = exit;
  exit->setObjectName(QStringLiteral("BitBtn1"));
  // QDialog::close only hides the dialog unless it is set to delete on close. Changes have already
  // been emitted, so nothing is kept back for this button.
  connect(exit, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(exit, 0, Qt::AlignCenter);

  // Positions the steppers to match without emitting sampleSizeChanged. Only the stepper handlers
  // emit that signal.
  SetSampleSize(QSize(45, 20));
  ShowDecimalsSample();
  ApplyLanguage(true);
}

void TOptForm::ShowDecimalsSample() {
  // Recomputed from the spinner's current value, so the sample follows both the user's edits and
  // SetDecimals.
  dekaRes_->setText(Q(FormatAmount(1, 3, 100, deka_->value(), 12)));
}

void TOptForm::SetSaveAsk(bool on) {
  // Blocking keeps settings loaded from code from echoing back as saveAskChanged.
  const QSignalBlocker block(saveAsk_);
  saveAsk_->setChecked(on);
}

void TOptForm::SetLastCase(bool on) {
  const QSignalBlocker block(lastCase_);
  lastCase_->setChecked(on);
}

void TOptForm::SetDecimals(int decimals) {
  {
    // The block covers only setValue, so the valueChanged lambda is skipped. That is why the
    // sample is refreshed explicitly after the block ends.
    const QSignalBlocker block(deka_);
    deka_->setValue(decimals);
  }
  ShowDecimalsSample();
}

// Sets the sample and both steppers without emitting any signal.
void TOptForm::SetSampleSize(const QSize& size) {
  trySE_->setFixedSize(size);
  lrTry_->SetPosition(size.width());
  udTry_->SetPosition(size.height());
}

void TOptForm::SetSampleFont(const QFont& font) {
  trySE_->setFont(font);
}

void TOptForm::SetAbsentColour(const QColor& colour) {
  dieSE_->SetBackground(colour);
}

// The direction is switched along with the texts. The last-case box takes its caption from the
// shared caption lookup under its object name, not from the local texts.
void TOptForm::ApplyLanguage(bool arabic) {
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  setWindowTitle(Q(kTitle.In(arabic)));
  button1_->setText(Q(kMaintain.In(arabic)));
  saveAsk_->setText(Q(kSaveAsk.In(arabic)));
  legend_->setTitle(Q(kLegend.In(arabic)));
  hidden_->setText(Q(kHidden.In(arabic)));
  dieSE_->setToolTip(Q(kChangeHint.In(arabic)));
  // legendLabels_ and kLegendRows both hold four entries, matched by index.
  for (size_t r = 0; r < legendLabels_.size(); ++r)
    legendLabels_[r]->setText(Q(kLegendRows[r].In(arabic)));
  exit_->setText(Q(kExit.In(arabic)));
  lastCase_->setText(Q(FindWindowText("LastCaseChk")->In(arabic)));
}

// Width is fixed at 400 and height follows the layout's hint. raise and activateWindow bring a
// window that is already open to the front.
void TOptForm::ShowWindow() {
  resize(400, sizeHint().height());
  show();
  raise();
  activateWindow();
}

bool TOptForm::eventFilter(QObject* watched, QEvent* event) {
  // Returning true stops the double-click from reaching the line edit itself. Every other event
  // goes through the base filter.
  if (event->type() == QEvent::MouseButtonDblClick && watched->parent() == dieSE_) {
    Q_EMIT absentColourWanted();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zalvar::app
