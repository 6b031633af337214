// The caption tables.
#include "files/captions.h"

namespace zalvar {

// Each entry ties a menu item name, and a toolbar button name when there is one, to its captions,
// hint and shortcut. FindCommand and BooksMenuCaption look entries up by these names, so a name
// changed here no longer matches a lookup that still uses the old one.
const std::array<CommandCaption, 24> kCommandCaptions = {{
    {"FileM", "", {"&ملف", "&File"}, {"", ""}, ""},
    {"NewM", "NewBtn", {"&جديد", "&New"}, {"ملف جديد", "New File"}, "Ctrl+N"},
    {"OpenM", "OpenBtn", {"&فتح", "&Open"}, {"فتح", "Open"}, "Ctrl+O"},
    {"SaveM", "SaveBtn", {"&حفظ", "&Save"}, {"حفظ", "Save"}, "Ctrl+S"},
    {"SaveAsM", "", {"حفظ با&سم", "Save &As"}, {"", ""}, "Ctrl+A"},
    {"DeductM",
     "",
     {"من التركة الإ&جمالية إلى الصافي...", "From the &Gross Estate..."},
     {"", ""},
     ""},
    {"pdf1", "", {"pdf", "pdf"}, {"", ""}, ""},
    {"PrintM", "PrintBtn", {"&طباعة التركة", "&Print Result"}, {"طباعة", "Print"}, "Ctrl+P"},
    {"PrevM", "PrebiewBtn", {"عرض الطباعة", "Print Preview"}, {"عرض الطباعة", "Preview"}, ""},
    {"ExitM", "", {"&خروج", "&Exit"}, {"", ""}, "Ctrl+X"},
    {"N1", "", {"تحرير", "&Edit"}, {"", ""}, ""},
    {"N2", "", {"نسخ", "&Copy"}, {"", ""}, ""},
    {"ViewM", "", {"&عرض", "&View"}, {"", ""}, ""},
    {"WarthaShow", "WarthaSB", {"ال&ورثة", "&Numbers"}, {" الوَرَثة ", "Inheritors"}, "Ctrl+1"},
    {"OneColM",
     "TableSB",
     {"الورثة والتركة", "Inheritors and &Legacy"},
     {"الورثة والتركة", " Inheritors & Legacy "},
     "Ctrl+2"},
    {"TrkaShow", "TarkaSB", {"ال&تركة", "&Result"}, {"التركة", " Legacy "}, "Ctrl+3"},
    {"BooksM", "", {"الكتب", "Books"}, {"", ""}, ""},
    {"OptM", "", {"خيارات", "&Option"}, {"", ""}, ""},
    {"Opt2M", "", {"&خيارات", "&Options"}, {"", ""}, ""},
    {"FontM", "", {"الخ&طوط", "&Font"}, {"", ""}, ""},
    {"BKM", "", {"&لون الخلفية", "Background Color"}, {"", ""}, ""},
    {"ChgLngM",
     "ArEn",
     {"غير لغة البرنامج &E/ع", "Change language E/ع"},
     {"E=English ع=عربي", "E=English ع=عربي"},
     ""},
    {"HelpM", "", {"المساعدة", "&Help"}, {"", ""}, "F1"},
    {"AboutM", "", {"حول البرنامج", "&About"}, {"", ""}, ""},
}};

// FindWindowText looks these up by the exact control name. A hint is its own entry under the
// control name plus ".Hint", so "NameEd" and "NameEd.Hint" are found separately.
const std::array<ControlText, 13> kWindowTexts = {{
    {"NameLB", {" اسم المتوفى ", " Dead: "}},
    {"LastCaseChk", {"حفظ آخر مسألة", "Save Last Case"}},
    {"TrkLabel", {" التركة ", " Patrimony "}},
    {"RhmBtn", {"ذوو الأرحام", "Relatives-Maternal"}},
    {"AkhwaSum", {"عدد الأخوة 2 فأكثر", "Many brothers"}},
    {"AkhwaSum.Hint",
     {"الأشقاء مع الأخوة لأب مع الأخوة لأم "
      "\u064B\n\r"
      "نحتاج معرفة عددهم ولو أن بعضهم محجوب لحساب حصة الأم",
      "I need it to calculate the Mother's portion"}},
    {"sex", {"الجنس", "Sex"}},
    {"sex.Male", {"&ذكر", "&Male"}},
    {"sex.Female", {"أن&ثى", "&Female"}},
    {"AllZeroBtn", {"حذف الأعداد", "All Zero"}},
    {"ArEn", {"ع", "E"}},
    {"NameEd.Placeholder", {"اسم المتوفى", "Name of the deceased"}},
    {"NameEd.Hint", {"نقر مزدوج لتغيير الاسم", "Double-click to change the name"}},
}};

// Only the parts each dialog has are listed. Grandmothers and Grandfathers have no count label,
// and only Descendants has the group labels and the second count label, so DialogText gives an
// empty text for the other combinations.
const std::array<DialogCaption, 21> kDialogCaptions = {{
    {DetailDialog::Uncles, DialogPart::Caption, {"الأعمام وأبناءهم", "Uncles and their sons"}},
    {DetailDialog::Uncles, DialogPart::CountLabel, {"عددهم", "count"}},
    {DetailDialog::Uncles, DialogPart::Ok, {"&موافق", "&Ok"}},
    {DetailDialog::Uncles, DialogPart::Cancel, {"&تجاهل", "&Cancel"}},
    {DetailDialog::Grandmothers, DialogPart::Caption, {"جدات ", "Grandmothers"}},
    {DetailDialog::Grandmothers, DialogPart::Ok, {"&موافق", "&Ok"}},
    {DetailDialog::Grandmothers, DialogPart::Cancel, {"&تجاهل", "&Cancel"}},
    {DetailDialog::Nephews,
     DialogPart::Caption,
     {"أبناء الأخوة الأشقاء ولأب", "Sons of brothers (not maternal)"}},
    {DetailDialog::Nephews, DialogPart::CountLabel, {"عددهم", "count"}},
    {DetailDialog::Nephews, DialogPart::Ok, {"&موافق", "&Ok"}},
    {DetailDialog::Nephews, DialogPart::Cancel, {"&تجاهل", "&Cancel"}},
    {DetailDialog::Grandfathers, DialogPart::Caption, {"الجد", "Grandfather (male line only)"}},
    {DetailDialog::Grandfathers, DialogPart::Ok, {"&موافق", "&Ok"}},
    {DetailDialog::Grandfathers, DialogPart::Cancel, {"&تجاهل", "&Cancel"}},
    {DetailDialog::Descendants, DialogPart::Caption, {"الفرع الوارث", "Inheriting descendants"}},
    {DetailDialog::Descendants,
     DialogPart::FemaleGroup,
     {"الفرع الوارث من الإناث", "Female inheriting descendants"}},
    {DetailDialog::Descendants,
     DialogPart::MaleGroup,
     {"الفرع الوارث من الذكور", "Male inheriting descendants"}},
    {DetailDialog::Descendants, DialogPart::CountLabel, {"الأعداد", "count"}},
    {DetailDialog::Descendants, DialogPart::SecondCountLabel, {"عددهم", "count"}},
    {DetailDialog::Descendants, DialogPart::Ok, {"&موافق", "&Ok"}},
    {DetailDialog::Descendants, DialogPart::Cancel, {"&تجاهل", "&Cancel"}},
}};

namespace lang {
// The result table's column headers in column order; callers pick the language with In.
const std::array<BiText, 8> kResultHeaders = {{
    {" م", "No."},
    {"الاسم", "Name"},
    {"القرابة", "Relationship"},
    {"العدد", "Count"},
    {"النسبة", "Proportion"},
    {"التصحيح", "Correction"},
    {"النسبة%", "Proportion %"},
    {"الحصة النهائية", "Final portion"},
}};
}  // namespace lang

// A linear search that matches either the menu name or the button name. The empty check on button
// keeps FindCommand("") from matching the commands that have no button, so it returns nullptr, as
// it does for any unknown name.
const CommandCaption* FindCommand(std::string_view menuOrButton) {
  for (const auto& c : kCommandCaptions)
    if (c.menu == menuOrButton || (!c.button.empty() && c.button == menuOrButton)) return &c;
  return nullptr;
}

const BiText* FindWindowText(std::string_view control) {
  for (const auto& t : kWindowTexts)
    if (t.control == control) return &t.text;
  return nullptr;
}

// English always takes the caption of the "BooksM" entry, which the table holds, so the
// dereference always finds an entry. Arabic depends on booksShown: a shown panel gives the hide
// text and a hidden panel gives the show text.
std::string_view BooksMenuCaption(bool arabicLanguage, bool booksShown) {
  if (!arabicLanguage) return FindCommand("BooksM")->caption.english;
  return (booksShown ? lang::kHideBooks : lang::kShowBooks).arabic;
}

// The first entry with both this dialog and this part wins. For example, (Grandmothers,
// CountLabel) has no entry and gives an empty view.
std::string_view DialogText(DetailDialog dialog, DialogPart part, bool arabicLanguage) {
  for (const auto& c : kDialogCaptions)
    if (c.dialog == dialog && c.part == part) return c.text.In(arabicLanguage);
  return {};
}

}  // namespace zalvar
