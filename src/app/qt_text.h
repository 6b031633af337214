// Conversions at the boundary between the headless libraries (UTF-8 std::string,
// 0x00BBGGRR colours) and Qt (QString, QColor).
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace zalvar::app {

inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string S(const QString& text) {
  return text.toStdString();
}

// A caption in the two interface languages.
struct Pair {
  const char* ar;
  const char* en;
  QString In(bool arabic) const { return QString::fromUtf8(arabic ? ar : en); }
};

inline QColor FromBgr(int32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline int32_t ToBgr(const QColor& c) {
  return static_cast<int32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

}  // namespace zalvar::app
