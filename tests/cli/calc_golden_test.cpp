// Golden cases through the zalvar-calc binary: each person's fraction, the corrected
// base and the special case in its JSON output; bad input and batch runs.
#include <gtest/gtest.h>

#include "calc_runner.h"

namespace zalvar::testing {
namespace {

struct GoldenCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::pair<int, std::string>> persons;  // kind, "U/D" of one person
  int base;
  int specialCase;
  std::vector<std::string> fragments;  // further texts the output holds
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
  *os << c.name;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, Json) {
  const auto& c = GetParam();
  std::vector<std::string> args{"--json"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const CalcRun run = RunCalc(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const auto& [kind, fraction] : c.persons)
    EXPECT_EQ(HeirField(run.out, kind, "person"), fraction) << "kind " << kind;
  EXPECT_EQ(NumberField(run.out, "base"), std::to_string(c.base));
  EXPECT_EQ(NumberField(run.out, "special_case"), std::to_string(c.specialCase));
  for (const auto& f : c.fragments) EXPECT_NE(run.out.find(f), std::string::npos) << f;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Golden,
    ::testing::Values(
        GoldenCase{"HusbandAndTwoSistersIncrease",
                   {"--sex", "female", "husband=1", "sister=2"},
                   {{8, "3/7"}, {17, "2/7"}},
                   7,
                   0,
                   {"\"label\":\"عَوْل6>7 َ\""}},
        // Paternal siblings that a full sibling excludes are counted against a
        // grandfather chosen in his dialog, then give their part to the full ones.
        GoldenCase{"GreatGrandfatherCountsThePaternalBrothers",
                   {"--madhhab", "shafii", "--jd-level", "2", "shg=1", "akhab=2"},
                   {{12, "1/3"}, {14, "2/3"}, {19, "0/1"}},
                   3,
                   0,
                   {}},
        GoldenCase{"GrandfatherCountsThePaternalSisters",
                   {"--madhhab", "shafii", "--jd-level", "1", "shga=3", "akhtab=5"},
                   {{12, "3/9"}, {17, "2/9"}, {21, "0/1"}},
                   9,
                   0,
                   {}},
        GoldenCase{"GreatGrandsonWithTwoLowerFemaleGroups",
                   {"--descendants", "M=3:3,F=1:2,F=2:1,F=3:3", "--grandmothers", "2.1"},
                   {{13, "10/60"}, {4, "20/60"}, {6, "1/60"}, {36, "1/60"}, {2, "2/60"}},
                   60,
                   0,
                   {}},
        GoldenCase{"Minbariyya",
                   {"wife=1", "daughter=2", "mother=1", "father=1"},
                   {{9, "3/27"}, {4, "8/27"}, {11, "4/27"}, {10, "4/27"}},
                   27,
                   0,
                   {}},
        GoldenCase{"ReturnAroundTheWife",
                   {"zojat=1", "bnt=1", "om=1"},
                   {{9, "4/32"}, {3, "21/32"}, {11, "7/32"}},
                   32,
                   0,
                   {"\"amount\":\"3281.250\""}},
        GoldenCase{"SonAndThreeDaughters",
                   {"son=1", "daughters=3"},
                   {{2, "2/5"}, {4, "1/5"}},
                   5,
                   0,
                   {"\"percent\":\"20.000\""}},
        GoldenCase{"FatherAndMotherAmounts",
                   {"--estate", "1,200", "--decimals", "2", "father=1", "mother=1"},
                   {{10, "2/3"}, {11, "1/3"}},
                   3,
                   0,
                   {"\"amount\":\"800.00\"", "\"amount\":\"400.00\"", "\"estate\":\"1200\""}},
        GoldenCase{"UmariyyaWithHusband",
                   {"--sex", "female", "husband=1", "mother=1", "father=1"},
                   {{8, "3/6"}, {11, "1/6"}, {10, "2/6"}},
                   6,
                   1,
                   {"\"special_case_name\":\"العمرية1\""}},
        GoldenCase{"MushtarakaShafii",
                   {"--madhhab", "shafii", "--sex", "female", "husband=1", "mother=1",
                    "maternal-siblings=2", "brother=1"},
                   {{8, "9/18"}, {11, "3/18"}, {14, "2/18"}, {23, "2/18"}},
                   18,
                   3,
                   {}},
        GoldenCase{"MushtarakaHanafi",
                   {"--sex", "female", "husband=1", "mother=1", "maternal-siblings=2", "brother=1"},
                   {{8, "3/6"}, {11, "1/6"}, {14, "0/1"}, {23, "1/6"}},
                   6,
                   0,
                   {}},
        GoldenCase{"AkdariyyaShafii",
                   {"--madhhab", "shafii", "--sex", "female", "husband=1", "mother=1",
                    "grandfather=1", "sister=1"},
                   {{8, "9/27"}, {11, "6/27"}, {12, "8/27"}, {16, "4/27"}},
                   27,
                   4,
                   {}},
        GoldenCase{"AkdariyyaHanbali",
                   {"--madhhab", "hanbali", "--sex", "female", "husband=1", "mother=1",
                    "grandfather=1", "sister=1"},
                   {{8, "3/6"}, {11, "2/6"}, {12, "1/6"}, {16, "0/6"}},
                   6,
                   4,
                   {}},
        GoldenCase{"Malikiyya",
                   {"--madhhab", "maliki", "--sex", "female", "husband=1", "mother=1",
                    "grandfather=1", "paternal-brothers=2"},
                   {{8, "3/6"}, {11, "1/6"}, {12, "2/6"}, {19, "0/6"}},
                   6,
                   6,
                   {}},
        GoldenCase{"ShibhAlMalikiyya",
                   {"--madhhab", "maliki", "--sex", "female", "husband=1", "mother=1",
                    "grandfather=1", "brothers=2"},
                   {{8, "3/6"}, {11, "1/6"}, {12, "2/6"}, {15, "0/6"}},
                   6,
                   7,
                   {}},
        GoldenCase{"GrandfatherMuadda",
                   {"--madhhab", "shafii", "grandfather=1", "sister=1", "paternal-brother=1"},
                   {{12, "4/10"}, {16, "5/10"}, {18, "1/10"}},
                   10,
                   0,
                   {}},
        GoldenCase{"GrandfatherThirdOfTheRemainder",
                   {"--madhhab", "maliki", "mother=1", "grandfather=1", "brothers=4"},
                   {{11, "6/36"}, {12, "10/36"}, {15, "5/36"}},
                   36,
                   0,
                   {"أخذ الجد الأحظ وهو ثلث الباقي"}},
        GoldenCase{"HanafiGrandfatherExcludesBrother",
                   {"grandfather=1", "brother=1"},
                   {{12, "1/1"}, {14, ""}},
                   1,
                   0,
                   {"\"withdrawn\":[\"shg\"]", "\"shg\":0"}},
        GoldenCase{"ExcludedBrothersStillReduceTheMother",
                   {"father=1", "mother=1", "brothers=2"},
                   {{10, "5/6"}, {11, "1/6"}},
                   6,
                   0,
                   {"\"withdrawn\":[\"shg\"]"}},
        GoldenCase{"SonsSonIsADescendantForTheHusband",
                   {"--sex", "female", "husband=1", "mother=1", "grandson=1"},
                   {{8, "3/12"}, {11, "2/12"}, {5, "7/12"}},
                   12,
                   0,
                   {}},
        GoldenCase{"MalikiTreasury",
                   {"--madhhab", "maliki", "daughter=1", "treasury=1"},
                   {{3, "1/2"}, {31, "1/2"}},
                   2,
                   0,
                   {}},
        GoldenCase{"HanafiReturnExcludesTreasury",
                   {"daughter=1", "treasury=1"},
                   {{3, "1/1"}},
                   1,
                   0,
                   {"\"withdrawn\":[\"BytAlmal\"]"}},
        GoldenCase{"ThirdFemaleGroupWithMaleAtHerLevel",
                   {"--levels", "3,2,1,2,3", "son=1", "daughter=1", "granddaughter=1",
                    "great-granddaughter=1"},
                   {{2, "4/18"}, {3, "9/18"}, {6, "3/18"}, {35, "2/18"}},
                   18,
                   0,
                   {}},
        GoldenCase{"OnlyTheMuslimsWelfare", {}, {{34, "1/1"}}, 1, 0, {"\"moslem\":1"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadInputCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
  *os << c.name;
}

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, ExitTwoWithAMessage) {
  const CalcRun run = RunCalc(GetParam().args);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("zalvar-calc: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadInputCase{"UnknownHeir", {"--json", "nobody=1"}, "unknown heir 'nobody'"},
        BadInputCase{"CountNotWhole", {"--json", "son=1.5"}, "not a whole number"},
        BadInputCase{"CountNotANumber", {"son=two"}, "not a whole number"},
        BadInputCase{"CountEmpty", {"son="}, "not a whole number"},
        BadInputCase{"CountNegative", {"son=-1"}, "outside 0..200"},
        BadInputCase{"CountAboveLimit", {"--json", "husband=2", "--sex", "female"}, "outside 0..1"},
        BadInputCase{"SonsAboveLimit", {"son=201"}, "outside 0..200"},
        BadInputCase{"WivesAboveLimit", {"wives=5"}, "outside 0..4"},
        BadInputCase{
            "UnknownSchool", {"--json", "--madhhab", "zahiri", "son=1"}, "unknown school 'zahiri'"},
        BadInputCase{"EstateBeyond32Bits",
                     {"--json", "--estate", "2147483648", "father=1"},
                     "not a valid integer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Batch, BadLineReportsItsNumberAndTheRunGoesOn) {
  const CalcRun run = RunCalc(
      {"--batch"}, "son=1 daughter=1\nnobody=1\n--madhhab shafii grandfather=1 brother=1\n");
  EXPECT_EQ(run.exitCode, 0);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(HeirField(lines[0], 2, "person"), "2/3");
  EXPECT_EQ(HeirField(lines[0], 3, "person"), "1/3");
  EXPECT_EQ(lines[1].rfind("{\"line\":2,\"error\":\"", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("unknown heir 'nobody'"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[1].back(), '}');
  EXPECT_EQ(NumberField(lines[2], "madhhab"), "2");
  EXPECT_EQ(HeirField(lines[2], 12, "person"), "1/2");
  EXPECT_EQ(HeirField(lines[2], 14, "person"), "1/2");
}

TEST(Batch, RunWideOptionsAreRefusedOnALine) {
  const CalcRun run = RunCalc({"--batch"}, "--json father=1\n\nfather=1\n");
  EXPECT_EQ(run.exitCode, 0);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0].rfind("{\"line\":1,\"error\":", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("{\"line\":2,\"error\":", 0), 0u) << lines[1];
  EXPECT_EQ(HeirField(lines[2], 10, "person"), "1/1");
}

TEST(Batch, RunOptionsAreEveryLinesDefaults) {
  const CalcRun run = RunCalc({"--batch", "--madhhab", "shafii", "--sex", "female"},
                              "grandfather=1 brother=1\n--madhhab hanafi grandfather=1 brother=1 husband=1\n");
  EXPECT_EQ(run.exitCode, 0);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(NumberField(lines[0], "madhhab"), "2");
  EXPECT_EQ(HeirField(lines[0], 14, "person"), "1/2");
  EXPECT_EQ(NumberField(lines[1], "madhhab"), "0");
  EXPECT_EQ(HeirField(lines[1], 8, "person"), "1/2");  // the run's sex still holds
}

TEST(Help, ListsNamesAndAliases) {
  const CalcRun run = RunCalc({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* word : {"ebn", "son", "zojat", "wife", "BntEbnEbn", "--madhhab"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace zalvar::testing
