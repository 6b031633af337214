// Application-wide settings.
#include "app/app_setup.h"

#include <QStyleFactory>
#include <cstdio>
#include <exception>

#include "app/screen_font.h"

namespace zalvar::app {

namespace {
std::function<void(const QString&)>& FailureHandler() {
  static std::function<void(const QString&)> handler;
  return handler;
}
}  // namespace

void GuardedApplication::SetFailureHandler(std::function<void(const QString&)> handler) {
  FailureHandler() = std::move(handler);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  QString failure;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  } catch (...) {
    failure = QStringLiteral("unknown error");
  }
  // Shown after the handler has unwound; a failure while showing it is not shown again.
  static bool showing = false;
  if (FailureHandler() && !showing) {
    showing = true;
    try {
      FailureHandler()(failure);
    } catch (...) {
    }
    showing = false;
  } else {
    std::fprintf(stderr, "zalvar: %s\n", failure.toUtf8().constData());
  }
  return false;
}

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
