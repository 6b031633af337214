// The text a result grid is copied to the clipboard as: a marker line, then one
// tab-separated line per row, so that it pastes into a spreadsheet as a table.
#pragma once

#include <string>
#include <vector>

#include "engine/case_model.h"

namespace zalvar {

inline constexpr std::string_view kClipboardMarker = "Zalvar GRD\t\t";

// Every row from row 0 (the headers) to the last, cells joined by tabs, an empty cell
// as one blank, every line ended by CR LF. A grid of rows of unequal length is as wide
// as its widest row; a grid without cells gives the marker line alone.
std::string GridClipboardText(const std::vector<std::vector<std::string>>& grid);
std::string GridClipboardText(const std::vector<ResRow>& grid);

}  // namespace zalvar
