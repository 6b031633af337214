// The decimal text of an integer appended to a string, for the engine's texts (the
// result table's numbers, the fractions "U/D"): written into the string's own
// storage, so a cell that keeps its capacity from one calculation to the next
// takes no allocation.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace zalvar {

// Room for any int64_t's text: 19 digits and a sign.
using IntChars = char[20];

// The decimal text of `v` written into `buf`, as a view of it, for a text that
// is used where it is written (a table cell read before the next row).
inline std::string_view IntText(IntChars& buf, int64_t v) {
  const char* const end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string_view(buf, static_cast<size_t>(end - buf));
}

inline void AppendInt(std::string& out, int64_t v) {
  // Row numbers and counts are mostly one or two digits: pushed as they are.
  if (v >= 0 && v < 10) {
    out += static_cast<char>('0' + v);
    return;
  }
  if (v >= 10 && v < 100) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
    return;
  }
  IntChars buf;
  out += IntText(buf, v);
}

}  // namespace zalvar
