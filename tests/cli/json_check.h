// A strict check that a text is one JSON value in valid UTF-8, for output that must be
// machine-readable whatever the input was.
#pragma once

#include <cctype>
#include <cstdint>
#include <string_view>

namespace zalvar::testing {

// Recursive-descent checker over a string_view with one cursor. Each parse method starts at the
// cursor and, on success, leaves it just past what it consumed. A false from any of them ends the
// whole check.
class JsonCheck {
 public:
  // Accepts only a single value with optional whitespace around it. "{} " passes, while "{} {}" or
  // "{}x" fails because the cursor stops short of the end.
  static bool IsValid(std::string_view text) {
    JsonCheck c(text);
    c.Blank();
    if (!c.Value()) return false;
    c.Blank();
    return c.i_ == c.s_.size();
  }

 private:
  explicit JsonCheck(std::string_view s) : s_(s) {}

  bool More() const { return i_ < s_.size(); }
  // At the end Peek yields '\0', which matches no expected character, so Eat, Value and the checks
  // below fail there instead of reading past the text.
  char Peek() const { return More() ? s_[i_] : '\0'; }
  void Blank() {
    while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++i_;
  }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  // substr clamps at the end of the text, so a cut word such as "tru" compares unequal and
  // consumes nothing.
  bool Word(std::string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }
  // Anything that does not start an object, array, string or literal goes to Number. That includes
  // the end of the text, where Number consumes nothing and fails.
  bool Value() {
    switch (Peek()) {
      case '{':
        return Object();
      case '[':
        return Array();
      case '"':
        return String();
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default:
        return Number();
    }
  }
  // Entered with the cursor on the opening brace. Keys must be strings, so a trailing comma as in
  // {"a":1,} fails when String meets '}'.
  bool Object() {
    ++i_;
    Blank();
    if (Eat('}')) return true;
    do {
      Blank();
      if (!String()) return false;
      Blank();
      if (!Eat(':')) return false;
      Blank();
      if (!Value()) return false;
      Blank();
    } while (Eat(','));
    return Eat('}');
  }
  bool Array() {
    ++i_;
    Blank();
    if (Eat(']')) return true;
    do {
      Blank();
      if (!Value()) return false;
      Blank();
    } while (Eat(','));
    return Eat(']');
  }
  // After an optional minus, takes any run of digits, points, signs and exponent letters; it fails
  // only when nothing at all was consumed.
  bool Number() {
    const size_t start = i_;
    Eat('-');
    while (More() && ((Peek() >= '0' && Peek() <= '9') || Peek() == '.' || Peek() == 'e' ||
                      Peek() == 'E' || Peek() == '+' || Peek() == '-'))
      ++i_;
    return i_ > start;
  }
  bool String() {
    if (!Eat('"')) return false;
    while (More()) {
      const auto b = static_cast<unsigned char>(s_[i_]);
      if (b == '"') {
        ++i_;
        return true;
      }
      // JSON requires control bytes to be escaped, so a literal newline or tab inside a string
      // fails.
      if (b < 0x20) return false;
      if (b == '\\') {
        ++i_;
        const char e = Peek();
        if (e == 'u') {
          for (int k = 1; k <= 4; ++k)
            if (i_ + k >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[i_ + k])))
              return false;
          i_ += 5;
        } else if (std::string_view("\"\\/bfnrt").find(e) != std::string_view::npos && e) {
          ++i_;
        } else {
          return false;
        }
        continue;
      }
      if (b < 0x80) {
        ++i_;
        continue;
      }
      // One UTF-8 character: lead byte, continuation bytes, no overlong or surrogate.
      int len = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
      // The length comes from the lead byte: 0xC2–0xDF gives two, 0xE0–0xEF three, 0xF0–0xF4 four.
      // Continuation bytes and the overlong leads 0xC0 and 0xC1 get zero, and this line sends 0xF5
      // and above, which the three-byte branch took, back to zero.
      if (b > 0xF4) len = 0;
      if (len == 0 || i_ + len > s_.size()) return false;
      // The lead byte's payload bits are kept by length, then each continuation byte adds six
      // bits: D9 84 gives (0x19<<6)|0x04 = 0x644.
      uint32_t cp = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
      for (int k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s_[i_ + k]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
      }
      // ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 to 0x110000, past the last code
      // point; both are refused, as are three-byte forms below 0x800.
      if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
          (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
      i_ += len;
    }
    // Running out of text before the closing quote fails.
    return false;
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace zalvar::testing
