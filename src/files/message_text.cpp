// Making foreign text safe and short enough to show in a message.
#include "files/message_text.h"

#include <cstdint>

namespace zalvar {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 character at the start of `s`; 0 when the first
// byte does not start one.
size_t CharacterLength(std::string_view s) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(0);
  if (b < 0x80) return 1;
  size_t len = 0;
  uint32_t cp = 0;
  // Lead bytes 0xC0, 0xC1 and 0xF5 to 0xFF are rejected here. The first two could only start
  // overlong two-byte forms, and the rest would exceed U+10FFFF.
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  // A character cut off by the end of the text counts as malformed.
  if (s.size() < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  // This catches overlong three- and four-byte forms. For example, E0 80 80 builds cp 0, which is
  // below 0x800, so the result is 0.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return len;
}
}  // namespace

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    // ASCII bytes skip the full decode.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t len = CharacterLength(text.substr(i));
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t len = CharacterLength(text);
    // Only the first byte is replaced, so the bytes after it are tried again as a fresh start. For
    // example, E2 41 becomes U+FFFD followed by 'A'.
    if (len == 0) {
      out += kReplacement;
      text.remove_prefix(1);
    } else {
      out.append(text.data(), len);
      text.remove_prefix(len);
    }
  }
  return out;
}

namespace {
// Control characters as "?", bad bytes as U+FFFD, and after `limit` characters "...".
std::string Cleaned(std::string_view text, size_t limit) {
  std::string out;
  size_t shown = 0;
  while (!text.empty()) {
    // The limit is checked before each character, so "..." appears only when something is left. A
    // text of exactly `limit` characters gets no marker. With a limit of npos, the count never
    // reaches it and nothing is cut.
    if (shown == limit) {
      out += "...";
      break;
    }
    const size_t len = CharacterLength(text);
    const unsigned char b = static_cast<unsigned char>(text[0]);
    if (len == 0) {
      out += kReplacement;
      text.remove_prefix(1);
    } else {
      // Each replacement and each character counts as one toward `limit`, whatever its byte
      // length.
      if (len == 1 && (b < 0x20 || b == 0x7F))
        out += '?';
      else if (len == 2 && b == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0)
        out += '?';  // the C1 control characters
      else
        out.append(text.data(), len);
      text.remove_prefix(len);
    }
    ++shown;
  }
  return out;
}
}  // namespace

std::string ShortInputText(std::string_view text) {
  return Cleaned(text, kShownCharacters);
}

std::string MessageText(std::string_view message) {
  std::string out;
  while (!message.empty()) {
    const size_t open = message.find('\'');
    const size_t close = open == std::string_view::npos ? open : message.find('\'', open + 1);
    // With no quote, or with an opening quote that has no partner, the rest is cleaned but not
    // shortened.
    if (close == std::string_view::npos) {
      out += Cleaned(message, std::string_view::npos);
      break;
    }
    // The opening quote goes out with the text before it. The quoted part is cut to
    // kShownCharacters, and the closing quote is added back. For example, "bad 'x…' here" keeps
    // both quotes around at most 80 characters.
    out += Cleaned(message.substr(0, open + 1), std::string_view::npos);
    out += Cleaned(message.substr(open + 1, close - open - 1), kShownCharacters);
    out += '\'';
    message.remove_prefix(close + 1);
  }
  return out;
}

}  // namespace zalvar
