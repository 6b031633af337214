/*
 * Holds the share vocabulary's table and the texts built from it. WithRadd turns a plain fraction
 * word into its return-marked form, ShareWordText looks up a word with its explanation in a table
 * rendered once per language, and ParseHosa reads a fraction back from Arabic text. The table and
 * the texts are indexed by the Hosa and HosaWhy values, so their entries must follow those enums'
 * order.
 */
#include "engine/vocabulary.h"

#include "engine/word_pairs.h"

namespace zalvar {

// Entries are read by Hosa value, so they keep the enum's order: the fourth one is Nothing. Words
// that stand for no fixed fraction hold 0/1.
const std::array<HosaWord, kHosaCount> kHosaVocabulary = {{
    {"0", {0, 1}},
    {word::kAll, {1, 1}},
    {word::kMale2Female, {0, 1}},
    {word::kNothing, {0, 1}},
    {word::kQuarter, {1, 4}},
    {word::kEighth, {1, 8}},
    {word::kSixth, {1, 6}},
    {word::kUnknown, {0, 1}},
    {word::kHalfRadd, {1, 2}, true},
    {word::kRemainder, {0, 1}},
    {word::kSixthRadd, {1, 6}, true},
    {word::kSixthAsb, {1, 6}},
    {word::kTwoThirdsRadd, {2, 3}, true},
    {word::kHalf, {1, 2}},
    {word::kTwoThirds, {2, 3}},
    {word::kImpossible, {0, 1}},
    {word::kThirdRadd, {1, 3}, true},
    {word::kThird, {1, 3}},
    {word::kPartners, {0, 1}},
}};

namespace {
constexpr std::array<std::string_view, kHosaWhyCount> kWhyTexts = {"", "/ثلث الباقي",
                                                                   "/ويقاسم الأخت", "/وتقاسم الجد"};
}  // namespace

// Any other word comes back unchanged, including one that already carries the return mark, so a
// second call changes nothing.
Hosa WithRadd(Hosa h) {
  switch (h) {
    case Hosa::Half:
      return Hosa::HalfRadd;
    case Hosa::Sixth:
      return Hosa::SixthRadd;
    case Hosa::TwoThirds:
      return Hosa::TwoThirdsRadd;
    case Hosa::Third:
      return Hosa::ThirdRadd;
    default:
      return h;
  }
}

namespace {
// Every word with every explanation in one language.
using Texts = std::array<std::array<std::string, kHosaWhyCount>, kHosaCount>;

// Builds all 19 × 4 combinations; with None the explanation is empty and only the bare word is
// left.
Texts RenderTexts(bool arabic) {
  Texts t;
  for (int h = 0; h < kHosaCount; ++h) {
    for (int y = 0; y < kHosaWhyCount; ++y) {
      std::string text(kHosaVocabulary[static_cast<size_t>(h)].word);
      text += kWhyTexts[static_cast<size_t>(y)];
      t[h][y] = arabic ? std::move(text) : ShareWordInEnglish(text);
    }
  }
  return t;
}

// Each language's texts are rendered once, when first shown: a run in one language
// never renders the other (the English ones are the costly ones).
const Texts& ArabicTexts() {
  static const Texts texts = RenderTexts(true);
  return texts;
}
const Texts& EnglishTexts() {
  static const Texts texts = RenderTexts(false);
  return texts;
}
}  // namespace

const std::string& ShareWordText(ShareWord w, bool arabic) {
  const Texts& texts = arabic ? ArabicTexts() : EnglishTexts();
  return texts[static_cast<size_t>(w.hosa)][static_cast<size_t>(w.why)];
}

bool ParseHosa(std::string_view text, frec& out) {
  const auto slash = text.find('/');
  if (slash != std::string_view::npos) text = text.substr(0, slash);
  // The loop starts at 1, so the "0" text of Cleared is never read back as a fraction; the first
  // equal word wins.
  for (size_t k = 1; k < kHosaVocabulary.size(); ++k) {
    if (kHosaVocabulary[k].word == text) {
      out = kHosaVocabulary[k].fraction;
      return true;
    }
  }
  return false;
}

}  // namespace zalvar
