// The share vocabulary: the words the share steps write into row 0 of the working
// table and the fractions they stand for. Parsing always compares Arabic words.
#pragma once

#include <array>
#include <string_view>

#include "engine/hisab.h"

namespace zalvar {

namespace word {
inline constexpr std::string_view kAll = "المال";
inline constexpr std::string_view kMale2Female = "ذ-2ث";
inline constexpr std::string_view kNothing = "لاشيء";
inline constexpr std::string_view kQuarter = "ربع";
inline constexpr std::string_view kEighth = "ثمن";
inline constexpr std::string_view kSixth = "سدس";
inline constexpr std::string_view kUnknown = "؟";
inline constexpr std::string_view kHalfRadd = "نصف_ورد";
inline constexpr std::string_view kRemainder = "الباقي";
inline constexpr std::string_view kSixthRadd = "سدس_ورد";
inline constexpr std::string_view kSixthAsb = "سدس_وتعصيب ";
inline constexpr std::string_view kTwoThirdsRadd = "ثلثان_ورد";
inline constexpr std::string_view kHalf = "نصف";
inline constexpr std::string_view kTwoThirds = "ثلثان";
inline constexpr std::string_view kImpossible = "مستحيل";
inline constexpr std::string_view kThirdRadd = "ثلث_ورد";
inline constexpr std::string_view kThird = "ثلث";
inline constexpr std::string_view kPartners = "شركاء";
inline constexpr std::string_view kRaddMark = "ورد";
inline constexpr std::string_view kRaddSuffix = "_ورد";
}  // namespace word

// A share word (hosa) and the fraction it stands for.
struct HosaWord {
  std::string_view word;
  frec fraction;
};

// Numbered 1..18; entry 0 is unused. "الباقي" parses as 0/1: the base step gives
// the remainder to the kinds that carry it.
extern const std::array<HosaWord, 19> kHosaVocabulary;

// The fraction of a share word; everything from the first "/" on is ignored.
// Returns false when the word is not in the vocabulary.
bool ParseHosa(std::string_view text, frec& out);

}  // namespace zalvar
