// Text taken from the user's input or files and put into a message: kept short,
// free of control characters and valid UTF-8 whatever bytes it came from.
#pragma once

#include <string>
#include <string_view>

namespace zalvar {

// The most characters of one input line a message repeats.
inline constexpr size_t kShownCharacters = 80;

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// `text` with every byte that is not part of a well-formed UTF-8 character replaced
// by U+FFFD.
std::string ValidUtf8(std::string_view text);

// `text` as a message shows it: valid UTF-8, control characters (a TAB, a line end,
// an escape) as "?", and at most kShownCharacters characters, a cut marked by "...".
std::string ShortInputText(std::string_view text);

// A whole message made safe the same way, except that only its quoted parts (between
// single quotes, where messages put what the user gave) are shortened.
std::string MessageText(std::string_view message);

}  // namespace zalvar
