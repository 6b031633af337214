/*
 * ShareWordInEnglish is checked on whole Arabic share words, on a word with its "/" explanation
 * and on a plain fraction that passes through unchanged. An English result table is then checked
 * to show the English return words.
 */
#include "engine/word_pairs.h"

#include <gtest/gtest.h>

#include "case_fixture.h"

namespace zalvar::testing {
namespace {

struct WordCase {
  const char* name;
  std::string arabic;
  std::string english;
};

class ShareWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(ShareWords, ReadWholeInEnglish) {
  EXPECT_EQ(ShareWordInEnglish(GetParam().arabic), GetParam().english);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShareWords,
    ::testing::Values(WordCase{"TwoThirds", "ثلثان", "2/3"},
                      WordCase{"TwoThirdsAndReturn", "ثلثان_ورد", "2/3 & return"},
                      WordCase{"Third", "ثلث", "1/3"},
                      WordCase{"Remainder", "الباقي", "The remain"},
                      WordCase{"MaleTwiceFemale", "ذ-2ث", "M-2F"},
                      WordCase{"WithExplanation", "سدس/ثلث الباقي", "1/6/1/3 The remain"},
                      WordCase{"Fraction", "3/7", "3/7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShareWords, EnglishResultTableShowsEnglishWords) {
  CaseModel m;
  m.SetLanguage(false);
  Load(m, {.counts = {{bnt, 2}, {om, 1}}});
  m.FindTrk();
  EXPECT_EQ(Word(m, 4), "2/3 & return");
  EXPECT_EQ(Word(m, 11), "1/6 & return");
  bool found = false;
  // Column 4 of each row holds the proportion word; scanning every row shows the English text
  // reaches the table itself, not only Word.
  for (const auto& row : m.Table()) found = found || row[4] == "2/3 & return";
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace zalvar::testing
