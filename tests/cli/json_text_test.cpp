// JSON strings are escaped exactly, wherever the character falls in a long text.
#include <gtest/gtest.h>

#include "cli/run.h"

namespace zalvar::cli {
namespace {

struct EscapeCase {
  const char* name;
  std::string text;
  std::string json;
};

class JsonEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscape, ErrorLine) {
  std::string out;
  AppendJsonError(out, 7, GetParam().text);
  EXPECT_EQ(out, "{\"line\":7,\"error\":\"" + GetParam().json + "\"}\n");
}

const std::string kArabic = "الحصة النهائية لكل شخص";  // longer than sixteen bytes

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonEscape,
    ::testing::Values(EscapeCase{"Plain", kArabic, kArabic},
                      EscapeCase{"QuoteAfterSixteenBytes", kArabic + "\"x\"", kArabic + "\\\"x\\\""},
                      EscapeCase{"BackslashAndNewline", "a\\b\nc\r\td", "a\\\\b\\nc\\r\\td"},
                      EscapeCase{"ControlByteInTheMiddle", kArabic + std::string(1, '\x01') + kArabic,
                                 kArabic + "\\u0001" + kArabic},
                      EscapeCase{"Empty", "", ""},
                      // JSON text is UTF-8: a byte that starts no UTF-8 character
                      // becomes U+FFFD.
                      EscapeCase{"InvalidByte", "a\xff\"b", "a\xEF\xBF\xBD\\\"b"},
                      EscapeCase{"CutArabicLetter", kArabic.substr(0, kArabic.size() - 1),
                                 kArabic.substr(0, kArabic.size() - 2) + "\xEF\xBF\xBD"},
                      EscapeCase{"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zalvar::cli
