// The two argument readers (a case's and --kindred's) split option words alike: a
// value attached with "=" or given as the next word, an empty attached value that
// must not take the next word, and the errors that name the option.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/kindred_command.h"
#include "cli/request.h"

namespace zalvar::cli {
namespace {

// What the case reader made of the words: the fields the value options set, or
// the error it raised.
std::string CaseOutcome(const std::vector<std::string>& words, bool batchLine = false) {
  try {
    const Invocation inv = ParseArguments(words, batchLine);
    const CaseRequest& r = inv.request;
    return "madhhab=" + std::to_string(r.madhhab) + " estate=" + r.estate +
           " decimals=" + std::to_string(r.decimals) + " arabic=" + std::to_string(r.arabic) +
           " home=" + inv.home.value_or("") + " pdf=" + inv.pdfFile + " ";
  } catch (const UsageError& e) {
    return std::string("error: ") + e.what();
  }
}

std::string KindredOutcome(const std::vector<std::string>& words) {
  try {
    const KindredInvocation inv = ParseKindredArguments(words);
    return "madhhab=" + std::to_string(inv.madhhab) + " estate=" + inv.estate.value_or("") +
           " decimals=" + std::to_string(inv.decimals) + " arabic=" + std::to_string(inv.arabic) +
           " home=" + inv.home.value_or("") + " pdf=" + inv.pdf + " save=" + inv.save + " ";
  } catch (const UsageError& e) {
    return std::string("error: ") + e.what();
  }
}

struct ValueCase {
  const char* name;
  const char* option;
  const char* value;
  std::string caseGives;     // a part of the case reader's outcome
  std::string kindredGives;  // a part of the kindred reader's outcome
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class OptionValueForms : public ::testing::TestWithParam<ValueCase> {};

TEST_P(OptionValueForms, AttachedAndNextWordGiveTheSame) {
  const ValueCase& c = GetParam();
  const std::string attached = std::string(c.option) + "=" + c.value;
  const std::vector<std::string> glued = {"son=1", attached};
  const std::vector<std::string> apart = {"son=1", c.option, c.value};
  const std::string caseGlued = CaseOutcome(glued);
  EXPECT_EQ(caseGlued, CaseOutcome(apart));
  EXPECT_NE(caseGlued.find(c.caseGives), std::string::npos) << caseGlued;

  const std::vector<std::string> kindredGlued = {"--kindred", attached, "1=1"};
  const std::vector<std::string> kindredApart = {"--kindred", c.option, c.value, "1=1"};
  const std::string kindred = KindredOutcome(kindredGlued);
  EXPECT_EQ(kindred, KindredOutcome(kindredApart));
  EXPECT_NE(kindred.find(c.kindredGives), std::string::npos) << kindred;
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionValueForms,
    ::testing::Values(
        ValueCase{"School", "--madhhab", "shafii", "madhhab=2 ", "madhhab=2 "},
        ValueCase{"SchoolByItsOtherName", "--school", "3", "madhhab=3 ", "madhhab=3 "},
        ValueCase{"SchoolInCapitals", "--madhhab", "HanBali", "madhhab=3 ", "madhhab=3 "},
        ValueCase{"SchoolSpelledWithAnApostrophe", "--madhhab", "SHAFI'I", "madhhab=2 ",
                  "madhhab=2 "},
        ValueCase{"Estate", "--estate", "1000", "estate=1000 ", "estate=1000 "},
        // Only the first "=" ends the name: the value keeps the rest.
        ValueCase{"ValueWithAnEqualsSign", "--estate", "1=2", "error: --estate: ",
                  "estate=1=2 "},
        ValueCase{"Decimals", "--decimals", "7", "decimals=7 ", "decimals=7 "},
        ValueCase{"Language", "--lang", "en", "arabic=0 ", "arabic=0 "},
        ValueCase{"Home", "--home", "/tmp/zalvar", "home=/tmp/zalvar ", "home=/tmp/zalvar "},
        ValueCase{"Pdf", "--pdf", "a.pdf", "pdf=a.pdf ", "pdf=a.pdf "}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  bool kindred;  // read by the --kindred reader, else by the case reader
  std::vector<std::string> words;
  std::string error;  // the whole message
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class OptionRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(OptionRefusals, NameTheOption) {
  const RefusalCase& c = GetParam();
  EXPECT_EQ(c.kindred ? KindredOutcome(c.words) : CaseOutcome(c.words), "error: " + c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Words, OptionRefusals,
    ::testing::Values(
        RefusalCase{"ValueMissingAtTheEnd", false, {"son=1", "--madhhab"}, "--madhhab needs a value"},
        RefusalCase{
            "KindredValueMissingAtTheEnd", true, {"--kindred", "--estate"}, "--estate needs a value"},
        RefusalCase{"DialogOptionValueMissing", false, {"--nephew-row"}, "--nephew-row needs a value"},
        // An empty attached value is the value: the next word stays a word of its own.
        RefusalCase{"EmptyAttachedFileName", false, {"--pdf=", "son=1"}, "--pdf needs a file name"},
        RefusalCase{"KindredEmptyAttachedFileName",
                    true,
                    {"--kindred", "--save=", "x.TRK"},
                    "--save needs a file name"},
        RefusalCase{"EmptyAttachedSchool",
                    false,
                    {"--madhhab=", "shafii"},
                    "unknown school '' (use hanafi, maliki, shafii, hanbali or 0..3)"},
        // The word is shown as it was typed, not lower-cased.
        RefusalCase{"UnknownSchool",
                    false,
                    {"--madhhab", "Zahiri", "son=1"},
                    "unknown school 'Zahiri' (use hanafi, maliki, shafii, hanbali or 0..3)"},
        RefusalCase{"KindredUnknownSchool",
                    true,
                    {"--kindred", "--madhhab", "Zahiri", "1=1"},
                    "unknown school 'Zahiri' (use hanafi, maliki, shafii, hanbali or 0..3)"},
        RefusalCase{"SchoolNumberPastTheLast",
                    true,
                    {"--kindred", "--school=4", "1=1"},
                    "unknown school '4' (use hanafi, maliki, shafii, hanbali or 0..3)"},
        RefusalCase{"EmptyAttachedAmount", false, {"--gross=", "1000"}, "--gross needs an amount"},
        RefusalCase{"DialogOptionNamedInItsError",
                    false,
                    {"--jd-level=x"},
                    "--jd-level: 'x' is not a whole number"},
        RefusalCase{"UnknownBesideKnown",
                    false,
                    {"--madhhab", "shafii", "--frob=1", "son=1"},
                    "unknown option '--frob'"},
        RefusalCase{"UnknownBeforeKnown",
                    false,
                    {"--frob", "--madhhab", "shafii"},
                    "unknown option '--frob'"},
        RefusalCase{"KindredUnknownBesideKnown",
                    true,
                    {"--kindred", "--madhhab=shafii", "--frob=2"},
                    "'--frob' cannot be used with --kindred"},
        // Only the attached form gives --json a value.
        RefusalCase{"JsonTakesNoNextWord", false, {"--json", "compact"}, "'compact' is not NAME=COUNT"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionWords, RunOptionsOnABatchLineAreNamed) {
  const std::vector<std::string> line = {"son=1", "--json=compact"};
  EXPECT_EQ(CaseOutcome(line, true), "error: --json cannot be used on a batch line");
}

}  // namespace
}  // namespace zalvar::cli
