// The deductions dialog, drawn from the headless deductions.
#include "app/deductions_window.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QVBoxLayout>

#include "app/qt_text.h"

namespace zalvar::app {

namespace {
const Pair kCaption = {"من التركة الإجمالية إلى الصافي للقسمة",
                       "From the gross estate to the estate divided"};
const Pair kToHeir = {"الوصية لوارث", "The bequest is to an heir"};
const Pair kConsent = {"أجاز الورثة (ما زاد على الثلث أو الوصية لوارث)",
                       "The heirs consent (above one third, or to an heir)"};
const Pair kOrder = {"تُخرج بالترتيب: التجهيز، ثم الديون، ثم الوصية في حدود ثلث الباقي",
                     "Paid in order: funeral, then debts, then the bequest within a third of what "
                     "remains"};
const Pair kOk = {"&موافق", "&Ok"};
const Pair kCancel = {"&تجاهل", "&Cancel"};
}  // namespace

DeductionsWindow::DeductionsWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DeductionsWindow"));
  setModal(true);
  auto* body = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // Object names of the four fields, in the order gross, funeral, debts and bequest. Entered reads
  // the fields by these same indices, and ApplyLanguage labels label i with DeductionField i.
  static const char* kNames[] = {"GrossEd", "FuneralEd", "DebtsEd", "BequestEd"};
  for (size_t i = 0; i < fields_.size(); ++i) {
    labels_[i] = new QLabel(this);
    fields_[i] = new QLineEdit(this);
    fields_[i]->setObjectName(QString::fromLatin1(kNames[i]));
    fields_[i]->setMinimumWidth(220);
    labels_[i]->setBuddy(fields_[i]);
    form->addRow(labels_[i], fields_[i]);
    // Each edit recomputes and redraws the steps at once.
    connect(fields_[i], &QLineEdit::textChanged, this, [this] { ShowSteps(); });
  }
  body->addLayout(form);
  toHeir_ = new QCheckBox(this);
  toHeir_->setObjectName(QStringLiteral("ToHeirChk"));
  consent_ = new QCheckBox(this);
  consent_->setObjectName(QStringLiteral("ConsentChk"));
  for (QCheckBox* box : {toHeir_, consent_}) {
    body->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this] { ShowSteps(); });
  }
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  body->addWidget(line);
  steps_ = new QLabel(this);
  steps_->setObjectName(QStringLiteral("StepsLB"));
  steps_->setTextFormat(Qt::PlainText);
  steps_->setWordWrap(true);
  steps_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  steps_->setMinimumHeight(110);
  steps_->setAlignment(Qt::AlignTop | Qt::AlignLeading);
  body->addWidget(steps_);
  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("ProblemLB"));
  problem_->setTextFormat(Qt::PlainText);
  problem_->setWordWrap(true);
  // Problems are shown as plain red text under the steps.
  problem_->setStyleSheet(QStringLiteral("color: #b00020;"));
  body->addWidget(problem_);
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  ok_->setObjectName(QStringLiteral("OkBtn"));
  // OK is the default button, so Enter runs Ok's checks.
  ok_->setDefault(true);
  cancel_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  cancel_->setObjectName(QStringLiteral("CancelBtn"));
  connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  body->addWidget(buttons);
  setMinimumWidth(640);
  ApplyLanguage(true);
}

// Blocking the signals keeps the six fills from recomputing the steps one by one. ApplyLanguage
// then runs ShowSteps once on the full set.
void DeductionsWindow::Open(const Deductions& start, bool arabic) {
  const std::array<const std::string*, 4> texts = {&start.gross, &start.funeral, &start.debts,
                                                   &start.bequest};
  for (size_t i = 0; i < fields_.size(); ++i) {
    const QSignalBlocker block(fields_[i]);
    fields_[i]->setText(Q(*texts[i]));
  }
  for (auto [box, on] : {std::pair{toHeir_, start.bequestToHeir}, {consent_, start.heirsConsent}}) {
    const QSignalBlocker block(box);
    box->setChecked(on);
  }
  ApplyLanguage(arabic);
  show();
  raise();
  activateWindow();
  // The gross field takes the focus with its text selected, so what is typed next replaces it.
  fields_[0]->setFocus();
  fields_[0]->selectAll();
}

void DeductionsWindow::ApplyLanguage(bool arabic) {
  arabic_ = arabic;
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  setWindowTitle(kCaption.In(arabic));
  for (size_t i = 0; i < labels_.size(); ++i)
    labels_[i]->setText(Q(DeductionFieldName(static_cast<DeductionField>(i), arabic)));
  toHeir_->setText(kToHeir.In(arabic));
  consent_->setText(kConsent.In(arabic));
  ok_->setText(kOk.In(arabic));
  cancel_->setText(kCancel.In(arabic));
  ShowSteps();
}

// Returns the field texts as typed; reading them as amounts is left to Deduct.
Deductions DeductionsWindow::Entered() const {
  Deductions d;
  d.gross = S(fields_[0]->text());
  d.funeral = S(fields_[1]->text());
  d.debts = S(fields_[2]->text());
  d.bequest = S(fields_[3]->text());
  d.bequestToHeir = toHeir_->isChecked();
  d.heirsConsent = consent_->isChecked();
  return d;
}

// Runs the deduction on every change. When it succeeds, the steps are its lines joined by newlines
// and no problem is shown.
void DeductionsWindow::ShowSteps() {
  const Deductions d = Entered();
  const DeductionResult r = Deduct(d);
  if (!r.Ok()) {
    // While the gross estate is still empty there is nothing wrong yet.
    steps_->setText(kOrder.In(arabic_));
    // For a missing gross estate the problem line stays empty; every other problem is shown as it
    // happens.
    problem_->setText(r.problem == DeductionProblem::MissingGross
                          ? QString()
                          : Q(DeductionProblemText(r, d, arabic_)));
    return;
  }
  QString text;
  for (const auto& line : DeductionLines(r, arabic_))
    text += (text.isEmpty() ? "" : "\n") + Q(line);
  steps_->setText(text);
  problem_->clear();
}

// Unlike ShowSteps, OK shows every problem, a missing gross estate included, and keeps the dialog
// open.
void DeductionsWindow::Ok() {
  const Deductions d = Entered();
  const DeductionResult r = Deduct(d);
  if (!r.Ok()) {
    problem_->setText(Q(DeductionProblemText(r, d, arabic_)));
    return;
  }
  // With no take_ set, valid deductions are accepted. A non-empty reply from take_ is shown and
  // keeps the dialog open.
  const std::string refused = take_ ? take_(d) : std::string();
  if (!refused.empty()) {
    problem_->setText(Q(refused));
    return;
  }
  accept();
}

}  // namespace zalvar::app
