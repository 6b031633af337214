// Building the clipboard text straight from the grid's cells.
#include "reports/clipboard_text.h"

#include <algorithm>

namespace zalvar {

namespace {
template <typename Grid>
std::string Build(const Grid& grid) {
  std::string text(kClipboardMarker);
  text += "\r\n";
  size_t width = 0;
  for (const auto& row : grid) width = std::max(width, row.size());
  if (width == 0) return text;
  for (const auto& row : grid) {
    for (size_t c = 0; c < width; ++c) {
      if (c) text += '\t';
      const bool blank = c >= row.size() || row[c].empty();
      if (blank) {
        text += ' ';
        continue;
      }
      // A TAB or a line end typed into a name would shift the columns or rows of the
      // pasted table: each is written as a blank.
      const size_t start = text.size();
      text += row[c];
      std::replace_if(
          text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
          [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; }, ' ');
    }
    text += "\r\n";
  }
  return text;
}
}  // namespace

std::string GridClipboardText(const std::vector<std::vector<std::string>>& grid) {
  return Build(grid);
}

std::string GridClipboardText(const std::vector<ResRow>& grid) {
  return Build(grid);
}

}  // namespace zalvar
