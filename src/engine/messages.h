// The fixed catalogue of explanatory messages, numbered 1..31.
#pragma once

#include <string>
#include <string_view>

namespace zalvar {

// The numbered messages; 7 is an empty text and has no name.
enum MessageId : int {
  // in the mushtaraka the full sisters inherit as the brothers do
  kMsgMushtarakaSistersAsBrothers = 1,
  // a full sister residuary beside daughters excludes the farther agnates
  kMsgFullSisterResiduaryExcludes = 2,
  // a paternal half-sister residuary beside daughters excludes the farther agnates
  kMsgPaternalSisterResiduaryExcludes = 3,
  kMsgPaternalBrothersCounted = 4,  // the paternal brothers are counted only, for the mu'adda
  kMsgPaternalSistersCounted = 5,   // the paternal sisters are counted only, for the mu'adda
  // the daughters exclude the son's daughters when no son's son stands beside them
  kMsgDaughtersExcludeSonsDaughters = 6,
  kMsgBlessedSon = 8,      // the blessed son (a male descendant who makes his sisters inherit)
  kMsgBlessedBrother = 9,  // the blessed brother
  // two full sisters exclude the paternal sisters when no paternal brother is present
  kMsgTwoFullSistersExcludePaternalSisters = 10,
  kMsgUmariyyaHusband = 11,        // special case: husband, mother and father
  kMsgUmariyyaWife = 12,           // special case: wife, mother and father
  kMsgMushtaraka = 13,             // special case: the mushtaraka
  kMsgAkdariyya = 14,              // special case: the akdariyya
  kMsgMuaddah = 15,                // the mu'adda: grandfather with full and paternal siblings
  kMsgAwl = 16,                    // increase ('awl)
  kMsgSpecialCase = 17,            // special case
  kMsgRadd = 18,                   // return (radd)
  kMsgJdThirdOfRemainder = 19,     // the grandfather takes a third of the remainder
  kMsgJdSixthOfEstate = 20,        // the grandfather takes a sixth of the estate
  kMsgJdSharing = 21,              // the grandfather shares with the siblings
  kMsgJdThirdOfEstate = 22,        // the grandfather takes a third of the estate
  kMsgTrueGrandfather = 23,        // the true grandfather
  kMsgSpouseTwoWays = 24,          // a spouse who also inherits as a cousin
  kMsgNoRadd = 25,                 // no return to the sharers
  kMsgRaddToSharers = 26,          // the remainder returns to the sharers
  kMsgKindredBeforeTreasury = 27,  // distant kindred before the treasury
  kMsgTreasuryBeforeKindred = 28,  // the treasury before the distant kindred
  kMsgJdSixthWithAwl = 29,         // the grandfather takes a sixth and the case is increased
  kMsgMalikiyya = 30,              // special case: the malikiyya
  kMsgShibhMalikiyya = 31,         // special case: shibh al-malikiyya
};

// Message x in Arabic (arabic = true) or its English key ("M1".."M28"; 29..31
// have no English text). Any other x gives an empty text.
std::string msg(int x, bool arabic);

namespace note {
// Status texts that are not numbered messages.
inline constexpr std::string_view kNotesTitle = "ملاحظات المسألة";
inline constexpr std::string_view kNotesMadhhabPrefix = "--- -- --";
inline constexpr std::string_view kMushtarakaShared = "المشتركة : يتم التشريك على المذهب المالكي والشافعي";
inline constexpr std::string_view kMushtarakaNotShared =
    "المشتركة: لا يتم التشريك على المذهبين الحنفي والحنبلي";
inline constexpr std::string_view kHanbaliAkdariyya = "الحنبلي في اللأكدرية لا يورث اللأخت";
inline constexpr std::string_view kJdOneKind = "جد  ونوع واحد ";
inline constexpr std::string_view kJdTwoKinds = "جد  ونوعان ";
inline constexpr std::string_view kWithFarth = "وذوي فروض";
inline constexpr std::string_view kWithoutFarth = "دون ذوي فروض";
}  // namespace note

}  // namespace zalvar
