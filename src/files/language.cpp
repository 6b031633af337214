// Lang1: every text of the main case in the current language.
#include "files/language.h"

#include <unordered_map>

namespace zalvar {

namespace {
// Translating runs every word pair over the text. The texts of a case (labels, kind
// names, dialog captions) come back case after case, so their translations are kept;
// a command-line batch in English translates every line.
void TranslateKept(std::string& text, bool toArabic) {
  constexpr size_t kMostKept = 4096;
  thread_local std::unordered_map<std::string, std::string> kept[2];
  auto& memo = kept[toArabic ? 1 : 0];
  if (const auto it = memo.find(text); it != memo.end()) {
    text = it->second;
    return;
  }
  if (memo.size() >= kMostKept) memo.clear();
  std::string original = text;
  Translate(text, toArabic);
  memo.emplace(std::move(original), text);
}
}  // namespace

void Lang1(CaseModel& model) {
  const bool toArabic = model.Arabic();
  for (int i = 1; i <= kInputCount; ++i) {
    HeirInputSlot in = model.Input(i);
    TranslateKept(in.label, toArabic);
    // The renaming step turns these back into labels, so they follow the language
    // too; inputs 1..4 and 27 show their label as hint as well.
    TranslateKept(in.labelHint, toArabic);
    if (i <= bntebn || i == BntEbnEbn) TranslateKept(in.hint, toArabic);
    if (in.countedOnly) in.hint = model.CountedOnlyHint();
    model.SetInput(i, in);
  }
  model.TranslateKindTexts(toArabic, TranslateKept);
  DetailLists lists = model.ChoiceRows();
  for (auto* rows : {&lists.male, &lists.female, &lists.grandfathers, &lists.grandmothers,
                     &lists.nephews, &lists.uncles})
    for (auto& row : *rows) TranslateKept(row.caption, toArabic);
  model.SetChoiceRows(lists);
  // Typed names find their persons again by the relationship's text, which has just
  // changed language: the remembered lines follow it, or every name would be lost.
  std::vector<std::string> names = model.RememberedNames();
  for (std::string& line : names) {
    const size_t mark = line.find("###");
    if (mark == std::string::npos) continue;
    std::string relationship = line.substr(0, mark);
    TranslateKept(relationship, toArabic);
    line = relationship + line.substr(mark);
  }
  model.SetRememberedNames(std::move(names));
  model.RelabelForLanguage();
}

}  // namespace zalvar
