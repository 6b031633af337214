// zalvar-calc with case files (--open, --save) and the detail-dialog options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>

#include "calc_runner.h"

namespace zalvar::testing {
namespace {

namespace fs = std::filesystem;

// A temporary folder under GoogleTest's TempDir, removed with everything in it when the test ends;
// operator/ returns a child path as a string so it can go straight into an argument vector.
class Folder {
 public:
  Folder() {
    std::string pattern = ::testing::TempDir() + "zalvar-cli-XXXXXX";
    // mkdtemp replaces the XXXXXX in place; if it fails the test is marked failed, but path_ still
    // takes the unchanged pattern.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp";
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Binary mode writes the bytes as given, so CRLF line ends in case files are kept.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The JSON output without the "withdrawn" list, which names what the line asked for.
std::string Result(const std::string& json) {
  // The pattern removes the leading comma together with the bracketed list, so the JSON left
  // behind stays well formed; [^\]]* stops at the first closing bracket.
  return std::regex_replace(json, std::regex(",\"withdrawn\":\\[[^\\]]*\\]"), "");
}

// Cuts from "counts":{ up to the first '}', leaving the brace out, so a fragment ending in a comma
// only matches a key followed by another, and "\"ebn\":1," cannot match "\"ebn\":10". Empty when
// the output has no counts object.
std::string Counts(const std::string& json) {
  const size_t start = json.find("\"counts\":{");
  return start == std::string::npos ? std::string()
                                    : json.substr(start, json.find('}', start) - start);
}

// A case to save and reopen; its args follow --json and --save.
struct Entered {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const Entered& e, std::ostream* os) {
  *os << e.name;
}

class SaveAndOpen : public ::testing::TestWithParam<Entered> {};

// Runs the case once, saving to case, to which the program adds .TRK; then opens case.TRK and
// saves it again as again.TRK. Both runs must compute the same result and both files must be
// byte-identical.
TEST_P(SaveAndOpen, OpenedCaseComputesAlikeAndSavesByteIdentical) {
  Folder dir;
  std::vector<std::string> args{"--json", "--save", dir / "case"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const CalcRun saved = RunCalc(args);
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  const CalcRun opened = RunCalc({"--json", "--open", dir / "case.TRK", "--save", dir / "again"});
  ASSERT_EQ(opened.exitCode, 0) << opened.err;
  EXPECT_EQ(opened.err, "");
  // The withdrawn list is removed first because it names what each command line asked for, and the
  // two command lines differ.
  EXPECT_EQ(Result(opened.out), Result(saved.out));
  EXPECT_EQ(ReadAll(dir / "again.TRK"), ReadAll(dir / "case.TRK"));
}

// The cases cover plain counts, school, sex and estate, every detail dialog, the nephew and uncle
// rows, --levels and a grandfather given by count, so each kind of input has to survive a save and
// a reopen.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAndOpen,
    ::testing::Values(
        Entered{"PlainCounts", {"wife=1", "son=1", "daughter=2", "mother=1"}},
        Entered{"SchoolSexEstate",
                {"--madhhab", "shafii", "--sex", "female", "--estate", "9,000", "husband=1",
                 "sister=2", "grandmother=1"}},
        Entered{"DialogsEverywhere",
                {"--madhhab", "hanbali", "--descendants", "F=2:2,F=4:1", "--jd-level", "2",
                 "--grandmothers", "1.1,2.3", "wife=2"}},
        Entered{"NephewsAndSiblingsBox",
                {"--nephew-row", "5", "--nephew-count", "3", "mother=1", "maternal-sibling=1",
                 "--siblings-two-plus"}},
        Entered{"UncleAndEmancipator", {"--uncle-row", "20", "--uncle-count", "2", "motek=1"}},
        Entered{"LevelsWithoutTheDialogOption", {"--levels", "2,3,1,2,3", "son=1", "daughter=1"}},
        Entered{"GrandfatherByCount",
                {"--madhhab", "maliki", "--sex", "female", "zoj=1", "om=1", "jd=1", "akhab=2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A grandfather given by his count is the window's grandfather: the nearest one,
// chosen in his dialog, with the same labels and fractions as --jd-level 1.
TEST(CaseFileOptions, GrandfatherCountIsTheNearestGrandfather) {
  // The text from "table": up to the "residuaries" key; empty when "table": is absent.
  auto table = [](const std::string& json) {
    const size_t start = json.find("\"table\":");
    return start == std::string::npos ? std::string()
                                      : json.substr(start, json.find("\"residuaries\"") - start);
  };
  // Three cases, each run once with jd=1 and once with --jd-level 1: a Maliki one with paternal
  // brothers, a Shafii one with a full brother, and one with no siblings.
  for (const auto& rest : std::vector<std::vector<std::string>>{
           {"--madhhab", "maliki", "--sex", "female", "zoj=1", "om=1", "akhab=2"},
           {"--madhhab", "shafii", "shg=1", "akhab=2"},
           {"bnt=1", "om=1"}}) {
    std::vector<std::string> byCount{"--json", "jd=1"}, byLevel{"--json", "--jd-level", "1"};
    byCount.insert(byCount.end(), rest.begin(), rest.end());
    byLevel.insert(byLevel.end(), rest.begin(), rest.end());
    const CalcRun a = RunCalc(byCount), b = RunCalc(byLevel);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // A non-empty table ensures the equality below is not met merely by two missing tables.
    EXPECT_NE(table(a.out), "");
    EXPECT_EQ(table(a.out), table(b.out)) << rest.back();
    EXPECT_EQ(Result(a.out), Result(b.out)) << rest.back();
  }
}

// The file holds a female deceased with husband and father, saved without --madhhab. Options after
// --open apply on top of it: the school becomes 2 and mother=1 joins the saved husband and father.
// Options before --open are replaced by the file: the school stays 0, the mother stays 0 and the
// saved female sex is kept.
TEST(CaseFileOptions, OptionsAfterOpenChangeTheCaseThoseBeforeAreDropped) {
  Folder dir;
  ASSERT_EQ(RunCalc({"--save", dir / "c", "--sex", "female", "husband=1", "father=1"}).exitCode, 0);
  const std::string file = dir / "c.TRK";

  const CalcRun after = RunCalc({"--json", "--open", file, "--madhhab", "shafii", "mother=1"});
  ASSERT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(NumberField(after.out, "madhhab"), "2");
  EXPECT_NE(Counts(after.out).find("\"zoj\":1,\"zojat\":0,\"ab\":1,\"om\":1"), std::string::npos);

  const CalcRun before = RunCalc({"--json", "--madhhab", "shafii", "mother=1", "--open", file});
  ASSERT_EQ(before.exitCode, 0) << before.err;
  EXPECT_EQ(NumberField(before.out, "madhhab"), "0");
  EXPECT_NE(Counts(before.out).find("\"ab\":1,\"om\":0"), std::string::npos);
  EXPECT_NE(before.out.find("\"sex\":\"female\""), std::string::npos);
}

// One dialog-option case: counts is matched inside the output's counts object, and each fragment
// anywhere in the whole output.
struct DialogCase {
  const char* name;
  std::vector<std::string> args;
  std::string counts;                  // a part of the "counts" object
  std::vector<std::string> fragments;  // further texts of the output
};

void PrintTo(const DialogCase& c, std::ostream* os) {
  *os << c.name;
}

class DialogOptions : public ::testing::TestWithParam<DialogCase> {};

// Only the counts part and the fragments are checked, not the fractions.
TEST_P(DialogOptions, GoThroughTheDialogs) {
  const auto& c = GetParam();
  std::vector<std::string> args{"--json"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const CalcRun run = RunCalc(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(Counts(run.out).find(c.counts), std::string::npos) << Counts(run.out);
  for (const auto& f : c.fragments) EXPECT_NE(run.out.find(f), std::string::npos) << f;
}

// Fragments hold exact padded labels, so their spaces count, and each counts string ends in a
// comma to pin the whole value; the --lang en case checks that English labels come out for dialog
// heirs too.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogOptions,
    ::testing::Values(
        DialogCase{"SonsSonAndDaughters",
                   {"--descendants", "M=2:1,F=1:2"},
                   "\"ebn\":1,\"bnt\":2,",
                   {"\"   ابن ابن \""}},
        // Two daughters exclude the lower female lines.
        DialogCase{"LowerFemaleRowWithdrawn",
                   {"--descendants", "F=1:2,F=3:1"},
                   "\"ebn\":0,\"bnt\":2,\"ebnebn\":0,\"bntebn\":0,",
                   {}},
        DialogCase{"Grandfather", {"--jd-level", "3"}, "\"jd\":1,", {"أب أب أب / أب "}},
        // The mother's mother excludes her own mother.
        DialogCase{"NearerGrandmotherWins",
                   {"--grandmothers", "1.1,2.1"},
                   "\"jda\":1,",
                   {"\"withdrawn\":[]"}},
        DialogCase{"FullNephewsSons",
                   {"--nephew-row", "3", "--nephew-count", "2"},
                   "\"ebnshg\":2,\"ebnakhab\":0,",
                   {"ابن ابن شقيق "}},
        DialogCase{"FathersPaternalCousins",
                   {"--uncle-row", "12", "--uncle-count", "4"},
                   "\"amshg\":0,\"amab\":0,\"ebnamshg\":0,\"ebnamab\":4,",
                   {"ابن عم أب لأب "}},
        DialogCase{"GrandfatherBesideTheFather",
                   {"father=1", "--jd-level", "1"},
                   "\"ab\":1,\"om\":0,\"jd\":0,",
                   {"\"withdrawn\":[\"jd\"]"}},
        DialogCase{"EnglishThroughTheWordPairs",
                   {"--lang", "en", "--descendants", "M=1:1,F=1:1", "wife=1"},
                   "\"ebn\":1,\"bnt\":1,",
                   {"\"   son \"", "\"   daughter \"", "\"   Wife\"", "Hanafy Doctring"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each entry pairs a refused command line with a piece of its message; several entries combine a
// direct count, or --levels, with a dialog option and expect the same "do not give their counts"
// message.
TEST(CaseFileOptions, BadOptionsAreRefused) {
  const std::pair<std::vector<std::string>, std::string> kBad[] = {
      {{"--descendants", "M=1:1,M=2:1"}, "one male row"},
      {{"--descendants", "F=1:1,F=2:1,F=3:1,F=4:1"}, "three female rows"},
      {{"--descendants", "F=1:1,F=1:2"}, "twice"},
      {{"--descendants", "F=7:1"}, "outside 1..6"},
      {{"--descendants", "X=1:1"}, "M=ROW:COUNT"},
      {{"--descendants", "M=1"}, "M=ROW:COUNT"},
      {{"--grandmothers", "1.3"}, "outside 1..2"},
      {{"--grandmothers", "6.1"}, "outside 1..5"},
      {{"--grandmothers", "11"}, "LEVEL.POSITION"},
      {{"--jd-level", "6"}, "outside 1..5"},
      {{"--nephew-count", "2"}, "needs --nephew-row"},
      {{"--uncle-row", "33"}, "outside 1..32"},
      {{"son=1", "--descendants", "M=1:1"}, "do not give their counts"},
      {{"--levels", "1,2,1,2,3", "--descendants", "M=1:1"}, "do not give their counts"},
      {{"grandfather=1", "--jd-level", "1"}, "do not give their counts"},
      {{"grandmother=1", "--grandmothers", "1.1"}, "do not give their counts"},
      {{"nephew=1", "--nephew-row", "1"}, "do not give their counts"},
      {{"uncle=1", "--uncle-row", "1"}, "do not give their counts"},
      {{"--open"}, "needs a value"},
      {{"--save", ""}, "needs a file name"},
  };
  // Each must exit 2 with nothing on stdout; args[0] labels a failure, since the same message is
  // expected for several entries.
  for (const auto& [args, message] : kBad) {
    const CalcRun run = RunCalc(args);
    EXPECT_EQ(run.exitCode, 2) << args[0];
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// A missing file, a text file that is not a case, and a real saved case whose second line is
// changed to RHM must each be refused with exit 2.
TEST(CaseFileOptions, FilesThatAreNotMainCasesAreErrors) {
  Folder dir;
  WriteFile(dir / "plain.TRK", "not a case\r\n");
  ASSERT_EQ(RunCalc({"--save", dir / "main", "son=1"}).exitCode, 0);
  std::string bytes = ReadAll(dir / "main.TRK");
  // second is the first byte after the first CRLF; the replace swaps that line's text, up to the
  // next CRLF, for RHM and leaves the line ends in place.
  const size_t second = bytes.find("\r\n") + 2;
  bytes.replace(second, bytes.find("\r\n", second) - second, "RHM");
  WriteFile(dir / "kindred.TRK", bytes);

  // The missing file is given without its extension, yet the message names missing.TRK, so --open
  // adds .TRK as --save does.
  const std::pair<std::string, std::string> kFiles[] = {
      {dir / "missing", "missing.TRK"},
      {dir / "plain.TRK", "هذا ليس هذا ملف تركات لبرنامج زلفار(تالفيك)ـ"},
      {dir / "kindred.TRK", "kindred.TRK"},
  };
  for (const auto& [file, message] : kFiles) {
    const CalcRun run = RunCalc({"--open", file});
    EXPECT_EQ(run.exitCode, 2) << file;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

// A saved case with wife=1 and son=2 first has one line damaged, then a copy is cut short, to show
// that reading keeps whatever it could read.
TEST(CaseFileOptions, DamagedLinesAreWarnedAboutAndTheRestIsComputed) {
  Folder dir;
  ASSERT_EQ(RunCalc({"--save", dir / "c", "wife=1", "son=2"}).exitCode, 0);
  std::string bytes = ReadAll(dir / "c.TRK");
  // Line 61 holds the wives' count.
  size_t at = 0;
  for (int line = 1; line < 61; ++line) at = bytes.find("\r\n", at) + 2;
  // Only the first character of the line is overwritten with x; the warning quotes that text, the
  // wives' count comes out as 0, and the sons' 2 is still read.
  bytes.replace(at, 1, "x");
  WriteFile(dir / "c.TRK", bytes);
  const CalcRun run = RunCalc({"--json", "--open", dir / "c.TRK"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("error in :"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" - x - 6"), std::string::npos) << run.err;
  EXPECT_NE(Counts(run.out).find("\"ebn\":2,"), std::string::npos);
  EXPECT_NE(Counts(run.out).find("\"zojat\":0,"), std::string::npos);

  WriteFile(dir / "short.TRK", bytes.substr(0, at));
  const CalcRun shortRun = RunCalc({"--json", "--open", dir / "short.TRK"});
  ASSERT_EQ(shortRun.exitCode, 0) << shortRun.err;
  EXPECT_NE(shortRun.err.find("reading stopped at line 61"), std::string::npos) << shortRun.err;
  EXPECT_NE(Counts(shortRun.out).find("\"ebn\":2,"), std::string::npos);
}

// Five batch lines reuse the single-run options: a dialog line, the same case given by counts, a
// line that saves b.TRK, a line that opens it, and a line with --jd-level 9 that must come back as
// an error numbered 5.
TEST(CaseFileOptions, BatchLinesUseTheSameOptions) {
  Folder dir;
  const std::string lines =
      "--descendants M=1:1,F=1:2 wife=1\n"
      "son=1 daughter=2 wife=1\n"
      "--save " +
      dir / "b" +
      " --jd-level 2 mother=1\n"
      "--open " +
      dir / "b.TRK" +
      "\n"
      "--jd-level 9\n";
  const CalcRun batch = RunCalc({"--batch"}, lines);
  ASSERT_EQ(batch.exitCode, 0) << batch.err;
  const auto out = Lines(batch.out);
  ASSERT_EQ(out.size(), 5u);
  const CalcRun single = RunCalc({"--json", "--descendants", "M=1:1,F=1:2", "wife=1"});
  EXPECT_EQ(out[0] + "\n", single.out);
  EXPECT_EQ(Counts(out[1]), Counts(out[0]));
  EXPECT_EQ(Result(out[3]), Result(out[2]));
  EXPECT_NE(out[4].find("\"line\":5,\"error\""), std::string::npos);
}

}  // namespace
}  // namespace zalvar::testing
