/*
 * Holds the ordered English/Arabic word pairs and translates text by replacing, pair by pair in
 * table order, every occurrence of one side with the other. ShareWordInEnglish splits a share word
 * at each "_" and "/". It tries each part whole against the Arabic side first and falls back to
 * the ordered translation, then rejoins the parts.
 */
#include "engine/word_pairs.h"

namespace zalvar {

// Order matters: a longer text comes before a shorter one it contains, so the compound is replaced
// whole. When "son son " is translated to Arabic, pair 16 replaces it before pair 17 could replace
// each "son " on its own.
const std::array<WordPair, 57> kWordPairs = {{
    {"sons of son", "أبناء ابن "},                // 1
    {"sonS", "أبناء"},                            // 2
    {"daughterS of son", "بنتا ابن  فأكثر"},      // 3
    {"Dat.s son son ", "بنتا ابن  ابن  فأكثر"},   // 4
    {"2 daughters", "بنتان"},                     // 5
    {"2 daughters ", "بنتا "},                    // 6
    {"daughterS", "بنتان فأكثر"},                 // 7
    {"Dat son", "بنت ابن"},                       // 8
    {"daughter ", "بنت "},                        // 9
    {"WiveS", "زوجات"},                           // 10
    {"Husband ", "زوج "},                         // 11
    {"Cousin(two)", "ابن عم شقيق"},               // 12
    {"Cousin(Fth)", "ابن عم أخ لأب"},             // 13
    {"son-brother", "ابن شقيق"},                  // 14
    {"son-half brother", "ابن أخ لأب"},           // 15
    {"son son ", "ابن ابن "},                     // 16
    {"son ", "ابن "},                             // 17
    {"Uncle(two)", "عم شقيق"},                    // 18
    {"Uncle(Fth)", "عم لأب"},                     // 19
    {"Uncle", "عم"},                              // 20
    {"Grandfather ", "جد "},                      // 21
    {"GrandmotherS", "جدات"},                     // 22
    {"Grandmother ", "جدة "},                     // 23
    {"Mother's OffspringS", "أخوة وأخوات لأم"},   // 24
    {"1 Mother's Offspring", "أخ أو أخت لأم"},    // 25
    {"MT.", "أم "},                               // 26
    {"Organized Treasury", "بيت المال المنتظم"},  // 27
    {"Treasury", "بيت المال"},                    // 28
    {"Relatives-Maternal", "ذوو الأرحام"},        // 29
    {"Half BrotherS", "أخوة لأب"},                // 30
    {"Half Brother", "أخ لأب"},                   // 31
    {"Half SisterS", "أختان لأب فأكثر"},          // 32
    {"Half Sisters", "أخوات لأب"},                // 33
    {"Half Sister", "أخت لأب"},                   // 34
    {"BrotherS ", "أشقاء "},                      // 35
    {"Brother ", "شقيق "},                        // 36
    {"SisterS", "شقيقتان فأكثر"},                 // 37
    {"Sisters ", "شقيقات "},                      // 38
    {"Sister ", "شقيقة "},                        // 39
    {"Interests of Moslems", "مصالح المسلمين"},   // 40
    {"Manumitter", "المعتِق فعصبته أو المعتِقة"},   // 41
    {"From FT.", "لأب "},                         // 42
    {"FT.", "أب "},                               // 43
    {"...", "فأكثر"},                             // 44
    {"1/2", "نصف"},                               // 45
    {"1/3", "ثلث"},                               // 46
    {"1/4", "ربع"},                               // 47
    {"1/6", "سدس"},                               // 48
    {"1/8", "ثمن"},                               // 49
    {"2/3", "ثلثان"},                             // 50
    {"& return", "ورد"},                          // 51
    {"The remain", "الباقي"},                     // 52
    {"M-2F", "ذ-2ث"},                             // 53
    {"Nothing", "لاشيء"},                         // 54
    {"Everything", "المال"},                      // 55
    {"Inheritors", "الورثة"},                     // 56
    {"Count", "العدد"},                           // 57
}};

void Translate(std::string& text, bool toArabic) {
  for (const auto& pair : kWordPairs) {
    const std::string_view from = toArabic ? pair.english : pair.arabic;
    const std::string_view to = toArabic ? pair.arabic : pair.english;
    // No target contains its own source, so each replacement removes one
    // occurrence; the bound only guards that property.
    size_t budget = text.size() + 1;
    // The search starts again from the beginning after each replacement, so it also finds an
    // occurrence that a replacement forms together with the text around it.
    for (size_t at = text.find(from); at != std::string::npos && budget-- > 0;
         at = text.find(from)) {
      text.replace(at, from.size(), to);
    }
  }
}

// The text is taken by value, so the caller's string is left as it is and the translated copy is
// returned.
std::string Translated(std::string text, bool toArabic) {
  Translate(text, toArabic);
  return text;
}

std::string ShareWordInEnglish(const std::string& word) {
  // A part equal to one pair's Arabic text takes that pair's English directly. Only other parts go
  // through the pairs in order: "ثلث الباقي" becomes "1/3 الباقي" at pair 46 and "1/3 The remain"
  // at pair 52.
  auto part = [](std::string_view token) {
    for (const auto& pair : kWordPairs)
      if (pair.arabic == token) return std::string(pair.english);
    return Translated(std::string(token), false);
  };
  std::string out;
  size_t start = 0;
  while (true) {
    // At the last part cut is npos, and npos minus start still reaches past the end, so substr
    // takes the rest of the word.
    const size_t cut = word.find_first_of("_/", start);
    out += part(std::string_view(word).substr(start, cut - start));
    if (cut == std::string::npos) break;
    // Each separator stays in place in the output: "_" becomes a blank and "/" stays a slash.
    out += word[cut] == '_' ? ' ' : '/';
    start = cut + 1;
  }
  return out;
}

}  // namespace zalvar
