// The decimal text of an integer appended to a string, for the engine's texts (the
// result table's numbers, the fractions "U/D"): written into the string's own
// storage, so a cell that keeps its capacity from one calculation to the next
// takes no allocation.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace zalvar {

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
  char buf[20];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

}  // namespace zalvar
