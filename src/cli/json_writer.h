// Writing JSON text into a string: keys and punctuation copied as they are, numbers
// without temporary strings, texts checked for UTF-8 and escaped sixteen bytes at a
// time.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace zalvar::cli {

// A JSON string of any bytes: bytes that are no UTF-8 become U+FFFD.
void JsonString(std::string& out, std::string_view s);

// Writes into a buffer of its own, kept from one writer to the next on the same
// thread, so that each piece is copied without the string's checks and no room is
// cleared before it is written; what was written is appended to `out` at the end.
class JsonOut {
 public:
  explicit JsonOut(std::string& out);
  ~JsonOut();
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

  // `out` with everything written so far, for a writer that appends to it directly.
  std::string& Whole();
  // How much the writer holds since it started or since Whole().
  size_t Size() const { return len_; }
  // Writes again the `n` bytes it wrote at `from` (positions as Size() gave them).
  void Again(size_t from, size_t n) {
    char* p = Room(n);
    std::memcpy(p, buffer_->data.get() + from, n);
    len_ += n;
  }

  struct Buffer {
    std::unique_ptr<char[]> data;
    size_t size = 0;
    bool busy = false;
  };

 private:
  char* Room(size_t n) {
    if (buffer_->size - len_ < n) Grow(n);
    return buffer_->data.get() + len_;
  }
  void Grow(size_t n);
  // Writes s quoted and escaped; false (and nothing written) when s is no UTF-8.
  bool TryString(std::string_view s, bool& plain);

  std::string& out_;
  // The thread's buffer, or this writer's own while another writer holds that.
  Buffer* buffer_;
  Buffer own_;
  size_t len_ = 0;
};

}  // namespace zalvar::cli
