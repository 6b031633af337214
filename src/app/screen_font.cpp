// Font choice for Arabic text.
#include "app/screen_font.h"

#include <QFontDatabase>
#include <array>

#include "app/qt_text.h"

namespace zalvar::app {

namespace {
// "Arabic Transparent" is a sans-serif face: its nearest match comes first. Its
// digits also sit on the Latin baseline, unlike those of the Naskh face.
constexpr std::array<const char*, 3> kSans = {"Noto Sans Arabic UI", "Noto Naskh Arabic UI",
                                              "DejaVu Sans"};
// The Naskh order puts the Naskh face first, then the sans face, then a general fallback.
constexpr std::array<const char*, 3> kNaskh = {"Noto Naskh Arabic UI", "Noto Sans Arabic UI",
                                               "DejaVu Sans"};
// Fonts of the platform the settings were first written on; none exists here.
constexpr std::array<const char*, 3> kWindowsSans = {"Arabic Transparent", "Simplified Arabic",
                                                     "Arial"};
// The Windows lists only name stored settings to translate; ScreenFamily never looks these fonts
// up.
constexpr std::array<const char*, 2> kWindowsNaskh = {"Traditional Arabic", "Times New Roman"};

// Returns the first name found among the installed families, ignoring case; if none is installed,
// the default QFont's family.
QString FirstInstalled(const std::array<const char*, 3>& names) {
  const QStringList installed = QFontDatabase::families();
  for (const char* name : names)
    if (installed.contains(QString::fromLatin1(name), Qt::CaseInsensitive))
      return QString::fromLatin1(name);
  return QFont().family();
}

template <size_t N>
bool Among(const QString& name, const std::array<const char*, N>& names) {
  for (const char* n : names)
    if (name.compare(QString::fromLatin1(n), Qt::CaseInsensitive) == 0) return true;
  return false;
}
}  // namespace

// Computed once on the first call, so fonts installed later are not seen.
QString ArabicFamily() {
  static const QString family = FirstInstalled(kSans);
  return family;
}

QString NaskhFamily() {
  static const QString family = FirstInstalled(kNaskh);
  return family;
}

// The Windows lists are checked first, so a stored "Arial" becomes ArabicFamily even where Arial
// is installed; an empty or uninstalled name also falls back to ArabicFamily.
QString ScreenFamily(const QString& storedName) {
  if (Among(storedName, kWindowsSans)) return ArabicFamily();
  if (Among(storedName, kWindowsNaskh)) return NaskhFamily();
  if (storedName.isEmpty() || !QFontDatabase::families().contains(storedName, Qt::CaseInsensitive))
    return ArabicFamily();
  return storedName;
}

QFont ScreenFont(const FontSetting& setting) {
  QFont font(ScreenFamily(Q(setting.name)));
  // A size of zero or less becomes 10 points; the stored colour is not applied to the font.
  font.setPointSize(setting.size > 0 ? setting.size : 10);
  font.setBold(setting.bold);
  font.setItalic(setting.italic);
  font.setUnderline(setting.underline);
  font.setStrikeOut(setting.strikeOut);
  return font;
}

// The colour is passed in because a QFont carries none; a font sized in pixels reports a point
// size of -1 and is stored as 10.
FontSetting StoredFont(const QFont& font, int32_t colour) {
  FontSetting s;
  s.name = S(font.family());
  s.size = font.pointSize() > 0 ? font.pointSize() : 10;
  s.colour = colour;
  s.bold = font.bold();
  s.italic = font.italic();
  s.underline = font.underline();
  s.strikeOut = font.strikeOut();
  return s;
}

}  // namespace zalvar::app
