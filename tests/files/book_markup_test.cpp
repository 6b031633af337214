/*
 * ReadBookMarkup turns line-based markup into rich paragraphs, and each case compares them through
 * Describe. Describe flattens each paragraph's direction, alignment and every run's bold flag,
 * size and text into one string. The cases cover lines joined until an empty line, title and
 * heading lines, switching with @ar and @en, list items, kept lines, bold markers, remark lines
 * with CRLF endings, and a kept line that starts with a mark.
 */
#include "files/book_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zalvar {
namespace {

// One paragraph as "<direction><alignment>|<runs>", each run "[b]<size>:text".
std::string Describe(const RichParagraph& paragraph) {
  // The first letter is R or L for direction and the second r or l for alignment; Arabic
  // paragraphs read "Rr" and English ones "Ll".
  std::string out = paragraph.direction == RichDirection::RightToLeft ? "R" : "L";
  out += paragraph.alignment == RichAlignment::Right ? "r" : "l";
  out += '|';
  for (const RichRun& run : paragraph.runs) {
    out += "[";
    if (run.bold) out += "b";
    // In these cases plain text shows size 0, a title 32 and a heading 26.
    out += std::to_string(run.halfPoints) + ":" + run.text + "]";
  }
  return out;
}

struct MarkupCase {
  const char* name;
  const char* markup;
  std::vector<std::string> paragraphs;
};

class BookMarkup : public testing::TestWithParam<MarkupCase> {};

TEST_P(BookMarkup, Reads) {
  std::vector<std::string> got;
  for (const RichParagraph& p : ReadBookMarkup(GetParam().markup).paragraphs)
    got.push_back(Describe(p));
  EXPECT_EQ(got, GetParam().paragraphs);
}

// An empty line, a title or a heading closes the open paragraph. A lone "|" gives an empty
// paragraph with no runs ("Ll|"), and "%%" remark lines and trailing blanks leave nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, BookMarkup,
    testing::Values(
        MarkupCase{
            "LinesJoinUntilAnEmptyLine", "نص\nيتبع\n\nثان\n", {"Rr|[0:نص يتبع]", "Rr|[0:ثان]"}},
        MarkupCase{"TitleAndHeadingEndTheOpenParagraph",
                   "قبل\n# عنوان\n## فرع\nبعد",
                   {"Rr|[0:قبل]", "Rr|[b32:عنوان]", "Rr|[b26:فرع]", "Rr|[0:بعد]"}},
        MarkupCase{"EnglishAfterArabic",
                   "@ar\nعربي\n@en\nEnglish\nmore",
                   {"Rr|[0:عربي]", "Ll|[0:English more]"}},
        MarkupCase{"KeptLinesAndItemsAreEachAParagraph",
                   "@en\n- one\n- two\n| 3 of 6\n|",
                   {"Ll|[0:\xE2\x80\xA2 one]", "Ll|[0:\xE2\x80\xA2 two]", "Ll|[0:3 of 6]", "Ll|"}},
        MarkupCase{"BoldSwitchesInsideAParagraph",
                   "@en\n**Example:** a wife",
                   {"Ll|[b0:Example:][0: a wife]"}},
        MarkupCase{"RemarksAndCrLfAndTrailingBlanks",
                   "%% not text\r\nword  \r\n\r\n%% x\r\n",
                   {"Rr|[0:word]"}},
        // A kept line keeps what follows its mark exactly, marks included.
        MarkupCase{"KeptLineIsNotReadAsAMark", "| # 4:11 - text", {"Rr|[0:# 4:11 - text]"}}),
    [](const testing::TestParamInfo<MarkupCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zalvar
