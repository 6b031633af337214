// zalvar-calc --compare: the text table and the JSON object, golden for a case whose
// shares differ by school, and the options it does not combine with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "calc_runner.h"

namespace zalvar::testing {
namespace {

using nlohmann::json;

// The mushtaraka case in English under --compare; --compare must stay first, since the JSON test
// drops element 0 to run each school alone.
const std::vector<std::string> kMushtaraka = {"--compare", "--lang", "en",        "--sex", "female",
                                              "zoj=1",     "om=1",   "akhwaom=2", "shg=1"};

TEST(CompareText, Golden) {
  const CalcRun run = RunCalc(kMushtaraka);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Columns run in school order 0 to 3; a leading asterisk marks the rows whose per-person share
  // differs, here the brother (0/1 in two schools, 2/18 in the other two) and the mother's
  // offspring.
  EXPECT_EQ(run.out,
            "  | Heir                | Hanafy Doctring | Malky Doctring  | Shafy Doctring  | "
            "Hanbly Doctring\n"
            "  | Husband             | 3/6 = 2500.000  | 9/18 = 2500.000 | 9/18 = 2500.000 | "
            "3/6 = 2500.000\n"
            "  | MT.                 | 1/6 = 833.333   | 3/18 = 833.333  | 3/18 = 833.333  | "
            "1/6 = 833.333\n"
            "* | Brother             | 0/1 = 0.000     | 2/18 = 555.556  | 2/18 = 555.556  | "
            "0/1 = 0.000\n"
            "* | Mother's OffspringS | 1/6 = 833.333   | 2/18 = 555.556  | 2/18 = 555.556  | "
            "1/6 = 833.333\n"
            "  | Special case        | -               | The mushtaraka  | The mushtaraka  | -\n"
            "\n"
            "* the share of one person of this heir differs between the schools\n");
}

// Three grandmothers are entered: the Maliki column reports keeping two and names the rest as not
// counted, while no such line may appear for the Hanafi school.
TEST(CompareText, SaysWhatASchoolDropped) {
  const CalcRun run =
      RunCalc({"--compare", "--lang", "en", "ebn=1", "--grandmothers", "2.1,2.2,2.3"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Malky Doctring: Grandmothers: entered 3, this school keeps 2; not "
                         "counted in this school: "),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("Hanafy Doctring: Grandmothers"), std::string::npos) << run.out;
}

TEST(CompareJson, OneResultPerSchoolAndTheDifferences) {
  std::vector<std::string> args = kMushtaraka;
  args.push_back("--json");
  const CalcRun run = RunCalc(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json doc = json::parse(run.out);
  // Adding --json yields one object whose schools array holds four results, indexed by school
  // number.
  ASSERT_EQ(doc["schools"].size(), 4u);
  // Each school's object is the one --json prints for the case in that school.
  for (int s = 0; s < 4; ++s) {
    std::vector<std::string> single(kMushtaraka.begin() + 1, kMushtaraka.end());
    // The index s is passed as --madhhab, so an array position must equal the numeric school code.
    single.insert(single.end(), {"--json", "--madhhab", std::to_string(s)});
    const CalcRun one = RunCalc(single);
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(doc["schools"][s], json::parse(one.out)) << "school " << s;
  }
  // Only the heirs whose fractions differ are listed, each with one fraction per school in array
  // order.
  EXPECT_EQ(doc["differences"], json::parse(R"([
    {"kind":14,"name":"Brother","fractions":["0/1","2/18","2/18","0/1"]},
    {"kind":23,"name":"Mother's OffspringS","fractions":["1/6","2/18","2/18","1/6"]}])"));
  EXPECT_EQ(doc["changes"], json::array());
  EXPECT_EQ(doc["errors"], json::array());
}

TEST(CompareJson, AnHeirMissingInASchoolIsNull) {
  // The treasury's kind 31 has no share in schools 0 and 3, and that is shown as null rather than
  // 0/1.
  const CalcRun run = RunCalc({"--compare", "--json", "zojat=1", "bnt=1", "BytAlmal=1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json doc = json::parse(run.out);
  ASSERT_EQ(doc["differences"].size(), 2u);
  EXPECT_EQ(doc["differences"][0]["fractions"], json::parse(R"(["7/8","4/8","4/8","7/8"])"));
  EXPECT_EQ(doc["differences"][1]["kind"], 31);
  EXPECT_EQ(doc["differences"][1]["fractions"], json::parse(R"([null,"3/8","3/8",null])"));
  // The treasury is withdrawn where the remainder goes back to the sharers.
  EXPECT_EQ(doc["schools"][0]["withdrawn"], json::parse(R"(["BytAlmal"])"));
  EXPECT_EQ(doc["schools"][1]["withdrawn"], json::array());
}

// Each of these options beside --compare must fail with exit 2, name --compare in stderr and print
// nothing; extra[0] labels which option failed.
TEST(CompareOptions, RefusedCombinations) {
  for (const auto& extra : std::vector<std::vector<std::string>>{
           {"--csv"}, {"--clipboard-text"}, {"--batch"}, {"--pdf", "x.pdf"}}) {
    std::vector<std::string> args{"--compare", "ebn=1"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CalcRun run = RunCalc(args);
    EXPECT_EQ(run.exitCode, 2) << extra[0];
    EXPECT_NE(run.err.find("--compare"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace zalvar::testing
