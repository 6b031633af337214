/*
 * Tests reading and writing the 57-line options file. LoadOptions either parses an existing file
 * or, when the file is missing, writes the first-start file and calls a rebuild callback.
 * ReadOptionsText parses raw bytes against a `current` Options, and SaveOptions and
 * OptionsFileText write settings back. Most cases compare a fixture, or a copy of first_start.cfy
 * with one line changed, against Custom() or Options{}. The rest cover Windows-1256 bytes, file
 * errors, and moving settings between Options and the CaseModel and MainView.
 */
#include "files/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "files/codepage.h"
#include "files/text_file.h"
#include "temp_folder.h"

namespace zalvar {
namespace {

using test::Fixture;
using test::ReadAll;
using test::TempFolder;

// The settings of fixtures/custom.cfy: every one away from its first-start value.
Options Custom() {
  Options o;
  o.bookTextColour = 255;
  o.madhhab = Hanbali;
  o.mainFont = {"خط عربي", 12, 16711680, true, true, true, true};
  o.Language = false;
  o.DecimalDigits = 5;
  o.LastCase = true;
  o.SaveAsk = false;  // asking is the first-start value
  // Each column gets a different width, from 20 for column 0 to 34 for column 14, so a value read
  // into the wrong column shows up. The other two width loops do the same.
  for (int i = 0; i < 15; ++i) o.substitutionColumnWidths[i] = 20 + i;
  o.kindredResultPanelWidth = 333;
  o.booksShown = false;
  o.backgroundColour = 12632256;
  o.kindredGridPanelWidth = 150;
  o.inputWidth = 60;
  o.booksHeight = 240;
  for (int i = 0; i < 11; ++i) o.proximityColumnWidths[i] = 40 + i;
  o.inputHeight = 30;
  o.HeirsLayout = false;
  o.heirPanelWidth = 250;
  for (int i = 0; i < 8; ++i) o.resultColumnWidths[i] = 70 + i;
  o.AbsentColour = 32768;
  return o;
}

// What the lines past the end of a file give (line 31 and 32 keep `current`).
void ExpectMissingFromLine12(const Options& got, const Options& current) {
  // A line past the end reads as zero. Booleans become false, and most sizes and colours then take
  // their fallback, such as 0 to 45 for the input width, 0 to 100 for each result column and 0 to
  // teal for the absent colour.
  EXPECT_FALSE(got.LastCase);
  EXPECT_FALSE(got.SaveAsk);
  EXPECT_EQ(got.substitutionColumnWidths, Widths<15>(10));
  EXPECT_EQ(got.kindredResultPanelWidth, 100);
  EXPECT_FALSE(got.booksShown);
  EXPECT_EQ(got.backgroundColour, current.backgroundColour);
  EXPECT_EQ(got.kindredGridPanelWidth, current.kindredGridPanelWidth);
  EXPECT_EQ(got.inputWidth, 45);
  EXPECT_EQ(got.booksHeight, 50);
  EXPECT_EQ(got.proximityColumnWidths, Widths<11>(10));
  EXPECT_EQ(got.inputHeight, 20);
  EXPECT_FALSE(got.HeirsLayout);
  EXPECT_EQ(got.heirPanelWidth, 100);
  EXPECT_EQ(got.resultColumnWidths, Widths<8>(100));
  EXPECT_EQ(got.AbsentColour, kColourTeal);
}

// A fixture that cannot be read fails the test but still parses an empty string, so the caller's
// checks run instead of crashing.
Options ReadFixture(const char* name, const Options& current = {},
                    std::vector<int>* kept = nullptr) {
  const auto bytes = ReadFileBytes(Fixture(name));
  EXPECT_TRUE(bytes.has_value()) << name;
  return ReadOptionsText(bytes.value_or(""), current, kept);
}

// A missing file must be created with exactly the first-start text, the rebuild callback must run
// once, and the settings must stay at Options{}.
TEST(Options, FirstStartWritesTheFirstStartValuesInFiftySevenLines) {
  TempFolder dir;
  const auto file = dir / "ZALVAR.CFY";
  Options options;
  int rebuilt = 0;
  // The lambda counts how many times LoadOptions calls the rebuild callback.
  const auto result = LoadOptions(file, options, [&] { ++rebuilt; });
  EXPECT_TRUE(result.fileWasMissing);
  EXPECT_TRUE(result.error.empty()) << result.error;
  EXPECT_EQ(rebuilt, 1);
  // The comparison is byte for byte, so line endings and encoding must match the fixture too.
  EXPECT_EQ(ReadAll(file), ReadAll(Fixture("first_start.cfy")));
  EXPECT_EQ(SplitLines(ReadAll(file)).size(), 57u);
  EXPECT_EQ(options, Options{});
}

TEST(Options, ExistingFileIsReadWithoutRebuilding) {
  Options options;
  int rebuilt = 0;
  // With the file present, the callback count must stay at zero and every setting must come from
  // custom.cfy.
  const auto result = LoadOptions(Fixture("custom.cfy"), options, [&] { ++rebuilt; });
  EXPECT_FALSE(result.fileWasMissing);
  EXPECT_EQ(rebuilt, 0);
  EXPECT_EQ(options, Custom());
}

TEST(Options, EverySettingSurvivesSaveAndLoad) {
  TempFolder dir;
  const auto file = dir / "ZALVAR.CFY";
  SaveOptions(file, Custom());
  // Each setting has its own line: none of them matches the first-start file.
  const auto written = SplitLines(ReadAll(file));
  const auto firstStart = SplitLines(ReadAll(Fixture("first_start.cfy")));
  ASSERT_EQ(written.size(), 57u);
  // Every written line must differ from its first-start line, so a setting that is dropped,
  // reordered or written as the default is caught. A failure names the line from 1.
  for (size_t i = 0; i < written.size(); ++i) EXPECT_NE(written[i], firstStart[i]) << i + 1;
  Options loaded;
  const auto result = LoadOptions(file, loaded);
  // An empty keptLines means no line fell back to the value already held.
  EXPECT_TRUE(result.keptLines.empty());
  EXPECT_EQ(loaded, Custom());
  // Writing Custom() must reproduce custom.cfy exactly, which ties that fixture to the writer.
  EXPECT_EQ(ReadAll(file), ReadAll(Fixture("custom.cfy")));
}

TEST(Options, LoneLineFeedsReadLikeCrLf) {
  EXPECT_EQ(ReadFixture("custom_lf.cfy"), Custom());
}

// short.cfy ends after the decimal-digits line, so the fields up to DecimalDigits match Custom()
// and the later ones follow the missing-line rules.
TEST(Options, ShortFileReadsMissingLinesAsZeroAndAppliesTheFallbacks) {
  const Options got = ReadFixture("short.cfy");
  const Options custom = Custom();
  EXPECT_EQ(got.bookTextColour, custom.bookTextColour);
  EXPECT_EQ(got.madhhab, custom.madhhab);
  EXPECT_EQ(got.mainFont, custom.mainFont);
  EXPECT_EQ(got.Language, custom.Language);
  EXPECT_EQ(got.DecimalDigits, custom.DecimalDigits);
  ExpectMissingFromLine12(got, Options{});
}

// The font name is empty, yet the size still falls back to 10 rather than staying 0.
TEST(Options, EmptyFileGivesZerosAndFallbacksWithoutCrashing) {
  const Options got = ReadFixture("empty.cfy");
  EXPECT_EQ(got.bookTextColour, 0);
  EXPECT_EQ(got.madhhab, Hanafi);
  EXPECT_EQ(got.mainFont, (FontSetting{"", 10, 0, false, false, false, false}));
  EXPECT_FALSE(got.Language);
  EXPECT_EQ(got.DecimalDigits, 0);
  ExpectMissingFromLine12(got, Options{});
}

TEST(Options, EmptyLineWhereANumberBelongsShiftsTheLaterValues) {
  // Line 4 is empty: the font size takes line 5's value, and so on to the end.
  const Options got = ReadFixture("empty_line.cfy");
  // The expected values start from first-start values, and only the fields the shifted lines
  // change are set below.
  Options expected;
  // Line 5's colour 0 lands on the font size, which no window can use: the first-start size.
  expected.mainFont = {"Arabic Transparent", 10, 0, false, false, false, true};
  expected.Language = false;  // the character of line 11, "3"
  expected.DecimalDigits = 0;
  expected.LastCase = false;
  expected.SaveAsk = false;  // 64
  // Only the last column of each width array is set here; the earlier columns end up with their
  // first-start values.
  expected.substitutionColumnWidths[14] = 250;
  expected.kindredResultPanelWidth = 100;  // 1
  expected.booksShown = false;             // 8421504
  expected.backgroundColour = 300;
  expected.kindredGridPanelWidth = 45;
  expected.inputWidth = 185;
  expected.booksHeight = 64;
  expected.proximityColumnWidths[10] = 20;
  expected.inputHeight = 20;      // 1
  expected.HeirsLayout = false;   // 400
  expected.heirPanelWidth = 100;  // 64
  expected.resultColumnWidths[7] = 255;
  expected.AbsentColour = kColourTeal;  // past the end
  EXPECT_EQ(got, expected);
}

// Padding before the numbers is skipped, so the file reads exactly like first start.
TEST(Options, BlanksAndEmptyLinesBeforeANumberAreSkipped) {
  EXPECT_EQ(ReadFixture("blank_padding.cfy"), Options{});
}

// The current settings are set away from first start so that any value kept from `current` can be
// told apart from a parsed or fallback value.
TEST(Options, BrokenLinesTakeTheirFallbackOrKeepTheSetting) {
  Options current;
  current.madhhab = Maliki;
  current.DecimalDigits = 4;
  current.substitutionColumnWidths[0] = 77;
  current.backgroundColour = 0x123456;
  std::vector<int> kept;
  const Options got = ReadFixture("broken.cfy", current, &kept);
  // kept lists the 1-based numbers of the lines whose broken text left the current setting in
  // place: the school, the decimal digits and the first substitution column.
  EXPECT_EQ(kept, (std::vector<int>{2, 11, 14}));
  // Starting from current means every setting not changed below must end exactly as current,
  // including the school, decimals, first substitution column and background colour.
  Options expected = current;
  expected.inputWidth = 45;              // "wide"
  expected.inputHeight = 20;             // "x"
  expected.HeirsLayout = false;          // "yes"
  expected.heirPanelWidth = 100;         // too large for a number: 0, then at least 100
  expected.resultColumnWidths[0] = 100;  // -5
  expected.AbsentColour = kColourTeal;   // "0x808000" is not a decimal number
  EXPECT_EQ(got, expected);
}

TEST(Options, BytesOutsideUtf8AreReadAsWindows1256AndWrittenBackUnchanged) {
  const std::string bytes = ReadAll(Fixture("foreign_bytes.cfy"));
  const Options got = ReadOptionsText(bytes, Options{});
  // The byte string holds a zero byte, so its length is passed explicitly; without it the
  // std::string would stop at that zero.
  EXPECT_EQ(got.mainFont.name, Cp1256ToUtf8(std::string("\xD8\xAE\xD8\xB7\x81\xFF\x00\x9D", 8)));
  Options rest = got;
  rest.mainFont.name = Options{}.mainFont.name;
  EXPECT_EQ(rest, Options{});
  // Writing the parsed settings back must reproduce the original bytes exactly.
  EXPECT_EQ(OptionsFileText(got), bytes);
}

TEST(Options, FontNameOutsideWindows1256IsWrittenWithQuestionMarks) {
  Options options;
  options.mainFont.name = "Noto 宋体";
  const Options back = ReadOptionsText(OptionsFileText(options), Options{});
  EXPECT_EQ(back.mainFont.name, "Noto ??");
}

// line is the 1-based file line to replace, text is what replaces it, and setting reads the field
// under test as an int for comparison with expected.
struct LineCase {
  const char* name;
  int line;
  std::string text;
  std::function<int(const Options&)> setting;
  int expected;
};

// Gives gtest only the case name, so failure output does not try to print the std::function.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class OneLine : public testing::TestWithParam<LineCase> {};

TEST_P(OneLine, IsReadByItsRule) {
  auto lines = SplitLines(ReadAll(Fixture("first_start.cfy")));
  ASSERT_EQ(lines.size(), 57u);
  // Subtracting 1 turns the 1-based line number into an index into the 0-based vector.
  lines[GetParam().line - 1] = GetParam().text;
  // The edited lines are rejoined into file bytes and parsed with first-start values as `current`.
  const Options got = ReadOptionsText(JoinCp1256Lines(lines), Options{});
  EXPECT_EQ(GetParam().setting(got), GetParam().expected);
}

// Each case changes one line. For example, "258" for the school keeps only its low byte, 2, and
// "256" for the decimals keeps 0. "40" decimals are capped at 18, and input width 20 is raised to
// 30. Out-of-range sizes such as 2147483647 take the first-start value for that field. Only the
// first number on a line is read. The last lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Options, OneLine,
    testing::Values(
        LineCase{"SchoolSevenIsHanafi", 2, "7", [](auto& o) { return o.madhhab; }, Hanafi},
        LineCase{"SchoolTakenAsOneByte", 2, "258", [](auto& o) { return o.madhhab; }, Shafii},
        LineCase{"NegativeSchool", 2, "-1", [](auto& o) { return o.madhhab; }, Hanafi},
        LineCase{"BoldOnlyWhenOne", 6, "2", [](auto& o) { return int(o.mainFont.bold); }, 0},
        LineCase{"ArabicWhenFirstCharacterIsOne", 10, "1x", [](auto& o) { return int(o.Language); },
                 1},
        LineCase{"LanguageCharacterIsNotSkipped", 10, " 1", [](auto& o) { return int(o.Language); },
                 0},
        LineCase{"DecimalsTakenAsOneByte", 11, "256", [](auto& o) { return o.DecimalDigits; }, 0},
        LineCase{"DecimalsAtMostEighteen", 11, "40", [](auto& o) { return o.DecimalDigits; }, 18},
        LineCase{"GridColumnAtLeastTen", 14, "9",
                 [](auto& o) { return o.substitutionColumnWidths[0]; }, 10},
        LineCase{"ResultPanelAtLeast100", 29, "99",
                 [](auto& o) { return o.kindredResultPanelWidth; }, 100},
        LineCase{"BackgroundZeroKeepsGrey", 31, "0", [](auto& o) { return o.backgroundColour; },
                 kColourGrey},
        LineCase{"GridPanelZeroKeepsIt", 32, "0", [](auto& o) { return o.kindredGridPanelWidth; },
                 300},
        LineCase{"GridPanelAtLeast30", 32, "10", [](auto& o) { return o.kindredGridPanelWidth; },
                 30},
        LineCase{"InputWidthTwentyBecomesThirty", 33, "20", [](auto& o) { return o.inputWidth; },
                 30},
        LineCase{"BooksHeightAtLeast50", 34, "10", [](auto& o) { return o.booksHeight; }, 50},
        LineCase{"LastProximityColumnAtLeastTen", 45, "3",
                 [](auto& o) { return o.proximityColumnWidths[10]; }, 10},
        LineCase{"InputHeightEightBecomesTwenty", 46, "8", [](auto& o) { return o.inputHeight; },
                 20},
        LineCase{"HeirPanel900Becomes400", 48, "900", [](auto& o) { return o.heirPanelWidth; },
                 400},
        LineCase{"ResultColumnZeroBecomes100", 56, "0",
                 [](auto& o) { return o.resultColumnWidths[7]; }, 100},
        LineCase{"AbsentColourZeroBecomesTeal", 57, "0", [](auto& o) { return o.AbsentColour; },
                 kColourTeal},
        LineCase{"HugeFontSizeTakesTheFirstStartSize", 4, "2147483647",
                 [](auto& o) { return o.mainFont.size; }, 10},
        LineCase{"NegativeFontSizeTakesTheFirstStartSize", 4, "-3",
                 [](auto& o) { return o.mainFont.size; }, 10},
        LineCase{"HugeInputWidthTakesTheFirstStartWidth", 33, "2147483647",
                 [](auto& o) { return o.inputWidth; }, 45},
        LineCase{"HugeInputHeightTakesTheFirstStartHeight", 46, "100000",
                 [](auto& o) { return o.inputHeight; }, 20},
        LineCase{"HugeBooksHeightTakesTheFirstStartHeight", 34, "2147483647",
                 [](auto& o) { return o.booksHeight; }, 185},
        LineCase{"HugeResultColumnTakesTheFirstStartWidth", 49, "99999",
                 [](auto& o) { return o.resultColumnWidths[0]; }, 64},
        LineCase{"HugeKindredPanelTakesTheFirstStartWidth", 29, "2147483647",
                 [](auto& o) { return o.kindredResultPanelWidth; }, 250},
        LineCase{"ExplicitPlusSign", 34, "+200", [](auto& o) { return o.booksHeight; }, 200},
        LineCase{"SecondNumberOnALineIsDropped", 34, "200 300",
                 [](auto& o) { return o.booksHeight; }, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Options, SmallInputChosenInTheOptionsWindowIsStoredAsChosenAndRaisedAtNextStart) {
  TempFolder dir;
  const auto file = dir / "ZALVAR.CFY";
  Options options;
  options.inputHeight = 8;
  options.inputWidth = 20;
  SaveOptions(file, options);
  const auto lines = SplitLines(ReadAll(file));
  EXPECT_EQ(lines[45], "8");
  EXPECT_EQ(lines[32], "20");
  Options next;
  LoadOptions(file, next);
  EXPECT_EQ(next.inputHeight, 20);
  EXPECT_EQ(next.inputWidth, 30);
}

// A folder at the options path makes reading fail. The error must be reported, the callback must
// not run, the settings must be untouched, and the folder must not be replaced by a file.
TEST(Options, UnreadableOptionsFileKeepsTheSettingsAndIsNotOverwritten) {
  TempFolder dir;
  const auto file = dir / "ZALVAR.CFY";
  std::filesystem::create_directory(file);
  Options options = Custom();
  int rebuilt = 0;
  const auto result = LoadOptions(file, options, [&] { ++rebuilt; });
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(rebuilt, 0);
  EXPECT_EQ(options, Custom());
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

// The file counts as missing, but writing the first-start file fails because its folder is absent.
// The settings must stay at Custom() rather than being reset.
TEST(Options, FailedFirstWriteIsReportedAndKeepsTheSettings) {
  TempFolder dir;
  Options options = Custom();
  const auto result = LoadOptions(dir / "missing-folder" / "ZALVAR.CFY", options);
  EXPECT_TRUE(result.fileWasMissing);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(options, Custom());
}

// SaveOptions reports a failed write by throwing FileError, while LoadOptions returns the error in
// its result.
TEST(Options, SaveIntoMissingFolderThrows) {
  TempFolder dir;
  EXPECT_THROW(SaveOptions(dir / "missing-folder" / "ZALVAR.CFY", Options{}), FileError);
}

// ApplyOptionsToModel caps 40 decimals at kMaxDecimalDigits, and with Language false the model's
// input labels are in English.
TEST(Options, ModelTakesDecimalsLanguageAndView) {
  CaseModel model;
  MainView view(model);
  Options options;
  options.Language = false;
  options.DecimalDigits = 40;
  options.HeirsLayout = false;
  ApplyOptionsToModel(options, model, view);
  EXPECT_FALSE(model.Arabic());
  EXPECT_EQ(model.Decimals(), kMaxDecimalDigits);
  EXPECT_FALSE(view.HeirsLayout());
  EXPECT_EQ(model.Input(ebnamshg).label, "Cousin(two)");

  // The model is changed after the options are applied, so TakeOptionsFromModel must read the
  // model's current state, not the earlier Options.
  model.ChangeMth(Maliki);
  model.SetDecimals(2);
  Options back;
  TakeOptionsFromModel(model, view, back);
  EXPECT_FALSE(back.Language);
  EXPECT_EQ(back.DecimalDigits, 2);
  EXPECT_FALSE(back.HeirsLayout);
  EXPECT_EQ(back.madhhab, Maliki);
}

}  // namespace
}  // namespace zalvar

namespace zalvar {
namespace {
// Sizes that no window can use are replaced with their first-start values when read, so saving
// afterwards writes 45 and 10 instead of the huge numbers.
TEST(Options, SizesNoWindowCanUseAreNotWrittenBack) {
  test::TempFolder dir;
  const auto file = dir / "ZALVAR.CFY";
  std::vector<std::string> lines = SplitLines(OptionsFileText(Options{}));
  lines[32] = "2147483647";  // input width
  lines[3] = "2147483647";   // font size
  test::WriteAll(file, JoinCp1256Lines(lines));
  Options options;
  LoadOptions(file, options);
  SaveOptions(file, options);
  const auto written = SplitLines(test::ReadAll(file));
  EXPECT_EQ(written[32], "45");
  EXPECT_EQ(written[3], "10");
}
}  // namespace
}  // namespace zalvar
