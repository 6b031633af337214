// Conversion between the Windows-1256 bytes of the program's files and the UTF-8
// text used everywhere inside the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zalvar {

// What a character that Windows-1256 cannot represent becomes when written.
inline constexpr char kCp1256Replacement = '?';

// Every byte has a meaning in Windows-1256, so decoding never fails.
std::string Cp1256ToUtf8(std::string_view bytes);

// Characters outside Windows-1256, and bytes that are not valid UTF-8, become
// kCp1256Replacement (one per character or per invalid byte).
std::string Utf8ToCp1256(std::string_view text);

// Appends the UTF-8 form of one character.
void AppendUtf8(std::string& out, char32_t c);
// Decodes one UTF-8 character at `pos`; returns its length, or 0 when the bytes there
// are not a well-formed character (overlong forms and surrogates included).
size_t NextUtf8(std::string_view s, size_t pos, char32_t& c);
// Byte length of the first `chars` characters of a UTF-8 text (all of it when shorter).
size_t Utf8Prefix(std::string_view s, int chars);

}  // namespace zalvar
