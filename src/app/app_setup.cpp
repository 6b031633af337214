// Application-wide settings.
#include "app/app_setup.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>
#include <exception>

#include "app/screen_font.h"

// The icon pictures live in this library's resources; a reference from here keeps
// them in the program (Q_INIT_RESOURCE cannot be used inside a namespace).
static void InitIconResources() {
  Q_INIT_RESOURCE(zalvar_icons);
}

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
  // The desktop entry the windows belong to, and the icon of the installed theme with
  // the program's own pictures where no theme has it.
  QGuiApplication::setDesktopFileName(QStringLiteral("zalvar"));
  InitIconResources();
  QIcon own;
  own.addFile(QStringLiteral(":/icons/zalvar-48.png"));
  own.addFile(QStringLiteral(":/icons/zalvar-256.png"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("zalvar"), own));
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
