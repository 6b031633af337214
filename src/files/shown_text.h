// What the windows and the report show for texts the engine keeps in one form: in
// English the message keys "M1".."M28" become sentences, and the few fixed Arabic
// notes and hints become English. The texts the engine keeps are not changed.
#pragma once

#include <string>
#include <string_view>

namespace zalvar {

// The English sentence of message x (1..28); empty for any other number.
std::string_view EnglishMessage(int x);

// `text` as shown in the interface language: unchanged in Arabic; in English a
// message key, alone or after a note number ("3-M4"), becomes its sentence and the
// fixed Arabic notes become English.
std::string ShownText(std::string_view text, bool arabicLanguage);

}  // namespace zalvar
