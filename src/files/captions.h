// Fixed captions of the main window and the detail dialogs in both languages, and
// the other fixed texts that follow the language flag; windows and reports read
// them from here.
#pragma once

#include <array>
#include <string_view>

namespace zalvar {

struct BiText {
  std::string_view arabic;
  std::string_view english;
  constexpr std::string_view In(bool arabicLanguage) const {
    return arabicLanguage ? arabic : english;
  }
};

// A command of the main window: its menu item, its toolbar button if it has one,
// the captions and the button's hint. "&" marks the access key.
struct CommandCaption {
  std::string_view menu;
  std::string_view button;  // empty when the command has no toolbar button
  BiText caption;
  BiText hint;  // empty when the command has no toolbar button
  std::string_view shortcut;
};
extern const std::array<CommandCaption, 24> kCommandCaptions;
const CommandCaption* FindCommand(std::string_view menuOrButton);

// Other controls of the main window relabelled on a language switch. A name with a
// ".Hint" suffix is that control's hint.
struct ControlText {
  std::string_view control;
  BiText text;
};
extern const std::array<ControlText, 13> kWindowTexts;
const BiText* FindWindowText(std::string_view control);

// The books menu item after a language switch: in Arabic it says what a click does,
// in English it keeps the menu caption.
std::string_view BooksMenuCaption(bool arabicLanguage, bool booksShown);

enum class DetailDialog { Uncles, Grandmothers, Nephews, Grandfathers, Descendants };
enum class DialogPart { Caption, CountLabel, SecondCountLabel, FemaleGroup, MaleGroup, Ok, Cancel };

struct DialogCaption {
  DetailDialog dialog;
  DialogPart part;
  BiText text;
};
extern const std::array<DialogCaption, 21> kDialogCaptions;
// Empty when the dialog has no such part.
std::string_view DialogText(DetailDialog dialog, DialogPart part, bool arabicLanguage);

// Texts that other units choose by the language flag.
namespace lang {
extern const std::array<BiText, 8> kResultHeaders;
inline constexpr BiText kCountedOnlyHint = {
    "الأخوة لأب لا يرثون بوجود الأشقاء ولكن نحتاج عددهم لحساب المعادة",
    "Share is 0 but we need how many are they for MOAADA"};
inline constexpr BiText kTreasuryOrganized = {"بيت المال المنتظم", "Organized Treasury"};
inline constexpr BiText kTreasury = {"بيت المال", "Treasury"};
inline constexpr BiText kWrongCaseFile = {"هذا ليس هذا ملف تركات لبرنامج زلفار(تالفيك)ـ",
                                          "This is not correct file for ZALVAR software"};
inline constexpr BiText kReportPageCounter = {"الصفحة [PAGE#] من [TOTALPAGES#]",
                                              "Page [PAGE#] of [TOTALPAGES#]"};
inline constexpr BiText kReportContinued = {"...يتبع", "Cont..."};
inline constexpr BiText kReportEnd = {"********** نهاية التركة **********",
                                      "********** END **********"};
inline constexpr BiText kShowBooks = {"عرض الكتب", "Show Books"};
inline constexpr BiText kHideBooks = {"اخفاء الكتب", "Hide Books"};
}  // namespace lang

}  // namespace zalvar
