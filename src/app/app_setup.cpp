// Application-wide settings.
#include "app/app_setup.h"

#include <QStyleFactory>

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
}

}  // namespace zalvar::app
