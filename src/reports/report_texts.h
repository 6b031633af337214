// Fixed texts of the printed report that no other unit shows.
#pragma once

#include <string_view>

namespace zalvar::report_text {

inline constexpr std::string_view kBasmala = "بسم الله الرحمن الرحيم";
// The three lines of the case title, joined by kTitleLineBreak.
inline constexpr std::string_view kTitleLead = " هذه تركة : ";
inline constexpr std::string_view kTitleNoName = "XXXXXXXXXXXXXXXX";
inline constexpr std::string_view kTitleMiddle = "    ";
inline constexpr std::string_view kTitleDisclaimer = " نسخة غير معتمدة شرعياً";
inline constexpr std::string_view kTitleLeadEn = " The estate of: ";
inline constexpr std::string_view kTitleDisclaimerEn = " Not an officially approved copy";
inline constexpr std::string_view kTitleLineBreak = "\n\r";

// Job titles of the books-text print.
inline constexpr std::string_view kBooksSelectionFrom = "التحديد من";
inline constexpr std::string_view kBooksNoNode = " نقاط";
inline constexpr std::string_view kBooksWhole = " كاملاً";

// What the report's PDF export shows before it writes.
inline constexpr std::string_view kPdfExportMessage = "--------------:";

}  // namespace zalvar::report_text
