// The information window's text and placement.
#include "app/info_form.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/screen_font.h"

namespace zalvar::app {

QString TInfoForm::InfoText(bool arabic) {
  // The English and Arabic lists hold the same seven numbered points, in the same order, after one
  // heading line. Either list is joined into one text with a newline between lines and none after
  // the last.
  static const char* const kEnglish[] = {
      "Before entering the data of a case, mind the following:",
      "1- Several kinships: an heir related in several ways (a husband who is also a cousin) "
      "counts as two persons, is entered in both kinships and takes both shares",
      "2- The drowned: when several persons die in one accident and it is not known who died "
      "first, they do not inherit from one another; each one's estate is worked out as if the "
      "others had died before him",
      "3- The hermaphrodite of unclear sex: the case is worked out twice, once as a male and once "
      "as a female, and the result with the smaller share for him is taken",
      "4- The missing person: his share is held back for up to 4 years or until his state, or "
      "the time of his death before or after the deceased, is known",
      "5- The unborn child: assume twins, take the larger share by their sex and the estate, and "
      "hold the amount back until they are born",
      "6- Three things bar inheritance: slavery, killing and a difference of religion; an heir "
      "who killed the deceased or was of another religion is not counted among the heirs",
      "7- Successive deaths, when an heir dies before the estate is divided: two cases are "
      "worked out, the first as if the second deceased were alive, the second dividing his "
      "share among his own heirs",
  };
  // English returns early, so any call without false, including the default argument, builds the
  // Arabic text.
  if (!arabic) {
    QStringList lines;
    for (const char* line : kEnglish) lines << QString::fromUtf8(line);
    return lines.join(QLatin1Char('\n'));
  }
  static const char* const kLines[] = {
      "قبل ادخال بيانات التركة يجب الانتباه للأمور التالي:",
      "1- تعدد القرابات: اذا كان أحد الورثة يقرب بعدة قرابات (كزوج هو ابن عم) فنعتبره شخصين "
      "ونضعه في القرابتين ويأخذ الحصتين",
      "2- الغرقى: اذا مات عدة أشخاص بحادث ولم يعلم أيهم مات قبل الآخر فلا توارث بينهم وتحسب "
      "تركة كل منهم باعتبار الآخرين ماتوا قبله",
      "3- الخنثى المشكل: نحسب التركة مرتان مرة باعتباره ذكراً ومرة باعتباره أنثى وتعتمد التركة "
      "التي بها الحصة الأقل للخنثى",
      "4- المفقود: توقف حصته حتى 4 سنين أو التأكد من حاله أو التأكد من زمن وفاته قبل مورثه أم "
      "بعده",
      "5- الحمل: نفرض أنه توأمان ونحسب الحصة الأكبر حسب جنسهم وحسب التركة ونوقف المبلغ حتى "
      "بيان حالهم",
      "6- موانع الإرث ثلاثة: الرق والقتل واختلاف الدين، فالوارث الذي قتل المتوفى أو كان على "
      "غير دينه لا يحسب من الورثة",
      "7- المناسخة بأن مات أحد الورثة قبل توزيع التركة: نعمل مسألتين الأولى باعتبار الميت "
      "الثاني حياً والثانية بأن نأخذ حصة الميت الثاني ونوزعها بمسألة جديدة على ورثته",
  };
  QStringList lines;
  for (const char* line : kLines) lines << QString::fromUtf8(line);
  return lines.join(QLatin1Char('\n'));
}

TInfoForm::TInfoForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("InfoForm"));
  // The window stays above other windows even when it loses focus.
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(this);
  label_->setWordWrap(true);
  label_->setLayoutDirection(Qt::RightToLeft);
  QFont font(ScreenFamily(QStringLiteral("Traditional Arabic")));
  font.setPointSize(12);
  font.setBold(true);
  label_->setFont(font);
  // With word wrap on, this minimum width keeps the long lines from folding the label into a
  // narrow, tall block.
  label_->setMinimumWidth(560);
  layout->addWidget(label_);
  close_ = new QPushButton(QStringLiteral("&Close"), this);
  close_->setObjectName(QStringLiteral("CloseBtn"));
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(close_, 0, Qt::AlignCenter);
  // The constructor starts in Arabic, but no text is set here: ApplyLanguage fills the label only
  // when the window is visible, and ShowInFront fills it otherwise.
  ApplyLanguage(true);
}

void TInfoForm::ApplyLanguage(bool arabic) {
  arabic_ = arabic;
  const Qt::LayoutDirection direction = arabic ? Qt::RightToLeft : Qt::LeftToRight;
  setLayoutDirection(direction);
  label_->setLayoutDirection(direction);
  setWindowTitle(arabic ? QStringLiteral("زلفار") : QStringLiteral("Zalvar"));
  close_->setText(arabic ? QStringLiteral("إ&غلاق") : QStringLiteral("&Close"));
  // A hidden window's text is filled later by ShowInFront, so only a visible one needs refreshing
  // when the language changes.
  if (isVisible()) label_->setText(InfoText(arabic_));
}

void TInfoForm::ShowInFront() {
  // The text is set before adjustSize so that the size fits the current language's text. The size
  // is taken before the move so that centring uses the new size.
  label_->setText(InfoText(arabic_));
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  raise();
  activateWindow();
}

}  // namespace zalvar::app
