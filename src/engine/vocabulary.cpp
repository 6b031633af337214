#include "engine/vocabulary.h"

namespace zalvar {

const std::array<HosaWord, 19> kHosaVocabulary = {{
    {"", {0, 1}},
    {word::kAll, {1, 1}},
    {word::kMale2Female, {0, 1}},
    {word::kNothing, {0, 1}},
    {word::kQuarter, {1, 4}},
    {word::kEighth, {1, 8}},
    {word::kSixth, {1, 6}},
    {word::kUnknown, {0, 1}},
    {word::kHalfRadd, {1, 2}},
    {word::kRemainder, {0, 1}},
    {word::kSixthRadd, {1, 6}},
    {word::kSixthAsb, {1, 6}},
    {word::kTwoThirdsRadd, {2, 3}},
    {word::kHalf, {1, 2}},
    {word::kTwoThirds, {2, 3}},
    {word::kImpossible, {0, 1}},
    {word::kThirdRadd, {1, 3}},
    {word::kThird, {1, 3}},
    {word::kPartners, {0, 1}},
}};

bool ParseHosa(std::string_view text, frec& out) {
  const auto slash = text.find('/');
  if (slash != std::string_view::npos) text = text.substr(0, slash);
  for (size_t k = 1; k < kHosaVocabulary.size(); ++k) {
    if (kHosaVocabulary[k].word == text) {
      out = kHosaVocabulary[k].fraction;
      return true;
    }
  }
  return false;
}

}  // namespace zalvar
