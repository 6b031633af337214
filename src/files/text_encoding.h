// Case files written by other programs in another encoding: UTF-8 (with or without
// a byte-order mark) and UTF-16 are recognised by their first line and read as the
// same text, since no Windows-1256 case file can start that way.
#pragma once

#include <string>
#include <string_view>

namespace zalvar {

enum class TextEncoding { Cp1256, Utf8, Utf8Bom, Utf16Le, Utf16Be };

// The encoding of a file whose first line should be `header` (UTF-8): the byte-order
// marks, then `header` itself in UTF-8 or UTF-16; Windows-1256 otherwise.
TextEncoding DetectEncoding(std::string_view bytes, std::string_view header);

// The bytes as UTF-8 text, the byte-order mark dropped; bytes that do not decode
// become U+FFFD.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

}  // namespace zalvar
