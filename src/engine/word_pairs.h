// The program's ordered English/Arabic word pairs and the translation that composed
// texts (relation names with degrees, share words) go through in place.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zalvar {

struct WordPair {
  std::string_view english;
  std::string_view arabic;
};

// In this order; blanks inside and at the end of the texts belong to them.
extern const std::array<WordPair, 57> kWordPairs;

// For each pair in order, while the text contains the pair's source, its first
// occurrence is replaced by the pair's target. The source is the English text when
// translating to Arabic and the Arabic text otherwise.
void Translate(std::string& text, bool toArabic);
std::string Translated(std::string text, bool toArabic);

// A share word of the result table in English: each part of the word ("ثلثان",
// "ورد", the explanation after "/") is matched whole, so "ثلثان_ورد" reads
// "2/3 & return" rather than going through the pairs in order.
std::string ShareWordInEnglish(const std::string& word);

}  // namespace zalvar
