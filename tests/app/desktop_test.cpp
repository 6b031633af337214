// What the desktop learns from the running program: the desktop entry its windows
// belong to and the icon they carry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>

namespace zalvar::app {
namespace {

TEST(Desktop, WindowsCarryTheProgramsIconAndEntry) {
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "zalvar");
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 48, 256}) {
    const QImage picture = icon.pixmap(size, size).toImage();
    ASSERT_FALSE(picture.isNull()) << size;
    // Drawn to the middle, transparent in the rounded corner.
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 255) << size;
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << size;
  }
}

}  // namespace
}  // namespace zalvar::app
