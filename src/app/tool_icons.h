// Small drawn images for the toolbar buttons, so that the toolbar does not depend
// on an icon theme being installed.
#pragma once

#include <QIcon>

namespace zalvar::app {

enum class ToolIcon { New, Open, Save, Print, Preview, Heirs, HeirsAndEstate, Estate, Info };

QIcon MakeToolIcon(ToolIcon which);

}  // namespace zalvar::app
