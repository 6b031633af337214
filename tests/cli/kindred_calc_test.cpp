// zalvar-calc with kindred cases: entering counts, the JSON object, the other output
// forms, kindred case files through --open and --save, and bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "calc_runner.h"

namespace zalvar {
namespace {

namespace fs = std::filesystem;
using testing::RunCalc;

// Each test gets its own temporary home directory, passed with --home to every run, so saved files
// and the Data folder stay inside it.
class KindredCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zalvar-kcalc-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the buffer itself and creates the directory, which is why
    // the path is read back from pattern afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing in TearDown.
    std::error_code ec;
    fs::remove_all(home_, ec);
  }
  testing::CalcRun Calc(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home_.string()});
    return RunCalc(args);
  }
  std::string File(const std::string& name) const { return (home_ / name).string(); }
  fs::path home_;
};

// Husband 3/6, the daughter's son 2/6, the daughter's daughter 1/6: with estate 6000 and one
// decimal that gives 3000.0, 2000.0 and 1000.0, at 50.0, 33.3 and 16.7 percent. rfind at position
// 0 checks only the prefix, since the notes text runs on past it.
TEST_F(KindredCalc, JsonObjectOfAProximityCase) {
  const auto run = Calc({"--kindred", "--sex", "female", "--husband", "ابن بنت=1", "dat dat=1",
                         "--estate", "6000", "--decimals", "1", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string& j = run.out;
  EXPECT_EQ(
      j.rfind("{\"kind\":\"kindred\",\"method\":\"proximity\",\"madhhab\":0,\"sex\":\"female\","
              "\"estate\":\"6000\",\"class\":1,\"spouse\":{\"count\":1,\"remainder\":\"1/2\"},"
              "\"persons\":[{\"serial\":1,\"label\":\"0-زوج\",\"relation\":0,\"count\":1,"
              "\"fraction\":\"3/6\",\"percent\":\"50.0\",\"amount\":\"3000.0\",\"name\":\"\"},"
              "{\"serial\":2,\"label\":\"1-ابن بنت\",\"relation\":1,\"count\":1,"
              "\"fraction\":\"2/6\",\"percent\":\"33.3\",\"amount\":\"2000.0\",\"name\":\"\"},"
              "{\"serial\":3,\"label\":\"2-بنت بنت\",\"relation\":2,\"count\":1,"
              "\"fraction\":\"1/6\",\"percent\":\"16.7\",\"amount\":\"1000.0\",\"name\":\"\"}],"
              "\"base\":6,\"excluded\":[],\"errors\":[],\"questions\":[],\"lines\":[],\"notes\":\"",
              0),
      0u)
      << j;
  // The object ends with the notes' closing line, its quote, the closing brace and a newline.
  EXPECT_NE(j.find("نهاية التركة **********\"}\n"), std::string::npos);
}

TEST_F(KindredCalc, ExcludedRelationsAreListed) {
  const auto run = Calc({"--kindred", "97=1", "101=1", "150=2", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"class\":4,"), std::string::npos);
  // Of the three relations entered, only 150 is listed as excluded, and the case falls in class 4
  // on base 3.
  EXPECT_NE(run.out.find("\"base\":3,\"excluded\":[150],"), std::string::npos) << run.out;
}

TEST_F(KindredCalc, TextTableCsvAndClipboard) {
  auto run = Calc({"--kindred", "--lang", "en", "1=1", "2=1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Group: 1"), std::string::npos);
  // The text output labels each relation with its number and English name, and gives its share as
  // a fraction.
  EXPECT_NE(run.out.find("1   | 1-son dat | 2/3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Base: 3"), std::string::npos);
  run = Calc({"--kindred", "--lang", "en", "1=1", "2=1", "--csv"});
  // CSV and clipboard text both end lines with CRLF; the clipboard form separates cells with tabs.
  EXPECT_EQ(run.out.rfind("Relation,1-son dat,2-dat dat\r\nCount,1,1\r\n", 0), 0u) << run.out;
  run = Calc({"--kindred", "--lang", "en", "1=1", "2=1", "--clipboard-text"});
  EXPECT_EQ(run.out.rfind("Zalvar GRD\t\t\r\nRelation\t1-son dat\t2-dat dat\r\n", 0), 0u)
      << run.out;
}

TEST_F(KindredCalc, SaveThenOpenAndSaveAgainIsIdentical) {
  auto run = Calc({"--kindred", "--wives", "2", "1=2", "--save", File("a.TRK")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  run = Calc({"--open", File("a.TRK"), "--json", "--save", File("b.TRK")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The two wives' count and the 3/4 left after their share show in the spouse member.
  EXPECT_NE(run.out.find("\"spouse\":{\"count\":2,\"remainder\":\"3/4\"}"), std::string::npos);
  // Saving, opening and saving again must give byte-identical files.
  EXPECT_EQ(testing::ReadAll(File("a.TRK")), testing::ReadAll(File("b.TRK")));
  // Saving also creates Data/sqlite under the given home.
  EXPECT_TRUE(fs::exists(home_ / "Data" / "sqlite"));
}

TEST_F(KindredCalc, DamagedFileIsRefusedWithOneLine) {
  auto run = Calc({"--kindred", "1=1", "--save", File("c.TRK")});
  ASSERT_EQ(run.exitCode, 0);
  std::string bytes = testing::ReadAll(File("c.TRK"));
  // Of the found marker only the first five bytes, up to the second CRLF, are kept. The count line
  // after it and everything beyond are cut off.
  bytes.resize(bytes.find("\r\n1\r\n1\r\n") + 5);  // the count line of the pair is gone
  std::ofstream(File("d.TRK"), std::ios::binary) << bytes;
  run = Calc({"--open", File("d.TRK"), "--json"});
  // A damaged file exits with 2, writes nothing to stdout and gives one error line naming the
  // file: the only newline is the last character.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("d.TRK"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST_F(KindredCalc, SubstitutionSchoolsComputeAndKeepTheirFile) {
  auto run = Calc({"--kindred", "--madhhab", "shafii", "23=1", "--json", "--save", File("s.TRK")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // shafii runs by substitution as madhhab 2, and the chk7 question is listed as neither shown nor
  // checked.
  EXPECT_NE(run.out.find("\"method\":\"substitution\",\"madhhab\":2"), std::string::npos);
  EXPECT_NE(run.out.find("{\"box\":\"chk7\",\"shown\":false,\"checked\":false}]"),
            std::string::npos);
  // The mother's father stands in the mother's place and takes the whole estate.
  EXPECT_NE(run.out.find("\"lines\":[{\"tanzil\":5,\"heir\":\"أم\",\"dead\":1,\"living\":1,"
                         "\"share\":\"1/1\"}]"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\"fraction\":\"1/1\""), std::string::npos) << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;
  // The reopened case is saved without --json, so here only the file round trip is checked.
  run = Calc({"--open", File("s.TRK"), "--save", File("t.TRK")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(testing::ReadAll(File("s.TRK")), testing::ReadAll(File("t.TRK")));
}

// The mother's father's father and mother divide the mother's line 2:1, or 5:1 when the
// question asked for them is ticked; a box the case does not ask changes nothing.
TEST_F(KindredCalc, AskTicksTheQuestionBoxesOfTheRun) {
  const struct {
    std::string ask;
    std::string father, mother;
  } rows[] = {{"", "2/3", "1/3"},
              {"chk1", "5/6", "1/6"},
              {"chk7", "2/3", "1/3"},
              {"chk1,chk5", "5/6", "1/6"}};
  // Defaults give the father 2/3 and the mother 1/3. chk1 gives 5/6 and 1/6 whether or not chk5 is
  // ticked with it; chk7 changes nothing.
  for (const auto& r : rows) {
    std::vector<std::string> args = {"--kindred", "--madhhab", "maliki", "26=1", "27=1", "--json"};
    if (!r.ask.empty()) args.insert(args.end(), {"--ask", r.ask});
    const auto run = Calc(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto at = run.out.find("\"label\":\"26-");
    ASSERT_NE(at, std::string::npos) << run.out;
    // The first fraction after a person's label is that person's, since a person object lists
    // label before fraction.
    EXPECT_NE(run.out.find("\"fraction\":\"" + r.father + "\"", at), std::string::npos) << r.ask;
    const auto atMother = run.out.find("\"label\":\"27-");
    ASSERT_NE(atMother, std::string::npos);
    EXPECT_NE(run.out.find("\"fraction\":\"" + r.mother + "\"", atMother), std::string::npos)
        << r.ask;
    // chk1 is shown for this case whether ticked or not.
    EXPECT_NE(run.out.find("{\"box\":\"chk1\",\"shown\":true"), std::string::npos) << run.out;
  }
  // An unknown box number, a word that names no box and an empty item between commas all exit with
  // 2.
  for (const std::string bad : {"chk8", "x", "chk1,,chk2"}) {
    const auto run = Calc({"--kindred", "--madhhab", "maliki", "26=1", "--ask", bad});
    EXPECT_EQ(run.exitCode, 2) << bad;
  }
  // A ticked box on a case run without --madhhab is refused too.
  EXPECT_EQ(Calc({"--kindred", "--ask", "chk1", "1=1"}).exitCode, 2);
}

TEST_F(KindredCalc, BadInputExitsWithTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--kindred", "1=201"},
      {"--kindred", "337=1"},
      {"--kindred", "nobody=1"},
      {"--kindred", "1=x"},
      {"--kindred", "--sex", "female", "--wives", "1", "1=1"},
      {"--kindred", "--husband", "1=1"},
      {"--kindred", "--madhhab", "maliki", "1=1"},    // from the descendants tree
      {"--kindred", "--madhhab", "maliki", "109=1"},  // from an intermediary group
      {"--kindred", "--levels", "1,2,1,2,3"},
  };
  // Every bad case exits with 2, prints nothing to stdout and explains itself on stderr. The last
  // argument labels the failure.
  for (const auto& args : bad) {
    const auto run = Calc(args);
    EXPECT_EQ(run.exitCode, 2) << args.back();
    EXPECT_TRUE(run.out.empty()) << args.back();
    EXPECT_FALSE(run.err.empty()) << args.back();
  }
  // For this case only the message is checked: stderr must mention a case file.
  const auto derived = Calc({"--kindred", "--madhhab", "hanbali", "77=1"});
  EXPECT_NE(derived.err.find("case file"), std::string::npos) << derived.err;
}

TEST_F(KindredCalc, PdfReportOfAKindredCase) {
  const auto run = Calc({"--kindred", "--wives", "1", "97=1", "101=1", "--pdf", File("r.pdf")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The saved report must begin with the %PDF signature.
  EXPECT_EQ(testing::ReadAll(File("r.pdf")).rfind("%PDF", 0), 0u);
}

TEST_F(KindredCalc, HomeIsAcceptedWithAMainCase) {
  // --home, which Calc adds, is accepted for a case without --kindred as well.
  const auto run = Calc({"son=1", "--json"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace zalvar
