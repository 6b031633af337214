// The estate as a person writes it: digits of three scripts, thousands separators
// and a decimal part read into an exact value; texts that are no estate refused
// before anything is computed; large estates computed exactly.
#include <gtest/gtest.h>

#include "case_fixture.h"

namespace zalvar::testing {
namespace {

struct WrittenCase {
  const char* name;
  const char* typed;
  const char* line;    // the case file's estate line: the whole part
  const char* exact;   // the exact value
  const char* father;  // father and mother: two thirds
  const char* mother;  // and one third
};

class EstateAsWritten : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(EstateAsWritten, ComputesTheExactValue) {
  const auto& c = GetParam();
  CaseModel m;
  m.SetEstateText(c.typed);
  Load(m, {.counts = {{ab, 1}, {om, 1}}});
  m.FindTrk();
  EXPECT_EQ(m.EstateTyped().Typed(), c.typed) << "the text stays as typed";
  EXPECT_EQ(m.EstateTyped().Line(), c.line);
  EXPECT_EQ(m.EstateTyped().Exact(), c.exact);
  EXPECT_EQ(Amount(m, kFather), c.father);
  EXPECT_EQ(Amount(m, kMother), c.mother);
  EXPECT_EQ(m.Table().at(m.Table().size() - 3)[7], c.exact);  // the sum row
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EstateAsWritten,
    ::testing::Values(
        WrittenCase{"Plain", "12000", "12000", "12000", "8000.000", "4000.000"},
        WrittenCase{"Thousands", "12,000", "12000", "12000", "8000.000", "4000.000"},
        WrittenCase{"Decimal", "12500.75", "12500", "12500.75", "8333.833", "4166.917"},
        WrittenCase{"ArabicIndic", "١٢٠٠٠", "12000", "12000", "8000.000", "4000.000"},
        WrittenCase{"Persian", "۱۲۰۰۰", "12000", "12000", "8000.000", "4000.000"},
        WrittenCase{"ArabicSeparators", "١٢٬٥٠٠٫٧٥", "12500", "12500.75", "8333.833", "4166.917"},
        WrittenCase{"Blanks", " 1 200 000 ", "1200000", "1200000", "800000.000", "400000.000"},
        WrittenCase{"NoBreakSpace", "12\u00a0000", "12000", "12000", "8000.000", "4000.000"},
        WrittenCase{"PastedWithDirectionMarks", "\u200f١٢٠٠٠\u200f", "12000", "12000", "8000.000",
                    "4000.000"},
        WrittenCase{"LeadingAndTrailingZeros", "0012000.500", "12000", "12000.5", "8000.333",
                    "4000.167"},
        WrittenCase{"BelowOne", "0.3", "0", "0.3", "0.200", "0.100"},
        WrittenCase{"AboveThirtyTwoBits", "3000000000", "3000000000", "3000000000",
                    "2000000000.000", "1000000000.000"},
        // Eighteen digits and beyond: the whole part stays exact; digits past the
        // twelve significant ones are shown as zeros after the point.
        WrittenCase{"EighteenDigits", "999999999999999999", "999999999999999999",
                    "999999999999999999", "666666666666666666.000", "333333333333333333.000"},
        WrittenCase{"TwentyFourDigits", "300000000000000000000003", "300000000000000000000003",
                    "300000000000000000000003", "200000000000000000000002.000",
                    "100000000000000000000001.000"},
        WrittenCase{"DecimalBeyondSixtyFourBits", "99999999999999999.99", "99999999999999999",
                    "99999999999999999.99", "66666666666666667.000", "33333333333333333.000"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  const char* typed;
  EstateProblem problem;
};

class EstateRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(EstateRefused, LeavesEveryAmountEmpty) {
  const auto& c = GetParam();
  CaseModel m;
  Load(m, {.counts = {{ab, 1}, {om, 1}}});
  m.FindTrk();
  const auto table = m.Table();
  const CaseResult result = m.Result();

  m.SetEstateText(c.typed);
  EXPECT_EQ(m.EstateTyped().Reading().problem, c.problem);
  try {
    m.FindTrk();
    ADD_FAILURE() << "'" << c.typed << "' was computed";
  } catch (const EstateError& e) {
    EXPECT_NE(std::string(e.what()).find(c.typed), std::string::npos) << e.what();
    EXPECT_NE(e.In(true).find(c.typed), std::string::npos) << e.In(true);
  }
  // The same persons and fractions; no amount that belongs to the estate before.
  ASSERT_EQ(m.Table().size(), table.size());
  for (size_t r = 0; r < table.size(); ++r) {
    for (int col : {0, 2, 3, 4, 5, 6}) EXPECT_EQ(m.Table()[r][col], table[r][col]) << r;
    if (r > 0 && r + 2 < table.size()) {
      EXPECT_EQ(m.Table()[r][7], "") << r;
    }
  }
  ASSERT_TRUE(result.Has(kFather) && m.Result().Has(kFather));
  EXPECT_EQ(Person(m, kFather), result.Find(kFather)->fraction);
  EXPECT_EQ(m.Result().Find(kFather)->person, result.Find(kFather)->person);
  EXPECT_EQ(Amount(m, kFather), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EstateRefused,
    ::testing::Values(
        RefusedCase{"Empty", "", EstateProblem::NoDigit},
        RefusedCase{"Blanks", "   ", EstateProblem::NoDigit},
        RefusedCase{"Letters", "abc", EstateProblem::BadCharacter},
        RefusedCase{"OnlySeparators", ",.", EstateProblem::NoDigit},
        RefusedCase{"Currency", "5000$", EstateProblem::BadCharacter},
        RefusedCase{"Negative", "-5000", EstateProblem::BadCharacter},
        RefusedCase{"TwoPoints", "1.250.000", EstateProblem::TwoDecimalPoints},
        // A decimal comma is not a thousands separator.
        RefusedCase{"CommaDecimal", "12,5", EstateProblem::BadGrouping},
        RefusedCase{"DoubleSeparator", "5,,000", EstateProblem::BadGrouping},
        RefusedCase{"TwentyFiveDigits", "1234567890123456789012345", EstateProblem::TooLarge},
        RefusedCase{"NineteenDecimals", "0.1234567890123456789", EstateProblem::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Estate, FileLineOfAnEstateThatIsNoNumberIsTheTextItself) {
  // Other readers test the estate line for "RHM"; only numbers are rewritten.
  EstateEntry e;
  e = "RHM";
  EXPECT_EQ(e.Line(), "RHM");
  e = "1234567890123456789012345";
  EXPECT_EQ(e.Line(), "1234567890123456789012345") << "too large, but still its whole part";
  e = "١٬٠٠٠";
  const std::string& line = e;
  EXPECT_EQ(line, "1000");
}

TEST(Estate, EntriesCompareByValue) {
  EXPECT_EQ(EstateEntry("12,500.50"), EstateEntry("١٢٥٠٠٫٥"));
  EXPECT_FALSE(EstateEntry("12500.5") == EstateEntry("12500.7"));
}

TEST(Estate, PersonsOfALargeEstateAddUpExactly) {
  // Three daughters and a son of an estate beyond 64 bits: two fifths and three
  // times one fifth, every amount a whole number.
  CaseModel m;
  m.SetEstateText("50000000000000000000005");
  Load(m, {.counts = {{ebn, 1}, {bnt, 3}}});
  m.FindTrk();
  EXPECT_EQ(Amount(m, kSons), "20000000000000000000002.000");
  EXPECT_EQ(Amount(m, kDaughters), "10000000000000000000001.000");
}

TEST(Estate, CountChangeWithAnEstateThatCannotBeComputedKeepsTheCount) {
  // The panel refresh goes on; the failure is kept for the window, in its language.
  CaseModel m;
  m.SetRefreshScope(RefreshScope::InputsAndResult);
  m.SetEstateText("1234567890123456789012345");
  m.SetCount(zojat, 2);
  EXPECT_EQ(m.Count(zojat), 2);
  EXPECT_NE(m.LastError().find("أكبر من أن تحسب بدقة"), std::string::npos) << m.LastError();
  EXPECT_EQ(Person(m, kWives), "1/8");
  EXPECT_EQ(Amount(m, kWives), "");
}

}  // namespace
}  // namespace zalvar::testing
