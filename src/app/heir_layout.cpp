// The panel layout of the heirs view and of the single column.
#include "app/heir_layout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace zalvar::app {

namespace {

// One row of a column: the input and, for the siblings, the input placed to its left.
struct GridCell {
  int input;
  int leftNeighbour;
};

// Columns from right to left; a zero input leaves the row empty. The spouses share
// one place (only the one of the deceased's sex is shown). The fifth column is
// filled by precedence (treasury and kindred) below.
constexpr std::array<std::array<GridCell, 5>, 4> kColumns = {{
    {{{ebn, 0}, {bnt, 0}, {bntebn, 0}, {BntEbnEbn, 0}, {zojat, 0}}},
    {{{ab, 0}, {om, 0}, {jd, 0}, {0, 0}, {jda, 0}}},
    {{{shg, shga}, {akhab, akhtab}, {akhwaom, 0}, {ebnshg, 0}, {ebnakhab, 0}}},
    {{{amshg, 0}, {amab, 0}, {ebnamshg, 0}, {ebnamab, 0}, {motek, 0}}},
}};
constexpr int kNeighbourGap = 40;
constexpr int kMargin = 4;

// The order of the single column: 0 is the empty row before the spouse, whose place
// both spouses share; -1 and -2 are the first and second of treasury and kindred.
constexpr std::array<int, 25> kSingleColumn = {
    ebn,  bnt,      bntebn,  BntEbnEbn, 0,      zojat,   ab,     om,       jd,
    jda,  shg,      shga,    akhab,     akhtab, akhwaom, ebnshg, ebnakhab, amshg,
    amab, ebnamshg, ebnamab, motek,     -1,     -2,      moslem};

void Place(HeirLayout& out, int input, const QRect& rect) {
  if (input >= 1 && input <= kInputCount) out.inputs[input] = rect;
}

HeirLayout Grid(const HeirLayoutInput& in) {
  HeirLayout out;
  const int W = in.window.width() - 20;
  const int H = in.window.height() - 3 * in.statusBarHeight;
  // A row always has room for a whole label above its input.
  const int rowStep = std::max({static_cast<int>(std::lround(H / 9.0)), in.inputSize.height() + 8,
                                in.inputSize.height() + in.labelHeight + 4});
  const int labelHeight = std::max(rowStep / 3, in.labelHeight);
  const int firstX = W - W / 4;
  const int columnStep = (W - W / 4) / 4;
  const int iw = in.inputSize.width(), ih = in.inputSize.height();
  out.rowStep = rowStep;

  auto inputRect = [&](int column, int row, int dx = 0) {
    const int x = firstX - column * columnStep - dx;
    const int y = kMargin + row * rowStep + labelHeight;
    return QRect(x, y, iw, ih);
  };
  auto labelRect = [&](const QRect& input, int width) {
    return QRect(input.x(), input.y() - labelHeight, std::max(width, iw), labelHeight);
  };
  // A label may use its column up to the next column to its right.
  auto columnRoom = [&](int column) { return column == 0 ? W - firstX : columnStep - kMargin; };

  for (int c = 0; c < static_cast<int>(kColumns.size()); ++c) {
    for (int r = 0; r < 5; ++r) {
      const GridCell cell = kColumns[c][r];
      if (cell.input == 0) continue;
      const QRect main = inputRect(c, r);
      Place(out, cell.input, main);
      out.labels[cell.input] = labelRect(main, columnRoom(c));
      if (cell.input == zojat) {
        Place(out, zoj, main);
        out.labels[zoj] = out.labels[zojat];
      }
      if (cell.leftNeighbour != 0) {
        const QRect left = inputRect(c, r, iw + kNeighbourGap);
        Place(out, cell.leftNeighbour, left);
        out.labels[cell.leftNeighbour] = labelRect(left, iw + kNeighbourGap - kMargin);
      }
    }
  }
  const int first = in.rhmBeforeTreasury ? rahm : BytAlmal;
  const int second = in.rhmBeforeTreasury ? BytAlmal : rahm;
  int row = 0;
  for (int input : {first, second, static_cast<int>(moslem)}) {
    const QRect rect = inputRect(4, row++);
    Place(out, input, rect);
    out.labels[input] = labelRect(rect, columnRoom(4));
  }
  const QRect& kindred = out.inputs[rahm];
  out.kindredButton =
      QRect(kindred.right() + 6, kindred.y() - 2, std::max(columnStep - iw - 12, 40), ih + 4);
  // Under the nephews, in the siblings' column.
  const QRect below = inputRect(2, 5);
  out.siblingsBox = QRect(below.x(), below.y() - labelHeight, columnRoom(2), labelHeight + ih);
  out.panel = QSize(std::max(W, 0), kMargin + 6 * rowStep + ih);
  return out;
}

HeirLayout SingleColumn(const HeirLayoutInput& in) {
  HeirLayout out;
  const int iw = in.inputSize.width(), ih = in.inputSize.height();
  const int rowHeight = ih + 2;
  const int x = 5;
  const int labelX = x + iw + 5;
  const int labelWidth = std::max(kMaxHeirPanelWidth - labelX, 40);
  out.rowStep = rowHeight;
  int row = 0;
  auto put = [&](int input) {
    const QRect rect(x, kMargin + row * rowHeight, iw, ih);
    Place(out, input, rect);
    out.labels[input] = QRect(labelX, rect.y(), labelWidth, ih);
    ++row;
  };
  const int first = in.rhmBeforeTreasury ? rahm : BytAlmal;
  const int second = in.rhmBeforeTreasury ? BytAlmal : rahm;
  for (int entry : kSingleColumn) {
    if (entry == 0) {
      ++row;
      continue;
    }
    const int input = entry == -1 ? first : entry == -2 ? second : entry;
    if (input == zojat) {
      const int spouse = in.visible[zoj] ? zoj : zojat;
      if (!in.visible[spouse]) continue;
      put(spouse);
      out.inputs[spouse == zoj ? zojat : zoj] = out.inputs[spouse];
      out.labels[spouse == zoj ? zojat : zoj] = out.labels[spouse];
      continue;
    }
    if (!in.visible[input]) continue;
    put(input);
  }
  const QRect& kindred = out.inputs[rahm];
  if (!kindred.isEmpty())
    out.kindredButton = QRect(labelX, kindred.y() - 2, std::min(labelWidth, 160), ih + 4);
  out.siblingsBox = QRect(x, kMargin + row * rowHeight, labelX + labelWidth - x, rowHeight);
  out.panel = QSize(kMinHeirPanelWidth, kMargin + 24 * rowHeight);
  return out;
}

}  // namespace

HeirLayout LayOutHeirs(const HeirLayoutInput& in) {
  return in.view == ViewMode::HeirsView ? Grid(in) : SingleColumn(in);
}

QRect OverlayRect(const QRect& input) {
  return input.adjusted(2, 2, -2, -2);
}

}  // namespace zalvar::app
