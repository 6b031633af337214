// Every share word: its text in both languages, with and without a special case's
// explanation, the fraction the calculation takes from it and its return mark.
#include "engine/vocabulary.h"

#include <gtest/gtest.h>

#include "case_fixture.h"

namespace zalvar::testing {
namespace {

// A share word's Hosa, its Arabic and English texts, the fraction Vocabulary gives it, and whether
// it carries the return mark.
struct VocabularyCase {
  const char* name;
  Hosa hosa;
  std::string arabic;
  std::string english;
  frec fraction;
  bool radd;
};

class ShareWordVocabulary : public ::testing::TestWithParam<VocabularyCase> {};

TEST_P(ShareWordVocabulary, TextsAndFraction) {
  const auto& c = GetParam();
  // The ShareWord is built from the Hosa alone, with no explanation; true asks for the Arabic text
  // and false for the English.
  EXPECT_EQ(ShareWordText({c.hosa}, true), c.arabic);
  EXPECT_EQ(ShareWordText({c.hosa}, false), c.english);
  EXPECT_EQ(Vocabulary(c.hosa).fraction, c.fraction);
  EXPECT_EQ(Vocabulary(c.hosa).radd, c.radd);
  // The text read back gives the same fraction ("0" is no word of its own).
  frec parsed{-7, -7};
  // parsed starts as {-7, -7}, a pair no word maps to, so a ParseHosa that returns true without
  // writing fails the comparison. Cleared is left out of the read-back.
  if (c.hosa != Hosa::Cleared) {
    ASSERT_TRUE(ParseHosa(c.arabic, parsed));
    EXPECT_EQ(parsed, c.fraction);
  }
}

// Words with no fixed fraction map to {0, 1}: Cleared, Male2Female, Nothing, Unknown, Remainder,
// Impossible and Partners. Only the four Radd words have radd set, and each keeps its plain word's
// fraction, so HalfRadd is {1, 2} like Half. SixthAsb, Impossible and Partners keep Arabic in
// their English text, and Unknown shows the same mark in both languages.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShareWordVocabulary,
    ::testing::Values(
        VocabularyCase{"Cleared", Hosa::Cleared, "0", "0", {0, 1}, false},
        VocabularyCase{"All", Hosa::All, "المال", "Everything", {1, 1}, false},
        VocabularyCase{"Male2Female", Hosa::Male2Female, "ذ-2ث", "M-2F", {0, 1}, false},
        VocabularyCase{"Nothing", Hosa::Nothing, "لاشيء", "Nothing", {0, 1}, false},
        VocabularyCase{"Quarter", Hosa::Quarter, "ربع", "1/4", {1, 4}, false},
        VocabularyCase{"Eighth", Hosa::Eighth, "ثمن", "1/8", {1, 8}, false},
        VocabularyCase{"Sixth", Hosa::Sixth, "سدس", "1/6", {1, 6}, false},
        VocabularyCase{"Unknown", Hosa::Unknown, "؟", "؟", {0, 1}, false},
        VocabularyCase{"HalfRadd", Hosa::HalfRadd, "نصف_ورد", "1/2 & return", {1, 2}, true},
        VocabularyCase{"Remainder", Hosa::Remainder, "الباقي", "The remain", {0, 1}, false},
        VocabularyCase{"SixthRadd", Hosa::SixthRadd, "سدس_ورد", "1/6 & return", {1, 6}, true},
        VocabularyCase{"SixthAsb", Hosa::SixthAsb, "سدس_وتعصيب ", "1/6 وتعصيب ", {1, 6}, false},
        VocabularyCase{
            "TwoThirdsRadd", Hosa::TwoThirdsRadd, "ثلثان_ورد", "2/3 & return", {2, 3}, true},
        VocabularyCase{"Half", Hosa::Half, "نصف", "1/2", {1, 2}, false},
        VocabularyCase{"TwoThirds", Hosa::TwoThirds, "ثلثان", "2/3", {2, 3}, false},
        VocabularyCase{"Impossible", Hosa::Impossible, "مستحيل", "مستحيل", {0, 1}, false},
        VocabularyCase{"ThirdRadd", Hosa::ThirdRadd, "ثلث_ورد", "1/3 & return", {1, 3}, true},
        VocabularyCase{"Third", Hosa::Third, "ثلث", "1/3", {1, 3}, false},
        VocabularyCase{"Partners", Hosa::Partners, "شركاء", "شركاء", {0, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A ShareWord carrying both a Hosa and a HosaWhy explanation, with its two expected texts.
struct ExplainedCase {
  const char* name;
  ShareWord word;
  std::string arabic;
  std::string english;
};

class ExplainedShareWord : public ::testing::TestWithParam<ExplainedCase> {};

TEST_P(ExplainedShareWord, Texts) {
  EXPECT_EQ(ShareWordText(GetParam().word, true), GetParam().arabic);
  EXPECT_EQ(ShareWordText(GetParam().word, false), GetParam().english);
}

// The text is the word, then "/", then the explanation. In English the word is translated, and so
// is the explanation where it has an English form. ThirdOfRemainder becomes "1/3 The remain", so
// Sixth with it reads "1/6/1/3 The remain". The two sharing explanations stay in Arabic.
INSTANTIATE_TEST_SUITE_P(Cases, ExplainedShareWord,
                         ::testing::Values(ExplainedCase{"MotherThirdOfRemainder",
                                                         {Hosa::Sixth, HosaWhy::ThirdOfRemainder},
                                                         "سدس/ثلث الباقي",
                                                         "1/6/1/3 The remain"},
                                           ExplainedCase{"MotherQuarterThirdOfRemainder",
                                                         {Hosa::Quarter, HosaWhy::ThirdOfRemainder},
                                                         "ربع/ثلث الباقي",
                                                         "1/4/1/3 The remain"},
                                           ExplainedCase{"GrandfatherSharesWithSister",
                                                         {Hosa::Sixth, HosaWhy::SharesWithSister},
                                                         "سدس/ويقاسم الأخت",
                                                         "1/6/ويقاسم الأخت"},
                                           ExplainedCase{
                                               "SisterSharesWithGrandfather",
                                               {Hosa::Half, HosaWhy::SharesWithGrandfather},
                                               "نصف/وتقاسم الجد",
                                               "1/2/وتقاسم الجد"}),
                         [](const auto& info) { return std::string(info.param.name); });

// WithRadd turns Half, Sixth, TwoThirds and Third into their Radd forms. Quarter, Eighth and
// Remainder stay as they are, and a word that already has the mark is returned unchanged.
TEST(ShareWordVocabulary, ReturnMarkOnlyOnTheFourFixedShares) {
  const std::pair<Hosa, Hosa> marked[] = {
      {Hosa::Half, Hosa::HalfRadd},           {Hosa::Sixth, Hosa::SixthRadd},
      {Hosa::TwoThirds, Hosa::TwoThirdsRadd}, {Hosa::Third, Hosa::ThirdRadd},
      {Hosa::Quarter, Hosa::Quarter},         {Hosa::Eighth, Hosa::Eighth},
      {Hosa::Remainder, Hosa::Remainder},     {Hosa::HalfRadd, Hosa::HalfRadd}};
  // The Arabic text of the plain word is streamed so a failure names the pair it came from.
  for (auto [plain, withMark] : marked)
    EXPECT_EQ(WithRadd(plain), withMark) << ShareWordText({plain}, true);
}

}  // namespace
}  // namespace zalvar::testing
