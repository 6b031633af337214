// The information window's text and placement.
#include "app/info_form.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/screen_font.h"

namespace zalvar::app {

QString TInfoForm::InfoText() {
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
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  setLayoutDirection(Qt::RightToLeft);
  setWindowTitle(QStringLiteral("زلفار"));
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(this);
  label_->setWordWrap(true);
  label_->setLayoutDirection(Qt::RightToLeft);
  QFont font(ScreenFamily(QStringLiteral("Traditional Arabic")));
  font.setPointSize(12);
  font.setBold(true);
  label_->setFont(font);
  label_->setMinimumWidth(560);
  layout->addWidget(label_);
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("CloseBtn"));
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(close, 0, Qt::AlignCenter);
}

void TInfoForm::ShowInFront() {
  label_->setText(InfoText());
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  raise();
  activateWindow();
}

}  // namespace zalvar::app
