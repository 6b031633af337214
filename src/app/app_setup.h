// What the program sets on the application before its first window: title,
// style, the Arabic font.
#pragma once

#include <QApplication>

namespace zalvar::app {

void PrepareApplication(QApplication& app);
// Loads Qt's own translation for Arabic or removes it for English; false when the
// Arabic translation cannot be found.
bool SetQtLanguage(bool arabic);

}  // namespace zalvar::app
