// The estate line of a case file holds the whole estate in ASCII digits, however
// the user wrote the estate: a reader that keeps only the digits of that line
// still finds the right whole estate, never the digits of the decimals glued on.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "files/case_file.h"
#include "temp_folder.h"

namespace zalvar::test {
namespace {

struct LineCase {
  const char* name;
  const char* typed;
  const char* line;
};

class EstateLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(EstateLine, IsTheWholeEstateInAsciiDigits) {
  TempFolder dir;
  PreparedCase c;
  c.m.SetCount(zojat, 2);
  c.m.SetEstateText(GetParam().typed);
  const auto file = dir / "estate.TRK";
  MySaveMain(c.m, file);
  const auto lines = FileLines(file);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], GetParam().line);

  // Read back, the case holds that whole estate.
  const auto bytes = ReadFileBytes(file);
  ASSERT_TRUE(bytes);
  const CaseFileContent content = ReadCaseFileText(*bytes);
  ASSERT_EQ(content.kind, CaseFileKind::Main);
  ASSERT_TRUE(content.main.estate);
  EXPECT_EQ(*content.main.estate, GetParam().line);
  EXPECT_EQ(ReadEstate(*content.main.estate).value, ReadEstate(GetParam().line).value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EstateLine,
    ::testing::Values(LineCase{"Whole", "12500", "12500"}, LineCase{"Thousands", "12,500", "12500"},
                      LineCase{"Decimal", "12500.75", "12500"},
                      LineCase{"ArabicIndicWithDecimals", "١٢٬٥٠٠٫٧٥", "12500"},
                      LineCase{"Persian", "۱۲۰۰۰", "12000"}, LineCase{"BelowOne", "0.5", "0"},
                      // Beyond exact computation the digits are kept as they are.
                      LineCase{"TooLarge", "1234567890123456789012345",
                               "1234567890123456789012345"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zalvar::test
