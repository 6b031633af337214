// The fixed catalogue of explanatory messages, numbered 1..31.
#pragma once

#include <string>
#include <string_view>

namespace zalvar {

// Message x in Arabic (arabic = true) or its English key ("M1".."M28"; 29..31
// have no English text). Any other x gives an empty text.
const std::string& msg(int x, bool arabic);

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
