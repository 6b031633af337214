// The clipboard text of result grids: byte for byte, for hand-made grids and for the
// grid of a computed case with a typed name.
#include "reports/clipboard_text.h"

#include <gtest/gtest.h>

#include "files/captions.h"
#include "report_fixture.h"

namespace zalvar::testing {
namespace {
using zalvar::testing::PrintTo;

// Builds the header row from the Arabic captions of the result headers, one cell per caption, to
// serve as the first row of the first hand-made grid.
std::vector<std::string> Headers() {
  std::vector<std::string> row;
  for (const auto& h : lang::kResultHeaders) row.emplace_back(h.arabic);
  return row;
}

// The same captions as they are expected in the text: joined by tabs with no leading tab and
// closed by CR LF, the line end GridClipboardText writes after every line.
std::string HeaderLine() {
  std::string line;
  for (const auto& h : lang::kResultHeaders)
    line += (line.empty() ? "" : "\t") + std::string(h.arabic);
  return line + "\r\n";
}

struct ClipboardCase {
  const char* name;
  std::vector<std::vector<std::string>> grid;
  std::string expected;
};

class ClipboardGrid : public ::testing::TestWithParam<ClipboardCase> {};

// The whole string is compared, so a wrong separator, a missing line end or a cell left empty
// instead of blank all fail.
TEST_P(ClipboardGrid, IsByteExact) {
  EXPECT_EQ(GridClipboardText(GetParam().grid), GetParam().expected);
}

// Every result starts with this marker line, even a grid with no rows or no cells, as the last two
// cases show.
const std::string kMarker = "Zalvar GRD\t\t\r\n";

// The cases show the rules: an empty cell becomes one blank, a row shorter than the three-cell
// first row is filled with blanks, a tab inside a cell becomes one blank and CR LF becomes two
// blanks, so no cell can split a line; when no row has a cell, nothing follows the marker.
INSTANTIATE_TEST_SUITE_P(
    Grids, ClipboardGrid,
    ::testing::Values(
        ClipboardCase{"ResultRowsWithQuoteAndEmptyCells",
                      {Headers(),
                       {"1*", "O'Neil", "   زوج", "1", "نصف", "3/7", "42.857", "2142.857"},
                       {"*", std::string(22, 'X'), "شقيقتان فأكثر", "2", "ثلثان_ورد", "", "", ""},
                       {"2", "", "   شقيقة", "", "", "2/7", "28.571", "1428.571"}},
                      kMarker + HeaderLine() +
                          "1*\tO'Neil\t   زوج\t1\tنصف\t3/7\t42.857\t2142.857\r\n"
                          "*\tXXXXXXXXXXXXXXXXXXXXXX\tشقيقتان فأكثر\t2\tثلثان_ورد\t \t \t \r\n"
                          "2\t \t   شقيقة\t \t \t2/7\t28.571\t1428.571\r\n"},
        ClipboardCase{
            "QuotesAndBlanksKeptAsTheyAre", {{"''", " ", "a'b'"}}, kMarker + "''\t \ta'b'\r\n"},
        ClipboardCase{"HeaderEmptyInOneColumnStillCopiesIt",
                      {{"h0", "", "h2"}, {"1", "2", "3"}},
                      kMarker + "h0\t \th2\r\n1\t2\t3\r\n"},
        ClipboardCase{"ShortRowsFilledWithBlanks",
                      {{"a", "b", "c"}, {"x"}, {}},
                      kMarker + "a\tb\tc\r\nx\t \t \r\n \t \t \r\n"},
        ClipboardCase{"TabsAndLineEndsInANameAreBlanks",
                      {{"1", "Ali\tHasan", "x"}, {"2", "Umm\r\nKulthum", "y"}},
                      kMarker + "1\tAli Hasan\tx\r\n2\tUmm  Kulthum\ty\r\n"},
        ClipboardCase{"NoCellsGivesTheMarkerOnly", {{}, {}}, kMarker},
        ClipboardCase{"NoRowsGivesTheMarkerOnly", {}, kMarker}));

// The grid of a computed case, with a name typed into a person row, comes back cell for
// cell from the text: seven tabs a line, an empty cell as one blank.
TEST(ClipboardCaseGrid, RoundTripsEveryCell) {
  // A female deceased with a husband and two full sisters, the same arguments the report tests
  // use.
  CaseModel model = ComputedCase({"--sex", "female", "husband=1", "full-sister=2"});
  model.SetName(1, "O'Neil");
  model.FindTrk();
  // The typed name must still stand in row 1, column 1 after FindTrk, or the round trip below
  // would not test a typed name.
  ASSERT_EQ(model.Table()[1][1], "O'Neil");
  const std::string text = GridClipboardText(model.Table());

  // rfind from position 0 can only match at the very start, so this checks that the marker is a
  // prefix.
  ASSERT_EQ(text.rfind(kMarker, 0), 0u);
  std::vector<std::string> lines;
  // Cuts the text after the marker at each CR LF; if the last line has no CR LF, find returns npos
  // and the assert stops the test.
  for (size_t start = kMarker.size(); start < text.size();) {
    const size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "a line without CR LF";
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), model.Table().size());
  for (size_t r = 0; r < lines.size(); ++r) {
    // A lone LF left in a line would mean a cell carried a line break through.
    EXPECT_EQ(lines[r].find('\n'), std::string::npos);
    std::vector<std::string> cells;
    // Splits on tabs: when no tab is left, substr with npos takes the rest, so n tabs give n+1
    // cells and eight cells mean seven tabs.
    for (size_t start = 0;;) {
      const size_t tab = lines[r].find('\t', start);
      cells.push_back(lines[r].substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    ASSERT_EQ(cells.size(), 8u) << "line " << r;
    for (int c = 0; c < 8; ++c) {
      const std::string& cell = model.Table()[r][c];
      // An empty model cell is expected back as a single blank, as in the hand-made cases.
      EXPECT_EQ(cells[c], cell.empty() ? " " : cell) << "row " << r << " column " << c;
    }
  }
}

}  // namespace
}  // namespace zalvar::testing
