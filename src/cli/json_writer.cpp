#include "cli/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "files/message_text.h"

namespace zalvar::cli {

namespace {
// What a byte is to the JSON writer: copied as it is, escaped, the first byte of a
// character of 2, 3 or 4 bytes, or no start of a character at all.
enum ByteClass : uint8_t { kPlain, kEscape, kLead2, kLead3, kLead4, kBad };

constexpr std::array<uint8_t, 256> kByteClass = [] {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    uint8_t c = kPlain;
    if (b < 0x20 || b == '"' || b == '\\')
      c = kEscape;
    else if (b >= 0x80 && b < 0xC2)
      c = kBad;
    else if (b >= 0xC2 && b <= 0xDF)
      c = kLead2;
    else if (b >= 0xE0 && b <= 0xEF)
      c = kLead3;
    else if (b >= 0xF0 && b <= 0xF4)
      c = kLead4;
    else if (b > 0xF4)
      c = kBad;
    t[b] = c;
  }
  return t;
}();

bool Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 character of 2 to 4 bytes at s[i] (no overlong
// form, no surrogate, nothing above U+10FFFF); 0 when there is none.
size_t MultiByteLength(std::string_view s, size_t i, uint8_t cls) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const size_t len = cls == kLead2 ? 2 : cls == kLead3 ? 3 : 4;
  if (s.size() - i < len) return 0;
  for (size_t k = 1; k < len; ++k)
    if (!Continuation(at(k))) return 0;
  const unsigned char lead = at(0), second = at(1);
  if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
  if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
  if (lead == 0xF0 && second < 0x90) return 0;  // overlong
  if (lead == 0xF4 && second >= 0x90) return 0;  // above U+10FFFF
  return len;
}

#ifdef __SSE2__
// How many of the first `n` (1..16) bytes of v, which start at a character, are
// whole characters of ASCII without anything to escape and of two-byte UTF-8 (Arabic
// text): n; for a full block of 16 also 15 when its last byte starts a character
// that goes on in the next block; else 0.
size_t PlainPrefix(__m128i v, size_t n) {
  const int valid = n == 16 ? 0xFFFF : (1 << n) - 1;
  const auto eq = [&](int b) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(b))); };
  const __m128i below = _mm_set1_epi8(0x1F);
  const int escape = _mm_movemask_epi8(_mm_or_si128(
                         _mm_or_si128(eq('"'), eq('\\')), _mm_cmpeq_epi8(_mm_min_epu8(v, below), v))) &
                     valid;
  if (escape != 0) return 0;
  const int high = _mm_movemask_epi8(v) & valid;
  if (high == 0) return n;
  const auto masked = [&](int mask, int value) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(mask))),
                                            _mm_set1_epi8(static_cast<char>(value)))) &
           valid;
  };
  const int cont = masked(0xC0, 0x80);
  // C2..DF: C0..DF without the overlong C0 and C1.
  const int lead2 = masked(0xE0, 0xC0) & ~masked(0xFE, 0xC0);
  if (high != (cont | lead2)) return 0;
  if (n < 16) return (lead2 << 1) == cont ? n : 0;  // a lead at the very end has no rest
  if ((lead2 << 1 & 0xFFFF) != cont) return 0;
  return (lead2 & 0x8000) == 0 ? 16 : 15;
}

// The last n (1..15) bytes of a text as a block, the bytes after them zero; read with
// loads that stay inside the text.
__m128i TailBlock(const char* p, size_t n) {
  uint64_t lo = 0, hi = 0;
  if (n >= 8) {
    uint64_t last;
    std::memcpy(&lo, p, 8);
    std::memcpy(&last, p + n - 8, 8);
    // Bytes n-8..n-1 of the text: the overlap with the first eight is the same bytes.
    const unsigned shift = 8 * static_cast<unsigned>(n - 8);
    lo |= shift == 0 ? last : last << shift;
    hi = shift == 0 ? 0 : last >> (64 - shift);
  } else if (n >= 4) {
    uint32_t first, last;
    std::memcpy(&first, p, 4);
    std::memcpy(&last, p + n - 4, 4);
    lo = first | uint64_t{last} << (8 * (n - 4));
  } else {
    for (size_t k = 0; k < n; ++k) lo |= uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
  }
  return _mm_set_epi64x(static_cast<long long>(hi), static_cast<long long>(lo));
}
#endif

// Texts that came back and needed no escaping, by a cheap key; a hit is only taken
// when the whole text is equal.
constexpr size_t kRepeatedSlots = 64;
constexpr size_t kRepeatedMinimum = 48;
thread_local std::array<std::string, kRepeatedSlots> repeated;

size_t RepeatedSlot(std::string_view s) {
  uint64_t first, last;
  std::memcpy(&first, s.data(), 8);
  std::memcpy(&last, s.data() + s.size() - 8, 8);
  const uint64_t h = (first ^ (last * 0x9E3779B97F4A7C15u) ^ s.size()) * 0xFF51AFD7ED558CCDu;
  return static_cast<size_t>(h >> 58);
}

thread_local JsonOut::Buffer threadBuffer;
}  // namespace

JsonOut::JsonOut(std::string& out) : out_(out), buffer_(threadBuffer.busy ? &own_ : &threadBuffer) {
  buffer_->busy = true;
}

JsonOut::~JsonOut() {
  out_.append(buffer_->data.get(), len_);
  buffer_->busy = false;
}

std::string& JsonOut::Whole() {
  out_.append(buffer_->data.get(), len_);
  len_ = 0;
  return out_;
}

void JsonOut::Grow(size_t n) {
  const size_t size = std::max(2 * buffer_->size, len_ + n + 4096);
  auto bigger = std::make_unique_for_overwrite<char[]>(size);
  if (len_ != 0) std::memcpy(bigger.get(), buffer_->data.get(), len_);
  buffer_->data = std::move(bigger);
  buffer_->size = size;
}

void JsonOut::Int(int64_t v) {
  char* p = Room(24);
  len_ += static_cast<size_t>(std::to_chars(p, p + 24, v).ptr - p);
}

bool JsonOut::TryString(std::string_view s, bool& plain) {
  const size_t n = s.size();
  // The worst case: every byte a six-byte escape; and a block's worth of slack, as
  // plain blocks are stored whole before they are known to be plain.
  char* const p = Room(6 * n + 2 + 16);
  const char* const src = s.data();
  size_t w = 0, i = 0;
  p[w++] = '"';
  plain = true;
  while (i < n) {
#ifdef __SSE2__
    const size_t left = n - i;
    const __m128i v = left >= 16 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))
                                 : TailBlock(src + i, left);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + w), v);
    if (const size_t ok = PlainPrefix(v, left >= 16 ? 16 : left)) {
      i += ok;
      w += ok;
      continue;
    }
#endif
    // One character the slow way; the next block starts after it.
    const unsigned char b = static_cast<unsigned char>(src[i]);
    const uint8_t cls = kByteClass[b];
    if (cls == kPlain) {
      p[w++] = src[i++];
      continue;
    }
    if (cls != kEscape) {
      const size_t len = cls == kBad ? 0 : MultiByteLength(s, i, cls);
      if (len == 0) return false;
      std::memcpy(p + w, src + i, len);
      i += len;
      w += len;
      continue;
    }
    plain = false;
    ++i;
    switch (b) {
      case '"': std::memcpy(p + w, "\\\"", 2), w += 2; break;
      case '\\': std::memcpy(p + w, "\\\\", 2), w += 2; break;
      case '\n': std::memcpy(p + w, "\\n", 2), w += 2; break;
      case '\r': std::memcpy(p + w, "\\r", 2), w += 2; break;
      case '\t': std::memcpy(p + w, "\\t", 2), w += 2; break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        const char esc[6] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0xF]};
        std::memcpy(p + w, esc, 6);
        w += 6;
      }
    }
  }
  p[w++] = '"';
  len_ += w;
  return true;
}

void JsonOut::String(std::string_view s) {
  const size_t n = s.size();
#ifdef __SSE2__
  // Most texts of a result are short and plain: one block, checked and stored whole.
  if (n < 16) {
    if (n == 0) {
      Raw("\"\"");
      return;
    }
    char* const p = Room(n + 2 + 16);
    const __m128i v = TailBlock(s.data(), n);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 1), v);
    if (PlainPrefix(v, n) == n) {
      p[0] = '"';
      p[n + 1] = '"';
      len_ += n + 2;
      return;
    }
  }
#endif
  bool plain;
  // Input bytes that are not UTF-8 (an estate typed in another code page) would make
  // the whole line invalid JSON: they become U+FFFD.
  if (!TryString(s, plain)) TryString(ValidUtf8(s), plain);
}

void JsonOut::RepeatedString(std::string_view s) {
  if (s.size() < kRepeatedMinimum) {
    String(s);
    return;
  }
  std::string& known = repeated[RepeatedSlot(s)];
  if (known == s) {
    char* p = Room(s.size() + 2);
    p[0] = '"';
    std::memcpy(p + 1, s.data(), s.size());
    p[s.size() + 1] = '"';
    len_ += s.size() + 2;
    return;
  }
  bool plain;
  if (!TryString(s, plain)) {
    TryString(ValidUtf8(s), plain);
  } else if (plain) {
    known.assign(s);
  }
}

void JsonString(std::string& out, std::string_view s) {
  JsonOut(out).String(s);
}

}  // namespace zalvar::cli
