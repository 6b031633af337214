// What the program sets on the application before its first window: title,
// style, the Arabic font.
#pragma once

#include <QApplication>

namespace zalvar::app {

void PrepareApplication(QApplication& app);

}  // namespace zalvar::app
