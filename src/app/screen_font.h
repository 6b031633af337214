// The fonts the windows use: the Windows Arabic fonts that stored settings name are
// replaced by an installed Arabic font, since Qt does not choose one by itself.
#pragma once

#include <QFont>
#include <QString>

#include "files/options.h"

namespace zalvar::app {

// The first installed of "Noto Sans Arabic UI", "Noto Naskh Arabic UI", "DejaVu Sans":
// the stand-in for "Arabic Transparent".
QString ArabicFamily();
// The Naskh face first: the stand-in for "Traditional Arabic".
QString NaskhFamily();

// The family shown for a stored font name: Windows Arabic fonts and fonts that are
// not installed become ArabicFamily().
QString ScreenFamily(const QString& storedName);

// The window font of a stored setting (its colour is the caller's).
QFont ScreenFont(const FontSetting& setting);

// The stored setting of a font chosen in the font dialog, with `colour`.
FontSetting StoredFont(const QFont& font, int32_t colour);

}  // namespace zalvar::app
