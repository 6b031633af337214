// From the gross estate to the net that is divided: the order of the deductions,
// the third a bequest may take, a bequest to an heir, amounts in every script the
// estate field reads, and the amounts that leave nothing to divide.
#include "engine/deductions.h"

#include <gtest/gtest.h>

namespace zalvar {
namespace {

// One gross-to-net run: the input amounts as typed, the bequest rule expected, and the exact texts
// after each step.
struct DeductionCase {
  const char* name;
  // Positional fields in rows: gross, funeral, debts, bequest, then two flags; rows set (true,
  // false) for HeirWithoutConsent and (false, true) or (true, true) for Consented. An empty text
  // counts as no amount.
  Deductions in;
  BequestRule rule;
  // Remaining amounts are compared as ExactText strings, so the expected rounding is part of each
  // row.
  const char* afterFuneral;
  const char* afterDebts;
  const char* bequestPaid;
  const char* net;
};

// Parameterised fixture for estates that Deduct accepts.
class DeductionSteps : public ::testing::TestWithParam<DeductionCase> {};

TEST_P(DeductionSteps, PaysInOrderAndLeavesTheNet) {
  const auto& c = GetParam();
  // Deduct is fed the raw texts and does the parsing itself, which is how the digit-script rows
  // reach it.
  const DeductionResult r = Deduct(c.in);
  // On failure the English problem text is streamed (false selects English, as the refused rows
  // show), so the reason shows in the test log.
  ASSERT_TRUE(r.Ok()) << DeductionProblemText(r, c.in, false);
  EXPECT_EQ(r.bequestRule, c.rule);
  // Steps are indexed in payment order: 0 funeral, 1 debts, 2 bequest. For WithinTheThird, 12000 −
  // 500 = 11500 and 11500 − 1500 = 10000.
  EXPECT_EQ(ExactText(r.steps[0].remaining), c.afterFuneral);
  EXPECT_EQ(ExactText(r.steps[1].remaining), c.afterDebts);
  // The amount actually paid, not the one asked for: in AboveTheThird 5000 is asked but only
  // 10000/3 = 3333.333 is paid.
  EXPECT_EQ(ExactText(r.steps[2].deducted), c.bequestPaid);
  EXPECT_EQ(ExactText(r.net), c.net);
  // The net must be the exact value left after the bequest step, not a separately computed figure.
  EXPECT_EQ(r.net, r.steps[2].remaining);
}

// Worked cap: ThirdThatEnds leaves 9300 − 300 = 9000, so a 4000 bequest is cut to 3000 and 6000
// remains. In ExactlyTheThird, 3000 equals the third and stays Paid.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeductionSteps,
    ::testing::Values(DeductionCase{"WithinTheThird",
                                    {"12000", "500", "1500", "2000"},
                                    BequestRule::Paid,
                                    "11500",
                                    "10000",
                                    "2000",
                                    "8000"},
                      // The third is taken of what the debts leave, not of the gross estate.
                      DeductionCase{"AboveTheThird",
                                    {"12000", "500", "1500", "5000"},
                                    BequestRule::CappedAtThird,
                                    "11500",
                                    "10000",
                                    "3333.333",
                                    "6666.667"},
                      DeductionCase{"AboveTheThirdConsented",
                                    {"12000", "500", "1500", "5000", false, true},
                                    BequestRule::Consented,
                                    "11500",
                                    "10000",
                                    "5000",
                                    "5000"},
                      DeductionCase{"ExactlyTheThird",
                                    {"9300", "300", "", "3000"},
                                    BequestRule::Paid,
                                    "9000",
                                    "9000",
                                    "3000",
                                    "6000"},
                      DeductionCase{"ThirdThatEnds",
                                    {"9300", "300", "", "4000"},
                                    BequestRule::CappedAtThird,
                                    "9000",
                                    "9000",
                                    "3000",
                                    "6000"},
                      DeductionCase{"ToAnHeirWithoutConsent",
                                    {"12000", "500", "1500", "2000", true, false},
                                    BequestRule::HeirWithoutConsent,
                                    "11500",
                                    "10000",
                                    "0",
                                    "10000"},
                      DeductionCase{"ToAnHeirWithConsent",
                                    {"12000", "500", "1500", "6000", true, true},
                                    BequestRule::Consented,
                                    "11500",
                                    "10000",
                                    "6000",
                                    "4000"},
                      DeductionCase{"NoBequest",
                                    {"12000", "500", "1500", ""},
                                    BequestRule::None,
                                    "11500",
                                    "10000",
                                    "0",
                                    "10000"},
                      DeductionCase{"ArabicIndicDigits",
                                    {"١٢٬٠٠٠٫٥", "٥٠٠", "", "٢٫٢٥"},
                                    BequestRule::Paid,
                                    "11500.5",
                                    "11500.5",
                                    "2.25",
                                    "11498.25"},
                      DeductionCase{"PersianDigitsAndSeparators",
                                    {"۱۰,۰۰۰", "۱۰۰.۵", "۹۹.۵", ""},
                                    BequestRule::None,
                                    "9899.5",
                                    "9800",
                                    "0",
                                    "9800"},
                      // Finer decimals than thousandths keep their own precision for the third.
                      DeductionCase{"FineDecimals",
                                    {"100.12345", "", "", "50"},
                                    BequestRule::CappedAtThird,
                                    "100.12345",
                                    "100.12345",
                                    "33.37448",
                                    "66.74897"}),
    [](const auto& info) { return std::string(info.param.name); });

// An input Deduct must refuse, with the problem kind, the field blamed, and the full message in
// each language.
struct RefusedCase {
  const char* name;
  Deductions in;
  DeductionProblem problem;
  DeductionField field;
  const char* english;
  const char* arabic;
};

// Parameterised fixture for inputs that leave nothing to divide or cannot be read.
class RefusedDeductions : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDeductions, SaysWhatIsWrong) {
  const auto& c = GetParam();
  const DeductionResult r = Deduct(c.in);
  EXPECT_EQ(r.problem, c.problem);
  // badField is compared only for Unreadable and Negative; other rows still fill field but it is
  // not checked, e.g. TooLarge names Gross.
  if (c.problem == DeductionProblem::Unreadable || c.problem == DeductionProblem::Negative) {
    EXPECT_EQ(r.badField, c.field);
  }
  // The same result and input give both messages; the input is passed so the message can quote the
  // offending text as typed.
  EXPECT_EQ(DeductionProblemText(r, c.in, false), c.english);
  EXPECT_EQ(DeductionProblemText(r, c.in, true), c.arabic);
}

// The boundary counts as empty. In DebtsEqualToWhatIsLeft, 1000 − 100 = 900 and debts of 900 leave
// 0, which is NothingLeft just as debts above the estate are. A consented bequest equal to the
// whole remainder is BequestTakesAll. NegativeBequestMinusSign quotes its escaped bytes back
// unchanged in both messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDeductions,
    ::testing::Values(
        RefusedCase{"DebtsAboveTheEstate",
                    {"1000", "100", "5000", ""},
                    DeductionProblem::NothingLeft,
                    DeductionField::Debts,
                    "Nothing to divide: funeral expenses and debts take the whole estate",
                    "لا شيء للقسمة: نفقات التجهيز والديون تستغرق التركة كلها"},
        RefusedCase{"DebtsEqualToWhatIsLeft",
                    {"1000", "100", "900", ""},
                    DeductionProblem::NothingLeft,
                    DeductionField::Debts,
                    "Nothing to divide: funeral expenses and debts take the whole estate",
                    "لا شيء للقسمة: نفقات التجهيز والديون تستغرق التركة كلها"},
        RefusedCase{"FuneralAboveTheEstate",
                    {"1000", "1000.5", "", ""},
                    DeductionProblem::NothingLeft,
                    DeductionField::Funeral,
                    "Nothing to divide: funeral expenses and debts take the whole estate",
                    "لا شيء للقسمة: نفقات التجهيز والديون تستغرق التركة كلها"},
        RefusedCase{"ConsentedBequestTakesAll",
                    {"1000", "", "", "1000", false, true},
                    DeductionProblem::BequestTakesAll,
                    DeductionField::Bequest,
                    "Nothing to divide: the bequest, with the heirs' consent, takes all that "
                    "remains",
                    "لا شيء للقسمة: الوصية بإجازة الورثة تستغرق الباقي كله"},
        RefusedCase{"NegativeDebts",
                    {"1000", "", "-5", ""},
                    DeductionProblem::Negative,
                    DeductionField::Debts,
                    "Debts '-5': an amount cannot be negative",
                    "الديون «-5»: لا يكون المبلغ سالباً"},
        RefusedCase{"NegativeBequestMinusSign",
                    {"1000", "", "",
                     "\xE2\x88\x92"
                     "5"},
                    DeductionProblem::Negative,
                    DeductionField::Bequest,
                    "Bequest '\xE2\x88\x92"
                    "5': an amount cannot be negative",
                    "الوصية «\xE2\x88\x92"
                    "5»: لا يكون المبلغ سالباً"},
        RefusedCase{"UnreadableFuneral",
                    {"1000", "12a", "", ""},
                    DeductionProblem::Unreadable,
                    DeductionField::Funeral,
                    "Funeral expenses '12a': 'a' is neither a digit nor a separator",
                    "نفقات التجهيز والدفن «12a»: «a» ليس رقماً ولا فاصلاً"},
        RefusedCase{"MissingGross",
                    {"", "10", "", ""},
                    DeductionProblem::MissingGross,
                    DeductionField::Gross,
                    "Enter the gross estate",
                    "أدخل التركة الإجمالية"},
        RefusedCase{"TooLarge",
                    {"999999999999999999999999", "", "", "0.000000000000000001"},
                    DeductionProblem::TooLarge,
                    DeductionField::Gross,
                    "The amounts are too large to compute exactly",
                    "المبالغ أكبر من أن تحسب بدقة"}),
    [](const auto& info) { return std::string(info.param.name); });

// DeductionLines renders one line per step plus the gross and the net. A capped bequest shows the
// amount asked, the reason, and the third actually paid.
TEST(DeductionLines, ShowEachStepAndTheNetInBothLanguages) {
  const Deductions d{"12000", "500", "1500", "5000"};
  const DeductionResult r = Deduct(d);
  ASSERT_TRUE(r.Ok());
  // English comes from false and Arabic from true, with the same figures in both.
  EXPECT_EQ(DeductionLines(r, false),
            (std::vector<std::string>{
                "Gross estate: 12000", "Funeral expenses: 500, remains 11500",
                "Debts: 1500, remains 10000",
                "Bequest: 5000 (above one third without the heirs' consent, one third paid: "
                "3333.333), remains 6666.667",
                "Net estate to divide: 6666.667"}));
  EXPECT_EQ(DeductionLines(r, true),
            (std::vector<std::string>{
                "التركة الإجمالية: 12000", "نفقات التجهيز والدفن: 500، الباقي 11500",
                "الديون: 1500، الباقي 10000",
                "الوصية: 5000 (أكثر من الثلث دون إجازة الورثة، نُفّذ منها الثلث: 3333.333)، "
                "الباقي 6666.667",
                "الصافي للقسمة على الورثة: 6666.667"}));
}

// DeductionsInForce holds only when the estate entry equals these deductions' net: here 12000 −
// 500 − 1500 − 2000 = 8000.
TEST(DeductionsInForce, OnlyWhileTheEstateIsTheirNet) {
  const Deductions d{"12000", "500", "1500", "2000"};
  EXPECT_TRUE(DeductionsInForce(d, EstateEntry("8000")));
  // The comparison is by value, so 8000 written in other digits and with a separator still
  // matches.
  EXPECT_TRUE(DeductionsInForce(d, EstateEntry("٨٬٠٠٠"))) << "the same amount in other digits";
  EXPECT_FALSE(DeductionsInForce(d, EstateEntry("8001"))) << "an estate typed afresh";
  // Default Deductions never count as in force, even against a matching-looking estate.
  EXPECT_FALSE(DeductionsInForce(Deductions{}, EstateEntry("8000")));
  // Funeral equal to the gross leaves 0, which Deduct refuses as NothingLeft, so an estate of "0"
  // still does not match.
  EXPECT_FALSE(DeductionsInForce(Deductions{"100", "100", "", ""}, EstateEntry("0")));
}

}  // namespace
}  // namespace zalvar
