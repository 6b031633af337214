// Application-wide settings.
#include "app/app_setup.h"

#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "app/screen_font.h"

namespace zalvar::app {

void PrepareApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("zalvar"));
  QApplication::setApplicationDisplayName(QStringLiteral("زلفار"));
  // One look on every platform: the palettes set on inputs are honoured by Fusion.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  QFont font(ArabicFamily());
  font.setPointSize(10);
  app.setFont(font);
  app.setLayoutDirection(Qt::RightToLeft);
  SetQtLanguage(true);
}

bool SetQtLanguage(bool arabic) {
  // Qt's own dialogs (messages, files, printing, colours, fonts, preview) speak
  // the interface language through Qt's packaged translations.
  static QTranslator* translator = nullptr;
  if (!translator) translator = new QTranslator(QCoreApplication::instance());
  QCoreApplication::removeTranslator(translator);
  if (!arabic) return true;
  if (!translator->load(QStringLiteral("qtbase_ar"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  return QCoreApplication::installTranslator(translator);
}

}  // namespace zalvar::app
