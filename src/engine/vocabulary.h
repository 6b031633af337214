// The share vocabulary: the words the share steps give each kind, the fractions they
// stand for and their texts in both languages. The calculation works on the words'
// identifiers; the texts are written only where a word is shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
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

// A share word (hosa). `Cleared` is the "0" a special case writes over every kind
// before it gives its own words; it stands for no fraction.
enum class Hosa : uint8_t {
  Cleared,
  All,
  Male2Female,
  Nothing,
  Quarter,
  Eighth,
  Sixth,
  Unknown,
  HalfRadd,
  Remainder,
  SixthRadd,
  SixthAsb,
  TwoThirdsRadd,
  Half,
  TwoThirds,
  Impossible,
  ThirdRadd,
  Third,
  Partners,
};
inline constexpr int kHosaCount = 19;

// The explanation a special case adds after a word ("سدس/ثلث الباقي").
enum class HosaWhy : uint8_t { None, ThirdOfRemainder, SharesWithSister, SharesWithGrandfather };
inline constexpr int kHosaWhyCount = 4;

// One kind's share word as the calculation carries it.
struct ShareWord {
  Hosa hosa = Hosa::Nothing;
  HosaWhy why = HosaWhy::None;
  friend bool operator==(ShareWord, ShareWord) = default;
};

// A share word, the fraction it stands for and whether it carries the return mark.
struct HosaWord {
  std::string_view word;
  frec fraction;
  bool radd = false;
};

// Indexed by Hosa. "الباقي" stands for 0/1: the base step gives the remainder to the
// kinds that carry it.
extern const std::array<HosaWord, kHosaCount> kHosaVocabulary;

inline const HosaWord& Vocabulary(Hosa h) { return kHosaVocabulary[static_cast<size_t>(h)]; }

// The word with the return mark ("ثلثان" -> "ثلثان_ورد"); a word without one stays.
Hosa WithRadd(Hosa h);

// The text of a share word as the result table, the result value and the notes show
// it: Arabic, or English as the word pairs render it.
const std::string& ShareWordText(ShareWord w, bool arabic);

// The fraction of a share word's Arabic text; everything from the first "/" on is
// ignored. Returns false when the text is not a word of the vocabulary.
bool ParseHosa(std::string_view text, frec& out);

}  // namespace zalvar
