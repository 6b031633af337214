// zalvar-calc from the gross estate: the case is divided on the net, the steps come
// before the result table, the JSON gains a deductions object and nothing else, and
// amounts that leave nothing to divide are refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "calc_runner.h"

namespace zalvar::testing {
namespace {

// Heirs appended last to every run, so each deduction test divides the same case.
const std::vector<std::string> kHeirs = {"wife=1", "son=1", "daughter=2"};

// Takes options by value and returns them with more appended; nesting With(With(a, b)) yields a,
// then b, then kHeirs.
std::vector<std::string> With(std::vector<std::string> options,
                              const std::vector<std::string>& more = kHeirs) {
  options.insert(options.end(), more.begin(), more.end());
  return options;
}

// net is the estate string expected in the JSON and is also passed to --estate for the comparison
// run; rule and bequestPaid are the expected bequest_rule and deducted amount.
struct DeductedRun {
  const char* name;
  std::vector<std::string> deductions;
  const char* net;
  const char* rule;
  const char* bequestPaid;
};

void PrintTo(const DeductedRun& c, std::ostream* os) {
  *os << c.name;
}

class DeductedCase : public ::testing::TestWithParam<DeductedRun> {};

// Removing the deductions member leaves exactly what --estate with the net prints.
TEST_P(DeductedCase, JsonIsTheNetCasePlusTheDeductions) {
  const auto& c = GetParam();
  const CalcRun run = RunCalc(With(With({"--json"}, c.deductions)));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The comparison run gives the net directly, with no deduction options at all.
  const CalcRun plain = RunCalc(With({"--json", "--estate", c.net}));
  ASSERT_EQ(plain.exitCode, 0) << plain.err;

  const auto json = nlohmann::json::parse(run.out);
  const auto& d = json.at("deductions");
  EXPECT_EQ(json.at("estate"), c.net);
  EXPECT_EQ(d.at("net"), c.net);
  EXPECT_EQ(d.at("bequest_rule"), c.rule);
  EXPECT_EQ(d.at("bequest").at("deducted"), c.bequestPaid);
  // Five lines in every case, even when only --gross and --bequest are given, so the list's length
  // does not follow which amounts were entered.
  EXPECT_EQ(d.at("lines").size(), 5u);

  // The member is cut from its key through the comma before special_case, which holds only if it
  // sits right before that key: ,"deductions":{...},"special_case":0 becomes ,"special_case":0,
  // and this must then match the plain run byte for byte.
  const size_t from = run.out.find("\"deductions\":");
  const size_t to = run.out.find(",\"special_case\":");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  std::string without = run.out;
  without.erase(from, to + 1 - from);
  EXPECT_EQ(without, plain.out);
}

// Bequests are measured against a third of what funeral and debts leave: 12000-500-1500 = 10000,
// whose third is 3333.333, so 2000 is paid whole (net 8000) while 5000 is cut to 3333.333 (net
// 6666.667). Consent lifts the cap, giving 10000-5000 = 5000; a bequest to an heir without consent
// deducts 0; Arabic-Indic digits with Arabic separators read as 12000.5, giving 12000.5-500-2.25 =
// 11498.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeductedCase,
    ::testing::Values(
        DeductedRun{
            "WithinTheThird",
            {"--gross", "12000", "--funeral", "500", "--debts", "1500", "--bequest", "2000"},
            "8000",
            "paid",
            "2000"},
        DeductedRun{
            "AboveTheThird",
            {"--gross", "12000", "--funeral", "500", "--debts", "1500", "--bequest", "5000"},
            "6666.667",
            "capped_at_third",
            "3333.333"},
        DeductedRun{"AboveTheThirdConsented",
                    {"--gross", "12000", "--debts", "2000", "--bequest", "5000", "--heirs-consent"},
                    "5000",
                    "consented",
                    "5000"},
        DeductedRun{"ToAnHeirWithoutConsent",
                    {"--gross", "12000", "--bequest", "100", "--bequest-to-heir"},
                    "12000",
                    "heir_without_consent",
                    "0"},
        DeductedRun{"ToAnHeirWithConsent",
                    {"--bequest-to-heir", "--heirs-consent", "--gross=12000", "--bequest=6000"},
                    "6000",
                    "consented",
                    "6000"},
        DeductedRun{"ArabicIndicDigitsAndDecimals",
                    {"--gross", "١٢٬٠٠٠٫٥", "--funeral", "٥٠٠", "--bequest", "٢٫٢٥"},
                    "11498.25",
                    "paid",
                    "2.25"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeductionsText, StepsComeBeforeTheTableOfTheNetCase) {
  // The same deductions as the AboveTheThird case, so the net is 6666.667.
  const std::vector<std::string> deductions = {"--gross", "12000", "--funeral", "500",
                                               "--debts", "1500",  "--bequest", "5000"};
  struct Language {
    const char* option;
    std::string steps;
  };
  // Each language's steps end with a blank line, followed by exactly what the net case prints on
  // its own, table and all.
  for (const Language& l : {
           Language{"en",
                    "Gross estate: 12000\n"
                    "Funeral expenses: 500, remains 11500\n"
                    "Debts: 1500, remains 10000\n"
                    "Bequest: 5000 (above one third without the heirs' consent, one third paid: "
                    "3333.333), remains 6666.667\n"
                    "Net estate to divide: 6666.667\n\n"},
           Language{"ar",
                    "التركة الإجمالية: 12000\n"
                    "نفقات التجهيز والدفن: 500، الباقي 11500\n"
                    "الديون: 1500، الباقي 10000\n"
                    "الوصية: 5000 (أكثر من الثلث دون إجازة الورثة، نُفّذ منها الثلث: 3333.333)، "
                    "الباقي 6666.667\n"
                    "الصافي للقسمة على الورثة: 6666.667\n\n"},
       }) {
    SCOPED_TRACE(l.option);
    const CalcRun run = RunCalc(With(With({"--lang", l.option}, deductions)));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const CalcRun plain = RunCalc(With({"--lang", l.option, "--estate", "6666.667"}));
    EXPECT_EQ(run.out, l.steps + plain.out);
  }
}

// CSV and clipboard text print no steps: 9000 less 1000 in debts must give exactly what --estate
// 8000 prints.
TEST(DeductionsText, OtherFormatsStayAsTheNetCaseGivesThem) {
  for (const char* format : {"--csv", "--clipboard-text"}) {
    SCOPED_TRACE(format);
    const CalcRun run = RunCalc(With({format, "--gross", "9000", "--debts", "1000"}));
    const CalcRun plain = RunCalc(With({format, "--estate", "8000"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, plain.out);
  }
}

TEST(DeductionsFile, SavedDeductionsComeBackWithTheOpenedCase) {
  TempDir dir;
  const std::string file = (dir.path / "deducted.TRK").string();
  const CalcRun saved =
      RunCalc(With({"--save", file, "--gross", "12000", "--debts", "2000", "--bequest", "5000"}));
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  const CalcRun opened = RunCalc({"--json", "--open", file});
  ASSERT_EQ(opened.exitCode, 0) << opened.err;
  const auto json = nlohmann::json::parse(opened.out);
  EXPECT_EQ(json.at("estate"), "6666.667");
  EXPECT_EQ(json.at("deductions").at("bequest_rule"), "capped_at_third");

  // An estate given after --open is typed afresh: the deductions no longer apply.
  const CalcRun retyped = RunCalc({"--json", "--open", file, "--estate", "7000"});
  ASSERT_EQ(retyped.exitCode, 0) << retyped.err;
  EXPECT_FALSE(nlohmann::json::parse(retyped.out).contains("deductions"));
}

// args come before kHeirs on the command line; message need only appear somewhere within stderr.
struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class RefusedDeductions : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedDeductions, ExitTwoWithOneLine) {
  const CalcRun run = RunCalc(With(GetParam().args));
  EXPECT_EQ(run.exitCode, 2) << run.out;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  // Exactly one newline: the refusal is a single stderr line, with no usage text after it.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// DebtsAboveTheEstate: 1000-100 leaves 900, below the 950 owed. A consented bequest equal to the
// estate leaves exactly 0, and that is refused too, so the net must stay above zero. Both the
// spaced form and the --opt=value form are read, and a second --gross is refused rather than the
// later value winning.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDeductions,
    ::testing::Values(
        Refusal{"GrossWithEstate",
                {"--estate", "100", "--gross", "200"},
                "--gross and --estate cannot be used together"},
        Refusal{"EstateAfterGross",
                {"--gross", "200", "--estate", "100"},
                "--gross and --estate cannot be used together"},
        Refusal{"DebtsWithoutGross", {"--debts", "100"}, "need --gross"},
        Refusal{"ConsentWithoutGross", {"--heirs-consent"}, "need --gross"},
        Refusal{"DebtsAboveTheEstate",
                {"--gross", "1000", "--funeral", "100", "--debts", "950"},
                "Nothing to divide: funeral expenses and debts take the whole estate"},
        Refusal{"ConsentedBequestTakesAll",
                {"--gross", "1000", "--bequest", "1000", "--heirs-consent"},
                "Nothing to divide"},
        Refusal{"NegativeFuneral",
                {"--gross", "1000", "--funeral=-5"},
                "Funeral expenses '-5': an amount cannot be negative"},
        Refusal{"UnreadableBequest",
                {"--gross", "1000", "--bequest", "1,00"},
                "Bequest '1,00': every thousands separator must be followed by three digits"},
        Refusal{"EmptyDebts", {"--gross", "1000", "--debts", ""}, "--debts needs an amount"},
        Refusal{"GrossTwice", {"--gross", "1000", "--gross", "2000"}, "--gross is given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zalvar::testing
