// Golden cases through the zalvar-calc binary: each person's fraction, the corrected
// base and the special case in its JSON output; bad input and batch runs.
#include <gtest/gtest.h>

#include "calc_runner.h"
#include "engine/catalogue.h"

namespace zalvar::testing {
namespace {

// One expected --json result: the args follow --json on the command line, and each persons entry
// pairs an heir kind with the text expected in that heir's "person" field.
struct GoldenCase {
  const char* name;
  std::vector<std::string> args;
  // The fraction is compared as text, so "0/1", "0/6" and "" are three different expectations; ""
  // holds when HeirField finds no object for the kind, or no "person" field in it, as in
  // HanafiGrandfatherExcludesBrother.
  std::vector<std::pair<int, std::string>> persons;  // kind, "U/D" of one person
  // Compared with the top-level "base" field through std::to_string, so it must be the denominator
  // the output prints, e.g. 7 for the fractions 3/7 and 2/7.
  int base;
  // Also turned into text with std::to_string and matched against "special_case", so the test
  // checks the number the JSON holds rather than any name.
  SpecialCaseId specialCase;
  // Each text is searched for in the whole raw output, so it must carry the JSON quoting exactly,
  // e.g. "\"amount\":\"3281.250\"" with escaped quotes and three decimals.
  std::vector<std::string> fragments;  // further texts the output holds
};

// GoogleTest calls this overload to print a parameter in failure messages; printing only the name
// keeps them short instead of dumping the vectors.
void PrintTo(const GoldenCase& c, std::ostream* os) {
  *os << c.name;
}

// Holds no state of its own; each case reaches the test only through GetParam().
class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, Json) {
  const auto& c = GetParam();
  // --json goes first and the case's own options after it, because HeirField and NumberField read
  // only the JSON form of the output.
  std::vector<std::string> args{"--json"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const CalcRun run = RunCalc(args);
  // ASSERT stops the case on a failed run, so the field checks below never parse an empty or error
  // output; stderr is streamed to explain the failure.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // A successful case must also leave stderr empty, so any warning counts as a failure.
  EXPECT_EQ(run.err, "");
  // Only the listed kinds are checked; heirs present in the output but not listed here do not fail
  // the case.
  for (const auto& [kind, fraction] : c.persons)
    EXPECT_EQ(HeirField(run.out, kind, "person"), fraction) << "kind " << kind;
  // NumberField takes the first "base": key anywhere in the text, so this check relies on that key
  // not appearing earlier in the output.
  EXPECT_EQ(NumberField(run.out, "base"), std::to_string(c.base));
  EXPECT_EQ(NumberField(run.out, "special_case"), std::to_string(c.specialCase));
  // A plain substring search: neither the order of the fragments nor where they sit in the output
  // is checked.
  for (const auto& f : c.fragments) EXPECT_NE(run.out.find(f), std::string::npos) << f;
}

// Case names become test names through the lambda below, so they must be unique and made only of
// letters, digits and underscores. Worked sums: the husband's 3/7 plus two sisters at 2/7 gives
// 3+2+2 = 7, the base; 2+1+1+1 = 5 for SonAndThreeDaughters, whose daughters show 20.000 percent.
// Without --estate the estate is 5000, as the clipboard test shows, so ReturnAroundTheWife's
// daughter gets 21/32 of 5000 = 3281.250. FatherAndMotherAmounts enters 1,200, gets 800.00 and
// 400.00 under --decimals 2, and expects the estate echoed as 1200.
INSTANTIATE_TEST_SUITE_P(
    Cases, Golden,
    ::testing::Values(
        GoldenCase{"HusbandAndTwoSistersIncrease",
                   {"--sex", "female", "husband=1", "sister=2"},
                   {{kHusband, "3/7"}, {kFullSisters, "2/7"}},
                   7,
                   kNormalCase,
                   {"\"label\":\"عَوْل6>7 َ\""}},
        // Paternal siblings that a full sibling excludes are counted against a
        // grandfather chosen in his dialog, then give their part to the full ones.
        GoldenCase{"GreatGrandfatherCountsThePaternalBrothers",
                   {"--madhhab", "shafii", "--jd-level", "2", "shg=1", "akhab=2"},
                   {{kGrandfather, "1/3"}, {kFullBrother, "2/3"}, {kPaternalBrothers, "0/1"}},
                   3,
                   kNormalCase,
                   {}},
        GoldenCase{"GrandfatherCountsThePaternalSisters",
                   {"--madhhab", "shafii", "--jd-level", "1", "shga=3", "akhtab=5"},
                   {{kGrandfather, "3/9"}, {kFullSisters, "2/9"}, {kPaternalSisters, "0/1"}},
                   9,
                   kNormalCase,
                   {}},
        GoldenCase{"GreatGrandsonWithTwoLowerFemaleGroups",
                   {"--descendants", "M=3:3,F=1:2,F=2:1,F=3:3", "--grandmothers", "2.1"},
                   {{kGrandmothers, "10/60"},
                    {kDaughters, "20/60"},
                    {kSonsDaughter, "1/60"},
                    {kSonsSonsDaughters, "1/60"},
                    {kSons, "2/60"}},
                   60,
                   kNormalCase,
                   {}},
        GoldenCase{"Minbariyya",
                   {"wife=1", "daughter=2", "mother=1", "father=1"},
                   {{kWives, "3/27"}, {kDaughters, "8/27"}, {kMother, "4/27"}, {kFather, "4/27"}},
                   27,
                   kNormalCase,
                   {}},
        GoldenCase{"ReturnAroundTheWife",
                   {"zojat=1", "bnt=1", "om=1"},
                   {{kWives, "4/32"}, {kDaughter, "21/32"}, {kMother, "7/32"}},
                   32,
                   kNormalCase,
                   {"\"amount\":\"3281.250\""}},
        GoldenCase{"SonAndThreeDaughters",
                   {"son=1", "daughters=3"},
                   {{kSons, "2/5"}, {kDaughters, "1/5"}},
                   5,
                   kNormalCase,
                   {"\"percent\":\"20.000\""}},
        GoldenCase{"FatherAndMotherAmounts",
                   {"--estate", "1,200", "--decimals", "2", "father=1", "mother=1"},
                   {{kFather, "2/3"}, {kMother, "1/3"}},
                   3,
                   kNormalCase,
                   {"\"amount\":\"800.00\"", "\"amount\":\"400.00\"", "\"estate\":\"1200\""}},
        GoldenCase{"UmariyyaWithHusband",
                   {"--sex", "female", "husband=1", "mother=1", "father=1"},
                   {{kHusband, "3/6"}, {kMother, "1/6"}, {kFather, "2/6"}},
                   6,
                   kUmariyyaHusband,
                   {"\"special_case_name\":\"العمرية1\""}},
        GoldenCase{"MushtarakaShafii",
                   {"--madhhab", "shafii", "--sex", "female", "husband=1", "mother=1",
                    "maternal-siblings=2", "brother=1"},
                   {{kHusband, "9/18"},
                    {kMother, "3/18"},
                    {kFullBrother, "2/18"},
                    {kMaternalSiblings, "2/18"}},
                   18,
                   kMushtaraka,
                   {}},
        GoldenCase{"MushtarakaHanafi",
                   {"--sex", "female", "husband=1", "mother=1", "maternal-siblings=2", "brother=1"},
                   {{kHusband, "3/6"},
                    {kMother, "1/6"},
                    {kFullBrother, "0/1"},
                    {kMaternalSiblings, "1/6"}},
                   6,
                   kNormalCase,
                   {}},
        GoldenCase{
            "AkdariyyaShafii",
            {"--madhhab", "shafii", "--sex", "female", "husband=1", "mother=1", "grandfather=1",
             "sister=1"},
            {{kHusband, "9/27"}, {kMother, "6/27"}, {kGrandfather, "8/27"}, {kFullSister, "4/27"}},
            27,
            kAkdariyya,
            {}},
        GoldenCase{
            "AkdariyyaHanbali",
            {"--madhhab", "hanbali", "--sex", "female", "husband=1", "mother=1", "grandfather=1",
             "sister=1"},
            {{kHusband, "3/6"}, {kMother, "2/6"}, {kGrandfather, "1/6"}, {kFullSister, "0/6"}},
            6,
            kAkdariyya,
            {}},
        GoldenCase{"Malikiyya",
                   {"--madhhab", "maliki", "--sex", "female", "husband=1", "mother=1",
                    "grandfather=1", "paternal-brothers=2"},
                   {{kHusband, "3/6"},
                    {kMother, "1/6"},
                    {kGrandfather, "2/6"},
                    {kPaternalBrothers, "0/6"}},
                   6,
                   kMalikiyya,
                   {}},
        GoldenCase{
            "ShibhAlMalikiyya",
            {"--madhhab", "maliki", "--sex", "female", "husband=1", "mother=1", "grandfather=1",
             "brothers=2"},
            {{kHusband, "3/6"}, {kMother, "1/6"}, {kGrandfather, "2/6"}, {kFullBrothers, "0/6"}},
            6,
            kShibhMalikiyya,
            {}},
        GoldenCase{"GrandfatherMuadda",
                   {"--madhhab", "shafii", "grandfather=1", "sister=1", "paternal-brother=1"},
                   {{kGrandfather, "4/10"}, {kFullSister, "5/10"}, {kPaternalBrother, "1/10"}},
                   10,
                   kNormalCase,
                   {}},
        GoldenCase{"GrandfatherThirdOfTheRemainder",
                   {"--madhhab", "maliki", "mother=1", "grandfather=1", "brothers=4"},
                   {{kMother, "6/36"}, {kGrandfather, "10/36"}, {kFullBrothers, "5/36"}},
                   36,
                   kNormalCase,
                   {"أخذ الجد الأحظ وهو ثلث الباقي"}},
        GoldenCase{"HanafiGrandfatherExcludesBrother",
                   {"grandfather=1", "brother=1"},
                   {{kGrandfather, "1/1"}, {kFullBrother, ""}},
                   1,
                   kNormalCase,
                   {"\"withdrawn\":[\"shg\"]", "\"shg\":0"}},
        GoldenCase{"ExcludedBrothersStillReduceTheMother",
                   {"father=1", "mother=1", "brothers=2"},
                   {{kFather, "5/6"}, {kMother, "1/6"}},
                   6,
                   kNormalCase,
                   {"\"withdrawn\":[\"shg\"]"}},
        GoldenCase{"SonsSonIsADescendantForTheHusband",
                   {"--sex", "female", "husband=1", "mother=1", "grandson=1"},
                   {{kHusband, "3/12"}, {kMother, "2/12"}, {kSonsSons, "7/12"}},
                   12,
                   kNormalCase,
                   {}},
        GoldenCase{"MalikiTreasury",
                   {"--madhhab", "maliki", "daughter=1", "treasury=1"},
                   {{kDaughter, "1/2"}, {kTreasury, "1/2"}},
                   2,
                   kNormalCase,
                   {}},
        GoldenCase{"HanafiReturnExcludesTreasury",
                   {"daughter=1", "treasury=1"},
                   {{kDaughter, "1/1"}},
                   1,
                   kNormalCase,
                   {"\"withdrawn\":[\"BytAlmal\"]"}},
        GoldenCase{"ThirdFemaleGroupWithMaleAtHerLevel",
                   {"--levels", "3,2,1,2,3", "son=1", "daughter=1", "granddaughter=1",
                    "great-granddaughter=1"},
                   {{kSons, "4/18"},
                    {kDaughter, "9/18"},
                    {kSonsDaughter, "3/18"},
                    {kSonsSonsDaughter, "2/18"}},
                   18,
                   kNormalCase,
                   {}},
        GoldenCase{"OnlyTheMuslimsWelfare",
                   {},
                   {{kMuslimInterests, "1/1"}},
                   1,
                   kNormalCase,
                   {"\"moslem\":1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused command line: args are passed unchanged, without adding --json, so the cases show
// errors reported the same way with and without it; message is a substring the error must contain.
struct BadInputCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
  *os << c.name;
}

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

// A refused input must exit with 2, write nothing to stdout and begin stderr with the program's
// name prefix.
TEST_P(BadInput, ExitTwoWithAMessage) {
  const CalcRun run = RunCalc(GetParam().args);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  // rfind starting at position 0 can only match at the very start, so this is a starts-with test;
  // 0u matches the size_t it returns.
  EXPECT_EQ(run.err.rfind("zalvar-calc: ", 0), 0u) << run.err;
  // The detail only has to appear somewhere in stderr after the prefix.
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// CountAboveLimit gives --sex female after husband=2 and still expects the 0..1 limit, and
// EstateDecimalComma expects "12,5" to be refused because a group after a comma needs three
// digits, as in "1,200" or "9,000" elsewhere.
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
        BadInputCase{"EstateBeyondExactness",
                     {"--json", "--estate", "1234567890123456789012345", "father=1"},
                     "too large to compute exactly"},
        BadInputCase{"EstateWithoutDigits", {"--estate", "abc", "father=1"}, "'abc'"},
        BadInputCase{"EstateEmpty", {"--estate", "", "father=1"}, "no digit"},
        BadInputCase{"EstateDecimalComma", {"--estate", "12,5", "father=1"}, "three digits"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three stdin lines in --batch mode give three output lines in order: a valid case, an unknown
// heir that becomes an error object carrying its 1-based line number, and a line that sets its own
// school; the exit code stays 0 because one bad line does not stop the run.
TEST(Batch, BadLineReportsItsNumberAndTheRunGoesOn) {
  const CalcRun run = RunCalc(
      {"--batch"}, "son=1 daughter=1\nnobody=1\n--madhhab shafii grandfather=1 brother=1\n");
  EXPECT_EQ(run.exitCode, 0);
  // Lines splits on '\n', so each batch result must be a single line of JSON.
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(HeirField(lines[0], kSons, "person"), "2/3");
  EXPECT_EQ(HeirField(lines[0], kDaughter, "person"), "1/3");
  EXPECT_EQ(lines[1].rfind("{\"line\":2,\"error\":\"", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("unknown heir 'nobody'"), std::string::npos) << lines[1];
  // The closing brace on the same line shows that the whole error object, message included, sits
  // on that one line.
  EXPECT_EQ(lines[1].back(), '}');
  // --madhhab shafii on the line is reported as 2 in the numeric "madhhab" field; under it the
  // grandfather and the full brother share equally, 1/2 each.
  EXPECT_EQ(NumberField(lines[2], "madhhab"), "2");
  EXPECT_EQ(HeirField(lines[2], kGrandfather, "person"), "1/2");
  EXPECT_EQ(HeirField(lines[2], kFullBrother, "person"), "1/2");
}

// --json is a run-wide option and is refused on a batch line; the empty second line is also
// answered with a numbered error object, so every input line, even an empty one, yields exactly
// one output line.
TEST(Batch, RunWideOptionsAreRefusedOnALine) {
  const CalcRun run = RunCalc({"--batch"}, "--json father=1\n\nfather=1\n");
  EXPECT_EQ(run.exitCode, 0);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0].rfind("{\"line\":1,\"error\":", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("{\"line\":2,\"error\":", 0), 0u) << lines[1];
  EXPECT_EQ(HeirField(lines[2], kFather, "person"), "1/1");
}

TEST(Batch, RunOptionsAreEveryLinesDefaults) {
  const CalcRun run = RunCalc({"--batch", "--madhhab", "shafii", "--sex", "female"},
                              "grandfather=1 brother=1\n--madhhab hanafi grandfather=1 brother=1 husband=1\n");
  EXPECT_EQ(run.exitCode, 0);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(NumberField(lines[0], "madhhab"), "2");
  EXPECT_EQ(HeirField(lines[0], kFullBrother, "person"), "1/2");
  EXPECT_EQ(NumberField(lines[1], "madhhab"), "0");
  EXPECT_EQ(HeirField(lines[1], kHusband, "person"), "1/2");  // the run's sex still holds
}

// The help text must include both the transliterated heir names, such as ebn and zojat, and their
// English aliases, such as son and wife, as well as the option names.
TEST(Help, ListsNamesAndAliases) {
  const CalcRun run = RunCalc({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* word : {"ebn", "son", "zojat", "wife", "BntEbnEbn", "--madhhab"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace zalvar::testing
