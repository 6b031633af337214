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
constexpr int kMinSampleWidth = 20;
constexpr int kMinSampleHeight = 8;

HeirInputBox* Sample(const char* name, int count, const QColor& colour, QWidget* parent) {
  auto* box = new HeirInputBox(0, false, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->ShowCount(count, 200);
  box->SetBackground(colour);
  box->setFixedSize(45, 22);
  return box;
}

QLabel* Caption(const char* first, const char* second, QWidget* parent) {
  return new QLabel(QString::fromUtf8(first) + QLatin1Char('\n') + QString::fromUtf8(second),
                    parent);
}
}  // namespace

TOptForm::TOptForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OptForm"));
  setWindowTitle(QStringLiteral("خيارات"));
  setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QVBoxLayout(this);

  button1_ = new QPushButton(QStringLiteral("صيانة البيانات"), this);
  button1_->setObjectName(QStringLiteral("Button1"));
  connect(button1_, &QPushButton::clicked, this, &TOptForm::maintainClicked);
  layout->addWidget(button1_);

  saveAsk_ = new QCheckBox(QStringLiteral("سؤال الحفظ عند الخروج"), this);
  saveAsk_->setObjectName(QStringLiteral("SaveAskChk"));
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
  deka_->setRange(0, kMaxDecimalDigits);
  deka_->setValue(3);
  dekaRes_ = new QLabel(this);
  dekaRes_->setObjectName(QStringLiteral("DekaResLb"));
  dekaRes_->setLayoutDirection(Qt::LeftToRight);
  connect(deka_, &QSpinBox::valueChanged, this, [this](int v) {
    ShowDecimalsSample();
    Q_EMIT decimalsChanged(v);
  });
  // Left to right: the sum reads "100 / 3 = 33.333".
  auto* sum = new QWidget(this);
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
  trySE_->setEnabled(false);
  trySE_->ShowCount(1, 200);
  lrTry_ = new UpDown(Qt::Horizontal, kMinSampleWidth, 100, this);
  lrTry_->setObjectName(QStringLiteral("LRTry"));
  udTry_ = new UpDown(Qt::Vertical, kMinSampleHeight, 50, this);
  udTry_->setObjectName(QStringLiteral("UDTry"));
  connect(lrTry_, &UpDown::clicked, this, [this](int position) {
    const int width = std::max(position, kMinSampleWidth);
    trySE_->setFixedWidth(width);
    lrTry_->SetPosition(trySE_->width());
    Q_EMIT sampleSizeChanged(trySE_->size());
  });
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

  auto* legend = new QGroupBox(QStringLiteral("معنى الألوان في البرنامج"), this);
  legend->setObjectName(QStringLiteral("Panel1"));
  auto* grid = new QGridLayout(legend);
  dieSE_ = Sample("DieSE", 0, Qt::red, legend);
  dieSE_->setToolTip(QStringLiteral("نقر مزدوج للتغيير"));
  dieSE_->findChild<QLineEdit*>()->installEventFilter(this);
  auto* hidden = new QLineEdit(QStringLiteral("المخفي"), legend);
  hidden->setObjectName(QStringLiteral("ArabEdit3"));
  hidden->setReadOnly(true);
  hidden->setFixedWidth(70);
  const std::array<std::pair<QWidget*, QLabel*>, 4> rows = {{
      {Sample("SpinEdit4", 1, Qt::white, legend),
       new QLabel(QStringLiteral("أحياء ويرثون"), legend)},
      {dieSE_, Caption("يرثون ولكنهم ميتون ", "أو غير موجودين", legend)},
      {Sample("SpinEdit6", 1, Qt::yellow, legend),
       Caption("محجوبون لا يرثون", "ولكن يجب ادخال عددهم!", legend)},
      {hidden, Caption("محجوبون لا يرثون", "ولا نحتاج عددهم", legend)},
  }};
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    grid->addWidget(rows[static_cast<size_t>(r)].first, r, 0);
    grid->addWidget(rows[static_cast<size_t>(r)].second, r, 1);
  }
  grid->setColumnStretch(1, 1);
  layout->addWidget(legend);

  auto* exit = new QPushButton(QStringLiteral("خروج"), this);
  exit->setObjectName(QStringLiteral("BitBtn1"));
  connect(exit, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(exit, 0, Qt::AlignCenter);

  SetSampleSize(QSize(45, 20));
  ShowDecimalsSample();
  ApplyLanguage(true);
}

void TOptForm::ShowDecimalsSample() {
  dekaRes_->setText(Q(FormatAmount(1, 3, 100, deka_->value(), 12)));
}

void TOptForm::SetSaveAsk(bool on) {
  const QSignalBlocker block(saveAsk_);
  saveAsk_->setChecked(on);
}

void TOptForm::SetLastCase(bool on) {
  const QSignalBlocker block(lastCase_);
  lastCase_->setChecked(on);
}

void TOptForm::SetDecimals(int decimals) {
  {
    const QSignalBlocker block(deka_);
    deka_->setValue(decimals);
  }
  ShowDecimalsSample();
}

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

void TOptForm::ApplyLanguage(bool arabic) {
  lastCase_->setText(Q(FindWindowText("LastCaseChk")->In(arabic)));
}

void TOptForm::ShowWindow() {
  resize(400, sizeHint().height());
  show();
  raise();
  activateWindow();
}

bool TOptForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && watched->parent() == dieSE_) {
    Q_EMIT absentColourWanted();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zalvar::app
