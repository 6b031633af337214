// Where the heir panel puts its inputs, labels, the siblings box and the kindred
// button in each view: a grid of five columns over the whole window for the heirs
// view, a single column at the left edge for the views with the result grid.
#pragma once

#include <QRect>
#include <QSize>
#include <array>

#include "engine/case_model.h"
#include "files/main_view.h"

namespace zalvar::app {

struct HeirLayoutInput {
  ViewMode view = ViewMode::HeirsView;
  QSize window;             // the main window's size
  int statusBarHeight = 0;  // one status bar
  QSize inputSize{45, 20};  // the options window's sample input
  int labelHeight = 0;      // what a label's font needs
  bool rhmBeforeTreasury = false;
  std::array<bool, kInputCount + 1> visible{};  // inputs on the panel
};

struct HeirLayout {
  // Empty rectangles for inputs that have no place.
  std::array<QRect, kInputCount + 1> inputs;
  // The box a label may use: above its input in the heirs view (text at the bottom,
  // left edge on the input's left edge), beside it on the right in the single column.
  std::array<QRect, kInputCount + 1> labels;
  QRect siblingsBox;
  QRect kindredButton;
  QSize panel;  // the size the panel needs
  int rowStep = 0;
};

HeirLayout LayOutHeirs(const HeirLayoutInput& in);

// The minimum and maximum width of the heir panel beside the result grid.
inline constexpr int kMinHeirPanelWidth = 100;
inline constexpr int kMaxHeirPanelWidth = 400;

// Check boxes sit inside their input: 2 pixels in, 4 pixels smaller.
QRect OverlayRect(const QRect& input);

}  // namespace zalvar::app
