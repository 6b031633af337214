// Writing JSON text into a string: keys and punctuation copied as they are, numbers
// without temporary strings, texts checked for UTF-8 and escaped sixteen bytes at a
// time.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace zalvar::cli {

// A JSON string of any bytes: bytes that are no UTF-8 become U+FFFD.
void JsonString(std::string& out, std::string_view s);

// Whether `bytes`, texts copied between quotes without a check and the writer's own
// JSON around them, are what the checking writer would have written: no byte to
// escape, UTF-8, and exactly `quotes` quote marks (the writer's own). `wide` lets the
// check take 32 bytes a step where the processor can.
bool WrittenAsChecked(std::string_view bytes, size_t quotes, bool wide = true);

// Writes into a buffer of its own, kept from one writer to the next on the same
// thread, so that each piece is copied without the string's checks and no room is
// cleared before it is written; what was written is appended to `out` at the end.
class JsonOut {
 public:
  explicit JsonOut(std::string& out);
  ~JsonOut();
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;

  // A literal of the program's own that needs no escaping (keys, punctuation), with
  // its quotes counted when it is compiled.
  struct Literal {
    template <size_t N>
    consteval Literal(const char (&s)[N]) : text(s, N - 1) {
      for (char c : text) quotes += c == '"';
    }
    std::string_view text;
    size_t quotes = 0;
  };
  void Raw(Literal l) { Raw(l.text, l.quotes); }
  // JSON text made before (a quoted name, a key), holding `quotes` quote marks.
  void Raw(std::string_view s, size_t quotes) {
    std::memcpy(Room(s.size()), s.data(), s.size());
    len_ += s.size();
    quotes_ += quotes;
  }
  // Raw(s, quotes), giving where the copy starts, for a caller that fills in parts
  // of a template.
  char* Template(std::string_view s, size_t quotes) {
    char* p = Room(s.size());
    std::memcpy(p, s.data(), s.size());
    len_ += s.size();
    quotes_ += quotes;
    return p;
  }
  // Text of the program's own that is what the checking writer would write (keys,
  // quoted input names, digits): while trusting, when nothing copied unchecked waits
  // before it, it is left out of the check at the end. Returns where the copy starts,
  // for a caller that fills in digits.
  char* Own(std::string_view s, size_t quotes) {
    const bool settled = checkedTo_ == len_;
    char* const p = Template(s, quotes);
    if (settled) {
      checkedTo_ = len_;
      quotesChecked_ = quotes_;
    }
    return p;
  }
  char* Own(Literal l) { return Own(l.text, l.quotes); }
  void Char(char c) {
    *Room(1) = c;
    ++len_;
    quotes_ += c == '"';
  }
  void Int(int64_t v) {
    if (static_cast<uint64_t>(v) < 10) {  // most counts, kinds and special cases
      *Room(1) = static_cast<char>('0' + v);
      ++len_;
      return;
    }
    LongInt(v);
  }
  // A quoted string, escaped; bytes that are no UTF-8 become U+FFFD.
  void String(std::string_view s) {
    if (trusting_)
      Quoted(s);
    else
      CheckedString(s);
  }
  // ["a","b",...]: an array of texts, as the rows of a table are written.
  template <size_t N>
  void Strings(const std::array<std::string, N>& texts) {
    if (!trusting_) {
      Char('[');
      for (size_t i = 0; i < N; ++i) {
        if (i) Char(',');
        CheckedString(texts[i]);
      }
      Char(']');
      return;
    }
    // Room for all of them at once, and no count kept per text.
    size_t size = 1 + 3 * N;
    for (const std::string& t : texts) size += t.size();
    char* p = Room(size);
    *p++ = '[';
    for (size_t i = 0; i < N; ++i) {
      if (i) *p++ = ',';
      *p++ = '"';
      Copy(p, texts[i].data(), texts[i].size());
      p += texts[i].size();
      *p++ = '"';
    }
    *p = ']';
    len_ += size;
    quotes_ += 2 * N;
  }
  // The same for a text that comes back line after line (the absent-relatives text,
  // the notes, the case label): one that was written before and needed no escaping
  // is copied without looking at its bytes again.
  void RepeatedString(std::string_view s);

  // While trusting, String copies a text between quotes without looking at it, and
  // EndTrust tells in one quick pass over those bytes whether that is what the
  // checking writer would have written (no byte to escape, UTF-8, no quote mark the
  // writer did not count). A line of many short texts that almost never need
  // escaping costs one pass instead of a check per text. RepeatedString still
  // checks, or copies what it checked before, and leaves its bytes out of the pass.
  void Trust();
  // Whether everything written since Trust() is as checked; the writer checks each
  // text from here on.
  bool EndTrust();
  // Forgets what was written since `size` (a Size()), with the quotes counted then.
  void Rewind(size_t size, size_t quotes) {
    len_ = size;
    quotes_ = quotes;
  }
  bool Trusting() const { return trusting_; }
  // The quote marks written so far, as the writer counted them.
  size_t Quotes() const { return quotes_; }

  // `out` with everything written so far, for a writer that appends to it directly;
  // never while trusting, as what is handed over cannot be rewound.
  std::string& Whole();
  // How much the writer holds since it started or since Whole().
  size_t Size() const { return len_; }
  // Writes again the `n` bytes it wrote at `from` (positions as Size() gave them),
  // which hold `quotes` quote marks.
  void Again(size_t from, size_t n, size_t quotes) {
    char* p = Room(n);
    std::memcpy(p, buffer_->data.get() + from, n);
    len_ += n;
    quotes_ += quotes;
  }

  // Room for at most `n` bytes that the caller writes itself, then Wrote() with how
  // many it wrote and the quote marks among them: one heir of a trusted object.
  char* Reserve(size_t n) { return Room(n); }
  void Wrote(size_t n, size_t quotes) {
    len_ += n;
    quotes_ += quotes;
  }
  // A copy that stays inline for the short texts of a result.
  static void Copy(char* to, const char* from, size_t n) {
    if (n > 32) {
      std::memcpy(to, from, n);
    } else if (n >= 16) {
      char a[16], b[16];
      std::memcpy(a, from, 16);
      std::memcpy(b, from + n - 16, 16);
      std::memcpy(to, a, 16);
      std::memcpy(to + n - 16, b, 16);
    } else if (n >= 8) {
      uint64_t a, b;
      std::memcpy(&a, from, 8);
      std::memcpy(&b, from + n - 8, 8);
      std::memcpy(to, &a, 8);
      std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4) {
      uint32_t a, b;
      std::memcpy(&a, from, 4);
      std::memcpy(&b, from + n - 4, 4);
      std::memcpy(to, &a, 4);
      std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0) {
      const char a = from[0], b = from[n / 2], c = from[n - 1];
      to[0] = a;
      to[n / 2] = b;
      to[n - 1] = c;
    }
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
  // Checks what was copied unchecked since the last check.
  void Settle();
  void CheckedString(std::string_view s);
  void LongInt(int64_t v);
  // s between quotes, as it is.
  void Quoted(std::string_view s) {
    const size_t n = s.size();
    char* p = Room(n + 2);
    p[0] = '"';
    Copy(p + 1, s.data(), n);
    p[n + 1] = '"';
    len_ += n + 2;
    quotes_ += 2;
  }

  std::string& out_;
  // The thread's buffer, or this writer's own while another writer holds that.
  Buffer* buffer_;
  Buffer own_;
  size_t len_ = 0;
  size_t quotes_ = 0;
  bool trusting_ = false;
  // While trusting: how far the bytes are checked, the quotes counted up to there,
  // and whether a check failed.
  size_t checkedTo_ = 0, quotesChecked_ = 0;
  bool trustFailed_ = false;
};

}  // namespace zalvar::cli
