// The kindred case file: both layouts, byte-exact round trips, the hand-over from the
// main case reader, and damaged files refused with the case untouched.
#include "kindred/kindred_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "dialogs/dialog_set.h"
#include "files/codepage.h"
#include "files/text_file.h"

namespace zalvar {
namespace {

namespace fs = std::filesystem;
using Button = DescendantsTree::Button;

// Creates a unique directory under the system temp path from a mkdtemp pattern and throws if that
// fails. The destructor removes the whole tree, and operator/ builds file paths inside it, so each
// test writes only to its own files.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "zalvar-kindred-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place, so the pattern must be a mutable string whose
    // data() is passed; the filled-in name is then copied into path_.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload of remove_all reports failure through ec instead of throwing, so a
    // failed cleanup cannot throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Binary mode returns CR and LF bytes exactly as written, so the round-trip and line-ending tests
// can compare raw bytes.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Hanafi case, the default school. Relation 97 is entered next to relation 1, which excludes
// it (see the proximity tests), so a save has to keep the counts of excluded relations.
KindredCase HanafiCase() {
  KindredCase k;
  k.SetEstate("12000");
  k.SetWives(2);
  k.SetCount1(1, 2);
  k.SetCount1(97, 1);  // excluded, kept
  k.SetName(3, "Ahmad");
  // The name holds a quote and a comma, and it must survive a save and a read unchanged. The
  // Windows-1256 test looks for it verbatim, followed by CRLF.
  k.SetName(1, "O'Neil, Mary");
  return k;
}

// Switches to Shafii with a female deceased and a husband, grows the descendants tree from the
// first three roots, and fills the intermediary, sibling and grandchild tables. The written file
// therefore carries a tree block and table blocks.
KindredCase SubstitutionCase() {
  KindredCase k;
  k.SetSchool(Shafii);
  k.SetMale(false);
  k.SetHusband(true);
  k.SetQuestion(0, true);
  // t is a reference, so each later Roots() call sees the tree as it stands after the earlier
  // TreeAdd calls.
  const auto& t = k.Tree();
  const int d = k.TreeAdd(Button::DaughterBelow, t.Roots()[0]);
  k.TreeAdd(Button::SonBelow, d);
  k.TreeAdd(Button::SonBelow, t.Roots()[1]);
  k.TreeAdd(Button::DaughterSameLevel, t.Roots()[2]);
  k.SetIntermediaries(1, 2, 2);
  k.SetIntermediaryChildren(k.Tables().akChild[0].id, 1, 2);
  k.SetIntermediaryChildren(k.Tables().akChild[1].id, 0, 1);
  k.SetDeadSiblings(2, 1);
  k.SetSiblingChildren(k.Tables().EBL2[0].id, 1);
  k.SetGrandchildren(k.Tables().EBL3[0].id, 1, 2);
  // Walks relations in grid order and gives a count of 3 to the first one whose No2 is above 200
  // and whose count is not derived. The break ensures only one such relation is set.
  for (int id : k.Relations().NzlGridOrder())
    if (!k.IsDerivedCount2(id) && k.Relations().Nzl(id)->No2 > 200) {
      k.SetCount2(id, 3);
      break;
    }
  return k;
}

TEST(KindredFile, HanafiLayout) {
  KindredCase k;
  k.SetWives(2);
  k.SetCount1(1, 2);
  // KindredCaseLines builds the file's lines without writing them. The value 5000 appears although
  // no estate was set. The four trailing empty lines are name lines, one for each of the four
  // result rows (two wives and two persons), all left unnamed.
  const auto lines = KindredCaseLines(k);
  const std::vector<std::string> expected = {std::string(kCaseFileHeader),
                                             "RHM",
                                             "5000",
                                             "0",
                                             "1",
                                             "0",
                                             "2",
                                             "0",
                                             "1",
                                             "1",
                                             "2",
                                             "",
                                             "",
                                             "",
                                             ""};
  EXPECT_EQ(lines, expected);
}

TEST(KindredFile, SubstitutionLayoutHoldsTreeAndTables) {
  const KindredCase k = SubstitutionCase();
  const auto lines = KindredCaseLines(k);
  ASSERT_GT(lines.size(), 20u);
  // The damaged-file test replaces indexes 3, 4 and 6 as school, sex and spouses, so these lines
  // hold those header fields for the Shafii case.
  EXPECT_EQ(lines[3], "2");
  EXPECT_EQ(lines[4], "0");
  EXPECT_EQ(lines[5], "1");
  EXPECT_EQ(lines[6], "1");
  EXPECT_EQ(lines[7], "1");
  // Each node line in the tree block starts with one tab per depth level, then a number, a dash
  // and a word. The daughter added under the first root sits one tab in, and her son two tabs in.
  EXPECT_EQ(lines[8], kKindredTreeMark);
  EXPECT_EQ(lines[9], "0-بنت");
  EXPECT_EQ(lines[10], "\t4-بنت");
  EXPECT_EQ(lines[11], "\t\t5-ابن");
  // The same mark opens the tree block at index 8, so the search starts at index 9 to reach the
  // second mark, which opens the tables.
  const auto mark = std::find(lines.begin() + 9, lines.end(), std::string(kKindredTreeMark));
  ASSERT_NE(mark, lines.end());
  // The line after the mark is a row count. With 37, the rows fill mark+2 to mark+38, mark+39
  // holds the next table's count (2), and mark+40 is that table's first row, whose name is quoted.
  EXPECT_EQ(*(mark + 1), "37");
  EXPECT_EQ(*(mark + 2), "1,0,109,0,111,113,115,0,2,0,0,0,0");
  EXPECT_EQ(*(mark + 39), "2");
  EXPECT_EQ(*(mark + 40), "1,'عمة شقيقة',1,2,1,2,1");
}

// Each sample case is saved, reopened into a fresh case and saved again. Any field the reader
// drops or reformats therefore shows up as a byte difference, and the tables, tree and result grid
// are also compared directly. Both calls return the file name without its extension.
TEST(KindredFile, OpenThenSaveIsByteIdentical) {
  TempDir dir;
  for (const KindredCase& original : {HanafiCase(), SubstitutionCase()}) {
    const fs::path a = dir / "a.TRK", b = dir / "b.TRK";
    EXPECT_EQ(MySave1(original, a), "a");
    KindredCase reopened;
    EXPECT_EQ(MyOpen1(reopened, a), "a");
    MySave1(reopened, b);
    EXPECT_EQ(ReadAll(a), ReadAll(b));
    EXPECT_EQ(reopened.Tables(), original.Tables());
    EXPECT_EQ(reopened.Tree(), original.Tree());
    EXPECT_EQ(reopened.RhmRes(), original.RhmRes());
  }
}

TEST(KindredFile, WrittenInWindows1256WithCrLf) {
  TempDir dir;
  const fs::path file = dir / "c.TRK";
  MySave1(HanafiCase(), file);
  const std::string bytes = ReadAll(file);
  const std::string header = Utf8ToCp1256(kCaseFileHeader);
  // The seven bytes after the encoded header are its CRLF (2), RHM (3) and another CRLF (2), so
  // these must match exactly.
  EXPECT_EQ(bytes.substr(0, header.size() + 7), header + "\r\nRHM\r\n");
  // The first LF past that point must sit one byte after the first CR, which holds only if line
  // ends are CRLF and not bare LF.
  EXPECT_EQ(bytes.find('\n', header.size() + 7) - 1, bytes.find('\r', header.size() + 7));
  EXPECT_NE(bytes.find("O'Neil, Mary\r\n"), std::string::npos);
}

// The target case starts as Maliki with sibling data entered. Loading a Hanafi file must switch
// the school back and empty the tables, while the estate, names, counts and exclusion flag all
// return.
TEST(KindredFile, LoadingSwitchesSchoolAndKeepsNames) {
  TempDir dir;
  const fs::path file = dir / "h.TRK";
  MySave1(HanafiCase(), file);
  KindredCase k;
  k.SetSchool(Maliki);
  k.SetDeadSiblings(3, 2);
  MyOpen1(k, file);
  EXPECT_EQ(k.School(), Hanafi);
  EXPECT_EQ(k.Tables(), KindredInputTables::Empty());
  EXPECT_EQ(k.EstateText(), "12000");
  ASSERT_EQ(k.RhmRes().size(), 5u);
  EXPECT_EQ(k.RhmRes()[1][rhm_row::kName], "O'Neil, Mary");
  EXPECT_EQ(k.RhmRes()[3][rhm_row::kName], "Ahmad");
  EXPECT_EQ(k.Count1(97), 1);
  EXPECT_TRUE(k.IsExcluded(97));
  // Row 3 is one of the two relation-1 persons. Two wives take 1/8 each, and the remaining 6/8
  // splits evenly as 3/8 each.
  EXPECT_EQ(k.RhmRes()[3][rhm_row::kFraction], "3/8");
}

// Every way a file can be damaged is refused and leaves the case as it was.
TEST(KindredFile, DamagedFilesAreRefusedAndTheCaseStays) {
  const auto good = KindredCaseLines(SubstitutionCase());
  const auto goodHanafi = KindredCaseLines(HanafiCase());
  // A file may end before its name lines: they follow the result columns.
  const size_t namesAt = good.size() - (SubstitutionCase().RhmRes().size() - 1);
  std::vector<std::pair<std::string, std::vector<std::string>>> broken;
  // Every prefix from 2 lines up to just before the name lines is a broken file. Longer prefixes
  // are valid files, since a file may end before its names.
  for (size_t n = 2; n < namesAt; ++n)
    broken.push_back({"cut at " + std::to_string(n), {good.begin(), good.begin() + n}});
  for (size_t n = 2; n < 11; ++n)
    broken.push_back(
        {"hanafi cut at " + std::to_string(n), {goodHanafi.begin(), goodHanafi.begin() + n}});
  // The lines are taken by value, so each variant is an independent copy of the good file.
  const auto with = [](std::vector<std::string> lines, size_t at, std::string value) {
    lines[at] = std::move(value);
    return lines;
  };
  broken.push_back({"school", with(good, 3, "7")});
  broken.push_back({"sex", with(good, 4, "x")});
  broken.push_back({"spouses", with(good, 6, "five")});
  broken.push_back({"tree word", with(good, 10, "\t4-أخ")});
  broken.push_back({"tree too deep", with(good, 11, "\t\t\t5-ابن")});
  const auto mark =
      std::find(good.begin() + 9, good.end(), std::string(kKindredTreeMark)) - good.begin();
  // The count 36 no longer matches the 37 rows that follow. The next two variants drop one field
  // from a row and change relation 109 to 108.
  broken.push_back({"akMain count", with(good, mark + 1, "36")});
  broken.push_back({"akMain row", with(good, mark + 2, "1,0,109,0,111,113,115,0,2,0,0,0")});
  broken.push_back({"akMain relations", with(good, mark + 2, "1,0,108,0,111,113,115,0,2,0,0,0,0")});
  broken.push_back({"akChild quote", with(good, mark + 40, "1,'عمة شقيقة,1,2,1,2,1")});
  broken.push_back({"akChild number", with(good, mark + 40, "1,'عمة شقيقة',1,2,x,2,1")});
  broken.push_back({"akChild kind", with(good, mark + 40, "1,'عمة شقيقة',1,1,1,2,1")});
  broken.push_back({"akChild count", with(good, mark + 40, "1,'عمة شقيقة',1,2,201,2,1")});
  broken.push_back({"counts disagree", with(good, mark + 2, "1,0,109,0,111,113,115,0,3,0,0,0,0")});
  broken.push_back({"hanafi relation", with(goodHanafi, 9, "337")});
  broken.push_back({"hanafi count", with(goodHanafi, 10, "2x")});
  broken.push_back({"hanafi pairs", with(goodHanafi, 8, "9")});
  broken.push_back({"header", with(goodHanafi, 0, "something else")});

  // Each variant is parsed and loaded into an already filled case. Whether parsing or Load throws,
  // the case's lines and grid must equal their snapshot, so a failure never leaves part of a file
  // loaded.
  for (const auto& [what, lines] : broken) {
    KindredCase k = HanafiCase();
    const auto before = KindredCaseLines(k);
    const auto grid = k.RhmRes();
    EXPECT_THROW(k.Load(ParseKindredCase(lines, true)), KindredFileError) << what;
    EXPECT_EQ(KindredCaseLines(k), before) << what;
    EXPECT_EQ(k.RhmRes(), grid) << what;
  }
}

TEST(KindredFile, MessageNamesTheLine) {
  auto lines = KindredCaseLines(HanafiCase());
  lines[10] = "many";
  try {
    ParseKindredCase(lines, false);
    FAIL();
  } catch (const KindredFileError& e) {
    EXPECT_NE(std::string(e.what()).find("line 11"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("'many'"), std::string::npos) << e.what();
  }
}

// A file cut to 9 lines still counts as a kindred file. OpenTerka then shows one message naming
// it, never opens the window and leaves the case as it was. The good file then opens the window
// once, passes the caption k and loads the counts, with no further message.
TEST(KindredFile, MainCaseReaderHandsKindredFilesOver) {
  TempDir dir;
  const fs::path good = dir / "k.TRK", bad = dir / "bad.TRK";
  MySave1(HanafiCase(), good);
  auto lines = KindredCaseLines(HanafiCase());
  lines.resize(9);
  WriteCp1256Lines(bad, lines);

  CaseModel model;
  DialogSet dialogs(model);
  KindredCase k;
  KindredFileReader reader(k);
  int opened = 0;
  std::string caption;
  reader.openWindow = [&] { ++opened; };
  reader.loaded = [&](const std::string& c) { caption = c; };
  std::vector<std::string> shown;
  const auto show = [&](const std::string& s) { shown.push_back(s); };

  auto result = OpenTerka(bad.string(), model, dialogs, reader, show);
  EXPECT_EQ(result.outcome, OpenTerkaResult::Outcome::Kindred);
  EXPECT_FALSE(reader.lastLoaded);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("bad.TRK"), std::string::npos);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(k.Count1(1), 0);

  result = OpenTerka(good.string(), model, dialogs, reader, show);
  EXPECT_EQ(result.outcome, OpenTerkaResult::Outcome::Kindred);
  EXPECT_TRUE(reader.lastLoaded);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(caption, "k");
  EXPECT_EQ(k.Count1(1), 2);
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace zalvar
