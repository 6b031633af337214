// Writing JSON text into a string: keys and punctuation copied as they are, numbers
// without temporary strings, texts checked for UTF-8 and escaped sixteen bytes at a
// time.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zalvar::cli {

// A JSON string of any bytes: bytes that are no UTF-8 become U+FFFD.
void JsonString(std::string& out, std::string_view s);

// Appends to `out` through its own length count, so that each piece is copied
// without the string's checks; room is made in steps and `out` is trimmed to what
// was written when the writer goes.
class JsonOut {
 public:
  // `step`: the room made beyond what a piece needs, for a writer of many pieces.
  explicit JsonOut(std::string& out, size_t step = 4096)
      : out_(out), len_(out.size()), step_(step) {}
  ~JsonOut() { out_.resize(len_); }
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;

  // Text that needs no escaping: keys, punctuation, literals.
  void Raw(std::string_view s) {
    std::memcpy(Room(s.size()), s.data(), s.size());
    len_ += s.size();
  }
  void Char(char c) {
    *Room(1) = c;
    ++len_;
  }
  void Int(int64_t v);
  // A quoted string, escaped; bytes that are no UTF-8 become U+FFFD.
  void String(std::string_view s);
  // The same for a text that comes back line after line (the absent-relatives text,
  // the notes, the case label): one that was written before and needed no escaping
  // is copied without looking at its bytes again.
  void RepeatedString(std::string_view s);

  // The string as written so far, for a writer that appends to it directly; Resume
  // takes up after it.
  std::string& Whole() {
    out_.resize(len_);
    return out_;
  }
  void Resume() { len_ = out_.size(); }

 private:
  char* Room(size_t n) {
    if (out_.size() - len_ < n) Grow(n);
    return out_.data() + len_;
  }
  void Grow(size_t n);
  // Writes s quoted and escaped; false (and nothing written) when s is no UTF-8.
  bool TryString(std::string_view s, bool& plain);

  std::string& out_;
  size_t len_;
  size_t step_;
};

}  // namespace zalvar::cli
