/*
 * Tests how case files are named, written and read. Cases are entered into a PreparedCase, saved
 * with MySaveMain and reopened through Open, which wraps OpenTerka and splits every reported
 * message into lines; the round trips then compare counts, levels, details and the result table,
 * and require a second save to be byte-identical. A file holds 82 fixed lines, then a name and
 * relation pair for every result row after row 0, and then, if there are any, a "[ZALVAR]" marker,
 * an empty line and key=value items, which a reader without items takes as more pairs. Hand-made
 * fixture files check how bad headers, short files, out-of-range numbers and odd bytes are
 * reported, and how much of the case is applied before reading stops.
 */
#include "files/case_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "case_fixture.h"
#include "files/captions.h"
#include "files/codepage.h"
#include "temp_folder.h"

namespace zalvar {
namespace {

namespace fs = std::filesystem;
using test::CaseEntry;
using test::FileLines;
using test::PreparedCase;
using test::TempFolder;
using Outcome = OpenTerkaResult::Outcome;

// Stands in for the kindred reader: it counts CloseKindredWindow calls and records each file and
// its lines passed to MyOpen1, without showing anything.
class RecordingKindredReader : public KindredCaseReader {
 public:
  int closed = 0;
  std::vector<fs::path> files;
  std::vector<std::vector<std::string>> read;
  void CloseKindredWindow() override { ++closed; }
  void MyOpen1(const fs::path& file, const std::vector<std::string>& lines,
               const ShowMessageFn&) override {
    files.push_back(file);
    read.push_back(lines);
  }
};

struct Opened {
  OpenTerkaResult result;
  std::vector<std::string> messages;
};

// Splits each reported text at '\n': "a\nb" gives two messages, text with no newline gives one,
// and an empty text gives one empty message.
Opened Open(const std::string& path, PreparedCase& c, KindredCaseReader& kindred) {
  Opened o;
  // The lines of one message are counted as messages of their own.
  o.result = OpenTerka(path, c.m, c.d, kindred, [&](const std::string& text) {
    for (size_t start = 0;;) {
      const size_t end = text.find('\n', start);
      // On the last piece end is npos, and substr with an oversize count takes the rest of the
      // string.
      o.messages.push_back(text.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  });
  return o;
}

// Uses a fresh recording reader for callers that do not look at kindred calls.
Opened Open(const std::string& path, PreparedCase& c) {
  RecordingKindredReader kindred;
  return Open(path, c, kindred);
}

// Slot 0 is left at zero so that counts[i] matches input code i, from 1 to kInputCount.
std::array<int, kInputCount + 1> Counts(const CaseModel& m) {
  std::array<int, kInputCount + 1> counts{};
  for (int i = 1; i <= kInputCount; ++i) counts[i] = m.Count(i);
  return counts;
}

// Packs the values into arrays, so a single EXPECT_EQ compares them all and prints both sides.
std::array<int, 5> Levels(const CaseModel& m) {
  const auto& L = m.Levels();
  return {L.MaleLevel1, L.MaleLevel2, L.FemaleLevel1, L.FemaleLevel2, L.FemaleLevel3};
}

std::array<int, 9> Numbers(const CaseModel& m) {
  const auto& n = m.Details();
  return {n.NephewDepthFull, n.NephewDepthHalf, n.AmGenFull,     n.AmGenHalf, n.CousinDepthFull,
          n.CousinGenFull,   n.CousinDepthHalf, n.CousinGenHalf, n.JdLevel};
}

// ---- paths -------------------------------------------------------------------

TEST(CaseFilePaths, ExtensionIsAddedOnlyWhenTheTextIsMissing) {
  // The extension is added unless ".TRK", in any letter case, already appears anywhere in the
  // path, even in a folder name or before another extension.
  const std::pair<const char*, const char*> kCases[] = {
      {"case", "case.TRK"},
      {"/home/u/case", "/home/u/case.TRK"},
      {"case.TRK", "case.TRK"},
      {"case.TRK.bak", "case.TRK.bak"},  // anywhere in the path counts
      {"old.TRK/case", "old.TRK/case"},
      {"case.trk", "case.trk"},  // any letter case
      {"case.Trk", "case.Trk"},
      {"/home/u/أحمد.tRk", "/home/u/أحمد.tRk"},
      {"case.tr", "case.tr.TRK"},
      {"case.txt", "case.txt.TRK"},
  };
  for (auto [in, out] : kCases) EXPECT_EQ(WithCaseExtension(in), out) << in;
}

TEST(CaseFilePaths, BaseNameDropsFoldersAndEverythingFromTheFirstDot) {
  // Both '/' and '\\' separate folders, a dot in a folder name does not count, and the name ends
  // at its first dot: "my.case.TRK" gives "my".
  const std::pair<const char*, const char*> kCases[] = {
      {"/home/u/case.TRK", "case"},
      {"C:\\cases\\old\\case.TRK", "case"},
      {"/home/u/my.case.TRK", "my"},
      {"/home/u.d/case", "case"},
      {"name", "name"},
      {"/home/u/محمد.TRK", "محمد"},
  };
  for (auto [in, out] : kCases) EXPECT_EQ(CaseBaseName(in), out) << in;
}

// ---- writing -----------------------------------------------------------------

TEST(CaseFileWrite, LinesFollowTheLayout) {
  TempFolder dir;
  PreparedCase c;
  auto& [m, d] = c;
  m.ChangeMth(Shafii);
  m.SetSex(1);
  m.SetCount(zoj, 1);
  m.SetEstateText("7,000");
  test::Descendants(d, 0, 0, {{2, 2}});
  d.InputClick(jda);
  d.grandmothers.Click(1, 1, true);
  d.grandmothers.Click(1, 2, true);
  d.grandmothers.OkBtnClick();
  d.InputClick(ebnakhab);
  d.nephews.Click(4, true);
  d.nephews.numChange(2);
  d.nephews.OKBtnClick();
  test::NameEveryPerson(m);

  const fs::path file = dir / "layout.TRK";
  EXPECT_EQ(MySaveMain(m, file), "layout");
  const auto lines = FileLines(file);
  // 82 fixed lines plus two per result row after row 0; with 5 rows that makes 82 + 8 = 90 lines.
  ASSERT_EQ(lines.size(), 82 + 2 * (m.Table().size() - 1));

  // clang-format off
  const std::pair<int, std::string> kLines[] = {
      {1, std::string(kCaseFileHeader)},
      {2, "7000"},  // the estate as the recalculation before writing left it
      {3, "1"}, {4, "2"}, {5, "2"}, {6, "3"}, {7, "4"},     // descent levels
      {8, "0"}, {9, "2"},                                   // nephew depths
      {10, "1"}, {11, "1"}, {12, "1"}, {13, "1"}, {14, "1"}, {15, "1"},  // uncles, cousins
      {16, "0"},                                            // grandfather
      {17, "2"},                                            // Shafii
      {18, "0 AkwaOm"},
      {19, "1"}, {20, "1"}, {21, "0"}, {54, "0"},           // grandmother grid
      {55, "1"},                                            // female
      {56, "0"}, {57, "2"}, {60, "1"}, {65, "2"}, {72, "2"}, {81, "0"}, {82, "0"},  // counts
  };
  // clang-format on
  for (const auto& [number, text] : kLines) EXPECT_EQ(lines[number - 1], text) << "line " << number;
  for (size_t row = 1; row < m.Table().size(); ++row) {
    EXPECT_EQ(lines[82 + 2 * (row - 1)], m.Table()[row][1]) << row;
    EXPECT_EQ(lines[83 + 2 * (row - 1)], m.Table()[row][2]) << row;
  }

  const std::string bytes = test::ReadAll(file);
  EXPECT_EQ(bytes.substr(0, 6), "\xE5\xD0\xC7\x20\xE3\xE1");  // "هذا مل" in Windows-1256
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // Every line feed must follow a carriage return; index 0 holds a header byte, so i - 1 never
  // underflows here.
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') {
      ASSERT_EQ(bytes[i - 1], '\r') << "lone line feed at " << i;
    }
}

TEST(CaseFileWrite, SavingKeepsTheViewTheNotesAndTheStatusLineAndClearsTheModifiedFlag) {
  for (const ViewMode view :
       {ViewMode::HeirsView, ViewMode::HeirsAndEstateView, ViewMode::EstateView}) {
    TempFolder dir;
    PreparedCase c;
    MainView shown(c.m);
    // Each view is checked in turn, because saving must leave whichever one is shown unchanged.
    shown.SetView(view);
    // An increase: the calculation writes a note the heirs view does not show.
    c.m.SetSex(1);
    c.m.SetCount(zoj, 1);
    c.m.SetCount(shga, 2);
    c.m.SetCount(om, 1);
    ASSERT_TRUE(c.m.Modified());
    const auto notes = c.m.Notes();
    const auto status = c.m.StatusPanels();
    const ViewState state = shown.State();
    const RefreshScope scope = c.m.Scope();
    MySaveMain(c.m, dir / "a.TRK");
    // The save clears the modified flag but leaves the view, refresh scope, notes and third status
    // panel as they were.
    EXPECT_FALSE(c.m.Modified());
    EXPECT_EQ(shown.State(), state);
    EXPECT_EQ(shown.View(), view);
    EXPECT_EQ(c.m.Scope(), scope);
    EXPECT_EQ(c.m.Notes(), notes);
    EXPECT_EQ(c.m.StatusPanels()[2], status[2]);
    // The file holds the result all the same.
    const auto lines = FileLines(dir / "a.TRK");
    ASSERT_GT(lines.size(), 84u);
    EXPECT_FALSE(lines[82].empty() && lines[83].empty());
  }
}

TEST(CaseFileWrite, FailedWriteKeepsTheCaseModified) {
  TempFolder dir;
  PreparedCase c;
  c.m.SetCount(zojat, 1);
  // The missing folder makes MySaveMain throw FileError, and the modified flag stays set.
  EXPECT_THROW(MySaveMain(c.m, dir / "missing" / "a.TRK"), FileError);
  EXPECT_TRUE(c.m.Modified());
}

// ---- round trip ----------------------------------------------------------------

class RoundTrip : public ::testing::TestWithParam<CaseEntry> {};

TEST_P(RoundTrip, EveryFieldAndTheResultComeBackAndASecondSaveIsByteIdentical) {
  TempFolder dir;
  PreparedCase a;
  GetParam().enter(a.m, a.d);
  test::NameEveryPerson(a.m);
  const fs::path first = dir / "first.TRK";
  MySaveMain(a.m, first);

  PreparedCase b;
  // b starts from another school, so the school compared below must come from the file.
  b.m.ChangeMth(Maliki);  // whatever the window held before
  const Opened o = Open(first.string(), b);
  ASSERT_EQ(o.result.outcome, Outcome::Complete) << o.result.stoppedAtLine;
  EXPECT_TRUE(o.messages.empty());
  EXPECT_FALSE(b.m.Modified());

  EXPECT_EQ(Counts(b.m), Counts(a.m));
  EXPECT_EQ(Levels(b.m), Levels(a.m));
  EXPECT_EQ(Numbers(b.m), Numbers(a.m));
  EXPECT_EQ(b.m.Details().grandmothers, a.m.Details().grandmothers);
  EXPECT_EQ(b.m.School(), a.m.School());
  EXPECT_EQ(b.m.Sex(), a.m.Sex());
  EXPECT_EQ(b.m.SiblingsTwoPlus(), a.m.SiblingsTwoPlus());
  EXPECT_EQ(b.m.EstateTyped(), a.m.EstateTyped());

  // Both tables are recomputed with FindTrk before the rows are compared.
  a.m.FindTrk();
  b.m.FindTrk();
  ASSERT_EQ(b.m.Table().size(), a.m.Table().size());
  for (size_t row = 0; row < a.m.Table().size(); ++row)
    EXPECT_EQ(b.m.Table()[row], a.m.Table()[row]) << "row " << row;

  const fs::path second = dir / "second.TRK";
  MySaveMain(b.m, second);
  // Saving what was read gives the same bytes, so reading loses nothing that writing puts down.
  EXPECT_EQ(test::ReadAll(second), test::ReadAll(first));
}

// Each instance is named after its entry, so a failure shows which case broke.
INSTANTIATE_TEST_SUITE_P(Cases, RoundTrip, ::testing::ValuesIn(test::CaseEntries()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaseFileRoundTrip, MoreThan255ResultRowsAreWrittenAndReadCompletely) {
  TempFolder dir;
  PreparedCase a;
  test::Descendants(a.d, 1, 200, {{1, 200}});
  test::NameEveryPerson(a.m);
  // Over 400 rows puts pairs well past row 255; rows 256, 300 and 402 are compared after
  // reopening.
  ASSERT_GT(a.m.Table().size(), 400u);
  const fs::path file = dir / "many.TRK";
  MySaveMain(a.m, file);
  EXPECT_EQ(FileLines(file).size(), 82 + 2 * (a.m.Table().size() - 1));

  PreparedCase b;
  ASSERT_EQ(Open(file.string(), b).result.outcome, Outcome::Complete);
  b.m.FindTrk();
  ASSERT_EQ(b.m.Table().size(), a.m.Table().size());
  for (size_t row : {2u, 256u, 300u, 402u})
    EXPECT_EQ(b.m.Table()[row][1], a.m.Table()[row][1]) << row;
}

TEST(CaseFileRoundTrip, NamesFollowTheirRelationWhenTheResultChanges) {
  TempFolder dir;
  PreparedCase a;
  test::Descendants(a.d, 1, 1, {});
  a.m.SetCount(zojat, 1);
  a.m.FindTrk();
  size_t wifeRow = 0;
  for (size_t row = 1; row < a.m.Table().size(); ++row)
    if (a.m.Table()[row][2].find("زوجة") != std::string::npos) wifeRow = row;
  ASSERT_NE(wifeRow, 0u);
  a.m.SetName(wifeRow, "خديجة");
  MySaveMain(a.m, dir / "names.TRK");

  PreparedCase b;
  ASSERT_EQ(Open((dir / "names.TRK").string(), b).result.outcome, Outcome::Complete);
  // The added rows come before the wife's row, so her row number changes, yet her name must follow
  // the relation text.
  test::Descendants(b.d, 1, 1, {{1, 2}});  // new rows before the wife's
  b.m.FindTrk();
  bool found = false;
  for (const auto& row : b.m.Table())
    if (row[2].find("زوجة") != std::string::npos) found = row[1] == "خديجة";
  EXPECT_TRUE(found);
}

// ---- items after the pairs -------------------------------------------------------

TEST(CaseFileItems, DeceasedsNameIsKeptAfterThePairsAndComesBack) {
  TempFolder dir;
  PreparedCase a;
  test::Descendants(a.d, 1, 1, {{1, 2}});
  a.m.SetCount(zojat, 1);
  test::NameEveryPerson(a.m);
  a.m.SetDeceasedName("أحمد بن علي = الأول");
  const fs::path first = dir / "named.TRK";
  MySaveMain(a.m, first);

  const auto lines = FileLines(first);
  const size_t pairs = 2 * (a.m.Table().size() - 1);
  // Three lines come after the pairs: the marker, an empty line and the name item.
  ASSERT_EQ(lines.size(), 82 + pairs + 3);
  EXPECT_EQ(lines[82 + pairs], "[ZALVAR]");
  EXPECT_EQ(lines[82 + pairs + 1], "");
  // The value keeps every later '=' because only the first '=' separates key from value.
  EXPECT_EQ(lines[82 + pairs + 2], "name=أحمد بن علي = الأول");
  const std::string bytes = test::ReadAll(first);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

  PreparedCase b;
  // A name set beforehand is replaced by the one in the file.
  b.m.SetDeceasedName("غيره");
  ASSERT_EQ(Open(first.string(), b).result.outcome, Outcome::Complete);
  EXPECT_EQ(b.m.DeceasedName(), a.m.DeceasedName());
  EXPECT_EQ(b.m.RememberedNames(), a.m.RememberedNames());
  const fs::path second = dir / "again.TRK";
  MySaveMain(b.m, second);
  EXPECT_EQ(test::ReadAll(second), bytes);
}

TEST(CaseFileItems, FileWithoutItemsOpensWithoutANameAndIsWrittenBackAsItWas) {
  TempFolder dir;
  PreparedCase c;
  c.m.SetDeceasedName("من قبل");
  ASSERT_EQ(Open(test::Fixture("rich.TRK").string(), c).result.outcome, Outcome::Complete);
  // A file without items clears the earlier deceased name, and with no name the save writes no
  // marker, so the bytes match the fixture.
  EXPECT_EQ(c.m.DeceasedName(), "");
  MySaveMain(c.m, dir / "rich.TRK");
  EXPECT_EQ(test::ReadAll(dir / "rich.TRK"), test::ReadAll(test::Fixture("rich.TRK")));
}

TEST(CaseFileItems, AReaderThatTakesTheItemsForPairsKeepsItsNamesList) {
  TempFolder dir;
  PreparedCase a;
  test::Descendants(a.d, 1, 2, {});
  test::NameEveryPerson(a.m);
  a.m.SetDeceasedName("زيد");
  MySaveMain(a.m, dir / "named.TRK");
  const CaseFileContent read = ReadCaseFileText(test::ReadAll(dir / "named.TRK"));
  ASSERT_EQ(read.main.items, (std::vector<CaseFileItem>{{"name", "زيد"}}));

  // Every line after line 82 as a name/relation pair, as a reader without items does.
  MainCaseReading older = read.main;
  older.items.clear();
  const auto lines = FileLines(dir / "named.TRK");
  older.names.clear();
  // The last line has no partner, so it is paired with "".
  for (size_t i = 82; i < lines.size(); i += 2)
    older.names.emplace_back(lines[i], i + 1 < lines.size() ? lines[i + 1] : "");
  // The three item lines become two extra pairs: marker with empty line, and name item with "".
  ASSERT_EQ(older.names.size(), read.main.names.size() + 2);

  PreparedCase b;
  RecordingKindredReader kindred;
  ASSERT_TRUE(ApplyMainCase(older, b.m, b.d, kindred, {}));
  // The extra pairs leave the remembered names as they were and set no deceased name.
  EXPECT_EQ(b.m.RememberedNames(), a.m.RememberedNames());
  EXPECT_EQ(b.m.DeceasedName(), "");
}

TEST(CaseFileItems, ADecimalEstateComesBackAndOlderReadersComputeTheWholePart) {
  TempFolder dir;
  PreparedCase a;
  // Arabic-Indic digits and separators are read as 12500.75.
  a.m.SetEstateText("١٢٬٥٠٠٫٧٥");
  a.m.SetCount(zojat, 1);
  a.m.SetCount(om, 1);
  const fs::path first = dir / "decimal.TRK";
  MySaveMain(a.m, first);

  EXPECT_EQ(FileLines(first)[1], "12500");
  const CaseFileContent read = ReadCaseFileText(test::ReadAll(first));
  EXPECT_EQ(read.main.items, (std::vector<CaseFileItem>{{"estate", "12500.75"}}));

  PreparedCase b;
  ASSERT_EQ(Open(first.string(), b).result.outcome, Outcome::Complete);
  EXPECT_EQ(b.m.EstateTyped().Exact(), "12500.75");
  MySaveMain(b.m, dir / "again.TRK");
  EXPECT_EQ(test::ReadAll(dir / "again.TRK"), test::ReadAll(first));

  // A reader without the items keeps the whole part of the estate.
  MainCaseReading older = read.main;
  older.items.clear();
  PreparedCase c;
  RecordingKindredReader kindred;
  ASSERT_TRUE(ApplyMainCase(older, c.m, c.d, kindred, {}));
  EXPECT_EQ(c.m.EstateTyped().Exact(), "12500");

  // An item that does not match line 2 is not taken.
  MainCaseReading mismatched = read.main;
  mismatched.items = {{"estate", "99.5"}};
  PreparedCase e;
  ASSERT_TRUE(ApplyMainCase(mismatched, e.m, e.d, kindred, {}));
  EXPECT_EQ(e.m.EstateTyped().Exact(), "12500");
}

// A case whose estate came from deductions: the bequest is above the third, so the
// net has decimals and the exact estate is an item too.
void EnterCaseWithDeductions(PreparedCase& c) {
  c.m.SetDeductions({"١٢٬٠٠٠", "500", "1,500", "5000", false, false});
  c.m.SetEstateText(ExactText(Deduct(c.m.EstateDeductions()).net));
  test::Descendants(c.d, 1, 1, {{1, 2}});
  c.m.SetCount(zojat, 1);
  test::NameEveryPerson(c.m);
}

TEST(CaseFileItems, DeductionsAreKeptAfterThePairsAndComeBack) {
  TempFolder dir;
  PreparedCase a;
  EnterCaseWithDeductions(a);
  Deductions d = a.m.EstateDeductions();
  d.bequestToHeir = true;
  d.heirsConsent = true;
  a.m.SetDeductions(d);
  a.m.SetEstateText(ExactText(Deduct(a.m.EstateDeductions()).net));
  const fs::path first = dir / "deducted.TRK";
  MySaveMain(a.m, first);

  const CaseFileContent read = ReadCaseFileText(test::ReadAll(first));
  EXPECT_EQ(read.main.items, (std::vector<CaseFileItem>{{"gross", "12000"},
                                                        {"funeral", "500"},
                                                        {"debts", "1500"},
                                                        {"bequest", "5000"},
                                                        {"bequest-to-heir", "1"},
                                                        {"heirs-consent", "1"}}));
  EXPECT_EQ(FileLines(first)[1], "5000");

  PreparedCase b;
  ASSERT_EQ(Open(first.string(), b).result.outcome, Outcome::Complete);
  // DeductionsInForce yields a value only when the deductions read back still give the typed
  // estate.
  const auto in = DeductionsInForce(b.m.EstateDeductions(), b.m.EstateTyped());
  ASSERT_TRUE(in);
  EXPECT_EQ(DeductionLines(*in, false), DeductionLines(Deduct(a.m.EstateDeductions()), false));
  MySaveMain(b.m, dir / "again.TRK");
  EXPECT_EQ(test::ReadAll(dir / "again.TRK"), test::ReadAll(first));
}

TEST(CaseFileItems, ReadersThatDoNotKnowTheDeductionsOpenTheSameCase) {
  TempFolder dir;
  PreparedCase a;
  EnterCaseWithDeductions(a);
  const fs::path file = dir / "deducted.TRK";
  MySaveMain(a.m, file);
  const CaseFileContent read = ReadCaseFileText(test::ReadAll(file));
  PreparedCase full;
  RecordingKindredReader kindred;
  ASSERT_TRUE(ApplyMainCase(read.main, full.m, full.d, kindred, {}));
  ASSERT_EQ(full.m.EstateTyped().Exact(), "6666.667");

  // A reader that knows only the name and the exact estate skips the other items.
  MainCaseReading itemsReader = read.main;
  // Keeps only the deceased name and exact estate items.
  std::erase_if(itemsReader.items, [](const CaseFileItem& i) {
    return i.key != kDeceasedNameItem && i.key != kExactEstateItem;
  });
  // A reader without items takes every line after line 82 as a name/relation pair.
  MainCaseReading pairsReader = read.main;
  pairsReader.items.clear();
  const auto lines = FileLines(file);
  pairsReader.names.clear();
  for (size_t i = 82; i < lines.size(); i += 2)
    pairsReader.names.emplace_back(lines[i], i + 1 < lines.size() ? lines[i + 1] : "");

  struct Older {
    const char* name;
    const MainCaseReading& reading;
    const char* estate;
  };
  for (const Older& older : {Older{"items", itemsReader, "6666.667"},
                             Older{"pairs", pairsReader, "6666"}}) {
    SCOPED_TRACE(older.name);
    PreparedCase b;
    ASSERT_TRUE(ApplyMainCase(older.reading, b.m, b.d, kindred, {}));
    EXPECT_EQ(Counts(b.m), Counts(full.m));
    EXPECT_EQ(b.m.RememberedNames(), full.m.RememberedNames());
    EXPECT_EQ(b.m.EstateTyped().Exact(), older.estate);
    EXPECT_FALSE(b.m.EstateDeductions().Given());
  }
}

TEST(CaseFileItems, DeductionsOfAnEstateTypedAfreshAreNotWritten) {
  TempFolder dir;
  PreparedCase a;
  EnterCaseWithDeductions(a);
  a.m.SetEstateText("9000");
  MySaveMain(a.m, dir / "typed.TRK");
  PreparedCase b;
  EnterCaseWithDeductions(b);
  b.m.SetDeductions({});
  b.m.SetEstateText("9000");
  MySaveMain(b.m, dir / "plain.TRK");
  // Deductions of an estate typed afterwards are left out, so both files match byte for byte.
  EXPECT_EQ(test::ReadAll(dir / "typed.TRK"), test::ReadAll(dir / "plain.TRK"));

  // Items that do not give line 2's estate are not taken either.
  CaseFileContent read = ReadCaseFileText(test::ReadAll(dir / "plain.TRK"));
  read.main.items = {{"gross", "12000"}, {"debts", "1000"}};
  PreparedCase c;
  RecordingKindredReader kindred;
  ASSERT_TRUE(ApplyMainCase(read.main, c.m, c.d, kindred, {}));
  EXPECT_FALSE(c.m.EstateDeductions().Given());
  read.main.items = {{"gross", "12000"}, {"debts", "3000"}};
  ASSERT_TRUE(ApplyMainCase(read.main, c.m, c.d, kindred, {}));
  EXPECT_EQ(c.m.EstateDeductions().debts, "3000");
}

TEST(CaseFileItems, OnlyTheMarkerWithAnEmptyLineStartsTheItems) {
  PreparedCase c;
  auto lines = MainCaseLines(c.m);
  // Truncating to the fixed lines drops the pairs the model wrote.
  lines.resize(kCaseFileFixedLines);
  // A person named like the marker is a pair like any other.
  lines.insert(lines.end(), {"[ZALVAR]", "ابن", "[ZALVAR]", "", "no equals sign", "name=سعد",
                             "later=1", "=x", "name"});
  const CaseFileContent read = ReadCaseFileText(JoinCp1256Lines(lines));
  ASSERT_EQ(read.main.names.size(), 1u);
  EXPECT_EQ(read.main.names[0], (std::pair<std::string, std::string>{"[ZALVAR]", "ابن"}));
  EXPECT_EQ(read.main.items,
            (std::vector<CaseFileItem>{{"name", "سعد"}, {"later", "1"}, {"", "x"}}));
  PreparedCase opened;
  RecordingKindredReader kindred;
  ASSERT_TRUE(ApplyMainCase(read.main, opened.m, opened.d, kindred, {}));
  // The "name" item becomes the deceased name.
  EXPECT_EQ(opened.m.DeceasedName(), "سعد");
}

// ---- reading -----------------------------------------------------------------

TEST(CaseFileRead, SecondLineRhmIsAKindredCaseEvenFromTheMainWriter) {
  PreparedCase c;
  c.m.SetEstateText("RHM");
  const CaseFileContent content = ReadCaseFileText(JoinCp1256Lines(MainCaseLines(c.m)));
  EXPECT_EQ(content.kind, CaseFileKind::Kindred);
}

TEST(CaseFileRead, KindredFileGoesToTheKindredReaderAndTheMainCaseStays) {
  PreparedCase c;
  c.m.SetCount(zojat, 3);
  RecordingKindredReader kindred;
  const Opened o = Open(test::Fixture("kindred.TRK").string(), c, kindred);
  EXPECT_EQ(o.result.outcome, Outcome::Kindred);
  ASSERT_EQ(kindred.files.size(), 1u);
  EXPECT_EQ(kindred.files[0], test::Fixture("kindred.TRK"));
  ASSERT_GE(kindred.read[0].size(), 2u);
  EXPECT_EQ(kindred.read[0][1], "RHM");
  // A kindred file goes to MyOpen1 with its lines, closes nothing and leaves the main case counts
  // as they were.
  EXPECT_EQ(kindred.closed, 0);
  EXPECT_EQ(c.m.Count(zojat), 3);

  // A main case closes the kindred window first.
  EXPECT_EQ(Open(test::Fixture("rich.TRK").string(), c, kindred).result.outcome, Outcome::Complete);
  // Opening a main case calls CloseKindredWindow once and sends nothing more to MyOpen1.
  EXPECT_EQ(kindred.closed, 1);
  EXPECT_EQ(kindred.files.size(), 1u);
}

TEST(CaseFileRead, DefaultKindredReaderSaysKindredFilesAreNotReadYet) {
  PreparedCase c;
  UnsupportedKindredReader kindred(c.m);
  const Opened o = Open(test::Fixture("kindred.TRK").string(), c, kindred);
  EXPECT_EQ(o.result.outcome, Outcome::Kindred);
  // UnsupportedKindredReader reports one non-empty message.
  ASSERT_EQ(o.messages.size(), 1u);
  EXPECT_FALSE(o.messages[0].empty());
}

TEST(CaseFileRead, MissingFileIsReportedAndTheCaseStays) {
  TempFolder dir;
  PreparedCase c;
  c.m.SetCount(zojat, 3);
  // The path gets the extension before it is tried; the error names the file, no message goes
  // through the callback, and the case stays modified.
  const Opened o = Open((dir / "nothing").string(), c);
  EXPECT_EQ(o.result.outcome, Outcome::CannotRead);
  EXPECT_EQ(o.result.file, dir / "nothing.TRK");
  EXPECT_NE(o.result.error.find("nothing.TRK"), std::string::npos);
  EXPECT_TRUE(o.messages.empty());
  EXPECT_EQ(c.m.Count(zojat), 3);
  EXPECT_TRUE(c.m.Modified());
}

TEST(CaseFileRead, EmptyPathDoesNothing) {
  PreparedCase c;
  c.m.SetCount(zojat, 3);
  // An empty path gives NoPath and changes nothing.
  EXPECT_EQ(Open("", c).result.outcome, Outcome::NoPath);
  EXPECT_EQ(c.m.Count(zojat), 3);
}

TEST(CaseFileRead, WrongHeaderMessageFollowsTheLanguage) {
  for (bool arabic : {true, false}) {
    PreparedCase c;
    c.m.SetLanguage(arabic);
    const Opened o = Open(test::Fixture("wrong_header.TRK").string(), c);
    ASSERT_EQ(o.messages.size(), 1u);
    // The wrong-header message is taken in the language the case is set to.
    EXPECT_EQ(o.messages[0], lang::kWrongCaseFile.In(arabic));
  }
}

// What each hand-made file gives. Counts are checked after the whole open.
struct FixtureCase {
  const char* file;
  Outcome outcome;
  int stoppedAtLine;
  // Only the end of each message is compared, so the tests need not spell out the whole message.
  std::vector<std::string> messageEnds;  // each message ends so, in order
  std::function<void(const CaseModel&)> check;
};

// Lets gtest print a parameter by its file name.
void PrintTo(const FixtureCase& c, std::ostream* os) {
  *os << c.file;
}

class Fixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(Fixtures, ReadAsTheRulesSay) {
  const auto& fc = GetParam();
  PreparedCase c;
  // Non-default values first, so the checks can tell what the file set from what it left alone.
  c.m.ChangeMth(Maliki);
  c.m.SetEstateText("123");
  c.m.SetCount(zojat, 2);
  const Opened o = Open(test::Fixture(fc.file).string(), c);
  EXPECT_EQ(o.result.outcome, fc.outcome);
  EXPECT_EQ(o.result.stoppedAtLine, fc.stoppedAtLine);
  ASSERT_EQ(o.messages.size(), fc.messageEnds.size()) << ::testing::PrintToString(o.messages);
  for (size_t i = 0; i < o.messages.size(); ++i) {
    const std::string& end = fc.messageEnds[i];
    ASSERT_GE(o.messages[i].size(), end.size()) << o.messages[i];
    EXPECT_EQ(o.messages[i].substr(o.messages[i].size() - end.size()), end) << o.messages[i];
  }
  // The case is left unmodified only by a complete open.
  EXPECT_EQ(c.m.Modified(), fc.outcome != Outcome::Complete);
  if (fc.check) fc.check(c.m);
}

const std::string kWrongFile(lang::kWrongCaseFile.arabic);

// A refused file leaves the case on screen as it was.
void KeptCase(const CaseModel& m) {
  for (int i = 1; i <= kInputCount; ++i)
    if (i != moslem) {
      EXPECT_EQ(m.Count(i), i == zojat ? 2 : 0) << i;
    }
  EXPECT_EQ(m.EstateTyped(), "123");
  EXPECT_EQ(m.School(), Maliki);
}

// Counts are cleared while the estate and school keep their earlier values.
void ResetCase(const CaseModel& m) {
  for (int i = 1; i <= kInputCount; ++i)
    if (i != moslem) {
      EXPECT_EQ(m.Count(i), 0) << i;
    }
  EXPECT_EQ(m.EstateTyped(), "123");
  EXPECT_EQ(m.School(), Maliki);
}

// rich.TRK: Shafii, female, husband, two son's daughters, two grandmothers, two
// paternal nephews' sons; the persons are named فاطمة, زينب and خالد.
void RichCase(const CaseModel& m) {
  EXPECT_EQ(m.School(), Shafii);
  EXPECT_EQ(m.Sex(), 1);
  EXPECT_EQ(m.EstateTyped(), "7000");
  EXPECT_EQ(m.Count(zoj), 1);
  EXPECT_EQ(m.Count(bnt), 2);
  EXPECT_EQ(m.Count(jda), 2);
  EXPECT_EQ(m.Count(ebnakhab), 2);
  EXPECT_EQ(m.Levels().FemaleLevel1, 2);
  EXPECT_EQ(m.Details().NephewDepthHalf, 2);
  EXPECT_TRUE(m.Details().grandmothers[0][0] && m.Details().grandmothers[0][1]);
  ASSERT_GE(m.RememberedNames().size(), 4u);
  // Each remembered name is three spaces, the relation, "###" and the name; entry 0 is not
  // checked.
  EXPECT_EQ(m.RememberedNames()[1], "   بنت ابن ###فاطمة");
  EXPECT_EQ(m.RememberedNames()[2], "   بنت ابن ###زينب");
  EXPECT_EQ(m.RememberedNames()[3], "   زوج ###خالد");
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, Fixtures,
    ::testing::Values(
        FixtureCase{"rich.TRK", Outcome::Complete, 0, {}, RichCase},
        FixtureCase{"lf_only.TRK", Outcome::Complete, 0, {}, RichCase},
        FixtureCase{"wrong_header.TRK", Outcome::WrongHeader, 0, {kWrongFile}, KeptCase},
        // Written in UTF-8 by another program: no Windows-1256 file starts so, and it
        // is read as the same case.
        FixtureCase{"utf8_header.TRK",
                    Outcome::Complete,
                    0,
                    {},
                    [](const CaseModel& m) { EXPECT_EQ(m.EstateTyped(), "7000"); }},
        FixtureCase{"empty.TRK", Outcome::WrongHeader, 0, {kWrongFile}, KeptCase},
        FixtureCase{"header_only.TRK", Outcome::Stopped, 2, {}, ResetCase},
        FixtureCase{"short_levels.TRK",
                    Outcome::Stopped,
                    11,
                    {},
                    [](const CaseModel& m) {
                      EXPECT_EQ(m.EstateTyped(), "7000");
                      EXPECT_EQ(m.Levels().MaleLevel2, 5);
                      EXPECT_EQ(m.School(), Maliki);
                    }},
        FixtureCase{"bad_level.TRK",
                    Outcome::Stopped,
                    5,
                    {},
                    [](const CaseModel& m) {
                      EXPECT_EQ(m.Levels().MaleLevel2, 5);
                      EXPECT_EQ(m.School(), Maliki);
                    }},
        // The school line out of range would select no school at all.
        FixtureCase{"bad_school.TRK",
                    Outcome::Stopped,
                    17,
                    {},
                    [](const CaseModel& m) {
                      EXPECT_EQ(m.School(), Maliki);
                      EXPECT_EQ(m.Levels().MaleLevel2, 5);
                      EXPECT_EQ(m.Details().NephewDepthHalf, 0);  // no nephew counted
                    }},
        FixtureCase{"bad_sex.TRK",
                    Outcome::Stopped,
                    55,
                    {},
                    [](const CaseModel& m) {
                      EXPECT_EQ(m.School(), Shafii);
                      EXPECT_TRUE(m.Details().grandmothers[0][0]);
                      EXPECT_EQ(m.Count(jda), 2);
                      EXPECT_EQ(m.Count(zoj), 0);
                      EXPECT_EQ(m.Count(bnt), 0);
                    }},
        // An empty line among the numbers shifts every later value up by one line:
        // the school comes from "0 AkwaOm", the sex from the first count line and
        // the last count from the first name line.
        FixtureCase{"blank_level_line.TRK",
                    Outcome::Complete,
                    0,
                    // The shifted lines also give the grandfather a count of 2.
                    {"XXXXXXXXXXXXXXXXXXXXXX - 27", "(jd) 2 خارج الحدود 0..1؛ قُرئ 1"},
                    [](const CaseModel& m) {
                      // The shifted values are the ones the model holds after the open.
                      EXPECT_EQ(m.Details().JdLevel, 2);
                      EXPECT_EQ(m.School(), Hanafi);
                      EXPECT_EQ(m.Sex(), 0);
                      EXPECT_EQ(m.Count(ebn), 2);
                    }},
        FixtureCase{
            "bad_counts.TRK",
            Outcome::Complete,
            0,
            {" - abc - 2", " - 1.0 - 5", " - 2  - 6", " -  - 17", " - 99999999999 - 18",
             "(ebn) -3 خارج الحدود 0..200؛ قُرئ 0", "(ebnamab) 5000 خارج الحدود 0..200؛ قُرئ 200"},
            [](const CaseModel& m) {
              // Each rejected count is reported with its text and line; out-of-range counts are
              // clamped, -3 to 0 and 5000 to 200.
              EXPECT_EQ(m.Count(ebn), 0);  // -3
              EXPECT_EQ(m.Count(bnt), 0);
              EXPECT_EQ(m.Count(jda), 2);  // " 2"
              EXPECT_EQ(m.Count(ebnakhab), 0);
              EXPECT_EQ(m.School(), Shafii);
            }},
        FixtureCase{"grandmothers_not_exact.TRK",
                    Outcome::Complete,
                    0,
                    {},
                    [](const CaseModel& m) {
                      // Only a line that is exactly "1" ticks a grandmother box.
                      EXPECT_FALSE(m.Details().grandmothers[0][0]);  // "1 "
                      EXPECT_FALSE(m.Details().grandmothers[0][1]);  // "2"
                      EXPECT_TRUE(m.Details().grandmothers[1][0]);
                    }},
        FixtureCase{"short_counts.TRK",
                    Outcome::Stopped,
                    61,
                    {},
                    [](const CaseModel& m) {
                      EXPECT_EQ(m.School(), Shafii);
                      EXPECT_EQ(m.Count(bnt), 2);
                      EXPECT_EQ(m.Count(zoj), 1);
                      EXPECT_EQ(m.Count(ebnakhab), 0);
                    }},
        FixtureCase{"odd_pairs.TRK", Outcome::Complete, 0, {}, RichCase},
        FixtureCase{"foreign_bytes.TRK", Outcome::Complete, 0, {}, [](const CaseModel& m) {
                      // The bytes pass through Cp1256ToUtf8 as read; the length 4 keeps the
                      // embedded NUL in the string.
                      ASSERT_GE(m.RememberedNames().size(), 3u);
                      EXPECT_EQ(m.RememberedNames()[1],
                                "   بنت ابن ###" + Cp1256ToUtf8(std::string("\x81\0\xff\x1a", 4)));
                      EXPECT_EQ(m.RememberedNames()[2],
                                "   بنت ابن ###" + Cp1256ToUtf8("\x98\x90"));
                    }}));

}  // namespace
}  // namespace zalvar
