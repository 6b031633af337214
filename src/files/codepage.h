// Conversion between the Windows-1256 bytes of the program's files and the UTF-8
// text used everywhere inside the program.
#pragma once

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

}  // namespace zalvar
