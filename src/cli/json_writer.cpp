#include "cli/json_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZALVAR_JSON_AVX2 1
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

// Texts that came back, by a cheap key; a hit is only taken when the whole text is
// equal. The absent-relatives texts of everyday cases are a few hundred different
// ones that share their beginning and their end, so the key also samples the middle
// and there are slots for all of them. Texts of the same length that differ only
// where the key does not look share a key: each key has two places, the one last
// used first, so that two such texts on alternate lines are both kept.
constexpr size_t kRepeatedSlots = 512;
constexpr size_t kRepeatedMinimum = 48;
// A text and what it is written as, quotes and escapes included.
struct RepeatedText {
  std::string text, json;
  size_t quotes = 0;
};
thread_local std::array<std::array<RepeatedText, 2>, kRepeatedSlots> repeated;

size_t RepeatedSlot(std::string_view s) {
  const auto word = [&s](size_t at) {
    uint64_t w;
    std::memcpy(&w, s.data() + at, 8);
    return w;
  };
  const size_t n = s.size();  // at least kRepeatedMinimum
  uint64_t h = (word(0) ^ n) * 0x9E3779B97F4A7C15u;
  h = (h ^ word(n / 3)) * 0xFF51AFD7ED558CCDu;
  h = (h ^ word(n / 2)) * 0xC4CEB9FE1A85EC53u;
  h = (h ^ word(2 * n / 3)) * 0x9E3779B97F4A7C15u;
  h = (h ^ word(n - 8)) * 0xFF51AFD7ED558CCDu;
  static_assert(kRepeatedSlots == 512);
  return static_cast<size_t>(h >> 55);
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

void JsonOut::LongInt(int64_t v) {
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
      case '"': std::memcpy(p + w, "\\\"", 2), w += 2, ++quotes_; break;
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
  quotes_ += 2;
  return true;
}

void JsonOut::CheckedString(std::string_view s) {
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
      quotes_ += 2;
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
  Settle();
  std::array<RepeatedText, 2>& slot = repeated[RepeatedSlot(s)];
  RepeatedText& known = slot[0];
  if (known.text == s) {
    Raw(known.json, known.quotes);
  } else if (slot[1].text == s) {
    std::swap(slot[0], slot[1]);
    Raw(known.json, known.quotes);
  } else {
    // The text used less lately makes way; its storage takes the new one.
    std::swap(slot[0], slot[1]);
    const size_t from = len_, quotesFrom = quotes_;
    bool plain;
    if (TryString(s, plain)) {
      // Kept with its escapes: a text with a line break comes back as often.
      known.text.assign(s);
      known.json.assign(buffer_->data.get() + from, len_ - from);
      known.quotes = quotes_ - quotesFrom;
    } else {
      TryString(ValidUtf8(s), plain);
    }
  }
  checkedTo_ = len_;
  quotesChecked_ = quotes_;
}

namespace {
// The whole check, a character at a time, for what the quick pass below leaves open.
bool PlainBytes(const char* p, size_t n, size_t& quotes) {
  const std::string_view s(p, n);
  for (size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(p[i]);
    const uint8_t cls = kByteClass[b];
    if (cls == kPlain) {
      ++i;
    } else if (cls == kEscape) {
      if (b != '"') return false;
      ++quotes;
      ++i;
    } else {
      const size_t len = cls == kBad ? 0 : MultiByteLength(s, i, cls);
      if (len == 0) return false;
      i += len;
    }
  }
  return true;
}

#ifdef ZALVAR_JSON_AVX2
// The quick pass below, 32 bytes at a time, for processors that have AVX2.
struct Avx2Pass {
  __m256i wrong, lastLead, quoteLanes;
  size_t quotes = 0;

  __attribute__((target("avx2"))) static __m256i Set(int b) {
    return _mm256_set1_epi8(static_cast<char>(b));
  }
  __attribute__((target("avx2"))) void Check(__m256i v) {
    const __m256i cont = _mm256_cmpgt_epi8(Set(-64), v);  // 80..BF
    // C2..DF; C0 and C1 would start an overlong form.
    const __m256i lead = _mm256_and_si256(_mm256_cmpgt_epi8(v, Set(-63)), _mm256_cmpgt_epi8(Set(-32), v));
    const __m256i before = _mm256_permute2x128_si256(lastLead, lead, 0x21);
    const __m256i afterLead = _mm256_alignr_epi8(lead, before, 15);
    lastLead = lead;
    const __m256i high = _mm256_cmpgt_epi8(_mm256_setzero_si256(), v);
    wrong = _mm256_or_si256(wrong, _mm256_xor_si256(afterLead, cont));
    wrong = _mm256_or_si256(wrong, _mm256_xor_si256(high, _mm256_or_si256(cont, lead)));
    wrong = _mm256_or_si256(wrong, _mm256_cmpeq_epi8(v, Set('\\')));
    wrong = _mm256_or_si256(wrong, _mm256_cmpeq_epi8(_mm256_min_epu8(v, Set(0x1F)), v));
    quoteLanes = _mm256_sub_epi8(quoteLanes, _mm256_cmpeq_epi8(v, Set('"')));
  }
  __attribute__((target("avx2"))) void CountQuotes() {
    const __m256i sums = _mm256_sad_epu8(quoteLanes, _mm256_setzero_si256());
    const __m128i both = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    quotes += static_cast<size_t>(_mm_cvtsi128_si64(both)) +
              static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(both, both)));
    quoteLanes = _mm256_setzero_si256();
  }
};

// Whether the bytes pass; `quotes` their quote marks when they do.
__attribute__((target("avx2"))) bool QuickPassAvx2(const char* p, size_t n, size_t& quotes) {
  Avx2Pass pass{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
  size_t i = 0;
  // Whole blocks in runs of at most 255, before a lane's count of quotes overflows:
  // the loop itself keeps no count of blocks.
  while (n - i >= 32) {
    const size_t run = std::min((n - i) / 32, size_t{255});
    const char* q = p + i;
    const char* const end = q + 32 * run;
    for (; q != end; q += 32) pass.Check(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(q)));
    if (run == 255) pass.CountQuotes();
    i += 32 * run;
  }
  // The rest padded with blanks, always one block more (see the pass below).
  char rest[32];
  std::memset(rest, ' ', sizeof rest);
  std::memcpy(rest, p + i, n - i);
  pass.Check(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(rest)));
  pass.CountQuotes();
  quotes = pass.quotes;
  return _mm256_testz_si256(pass.wrong, pass.wrong) != 0;
}

// The processor's features are read here, during static initialisation, so the
// detection runs first rather than relying on the order of constructors.
const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

}  // namespace

bool WrittenAsChecked(std::string_view bytes, size_t expectedQuotes, bool wide) {
  const char* const p = bytes.data();
  const size_t n = bytes.size();
  size_t quotes = 0;
#ifdef ZALVAR_JSON_AVX2
  if (wide && kHasAvx2) {
    if (QuickPassAvx2(p, n, quotes)) return quotes == expectedQuotes;
    quotes = 0;
    return PlainBytes(p, n, quotes) && quotes == expectedQuotes;
  }
#endif
#ifdef __SSE2__
  // Sixteen bytes at a time and without a branch: no byte to escape, and every byte
  // above ASCII part of a two-byte character (Arabic text). Anything else (a
  // character of three or four bytes, or a text that is wrong) is left to the whole
  // check below.
  const auto set = [](int b) { return _mm_set1_epi8(static_cast<char>(b)); };
  const __m128i zero = _mm_setzero_si128();
  __m128i wrong = zero, lastLead = zero, quoteLanes = zero;
  const auto check = [&](__m128i v) {
    const __m128i cont = _mm_cmpeq_epi8(_mm_and_si128(v, set(0xC0)), set(0x80));
    const __m128i lead = _mm_cmpeq_epi8(_mm_and_si128(v, set(0xE0)), set(0xC0));
    // Each first byte followed by one continuation byte, in this block or the next.
    const __m128i afterLead = _mm_or_si128(_mm_slli_si128(lead, 1), _mm_srli_si128(lastLead, 15));
    lastLead = lead;
    wrong = _mm_or_si128(wrong, _mm_xor_si128(afterLead, cont));
    wrong = _mm_or_si128(wrong, _mm_xor_si128(_mm_cmplt_epi8(v, zero), _mm_or_si128(cont, lead)));
    wrong = _mm_or_si128(wrong, _mm_cmpeq_epi8(_mm_and_si128(v, set(0xFE)), set(0xC0)));  // overlong
    wrong = _mm_or_si128(wrong, _mm_cmpeq_epi8(v, set('\\')));
    wrong = _mm_or_si128(wrong, _mm_cmpeq_epi8(_mm_min_epu8(v, set(0x1F)), v));
    quoteLanes = _mm_sub_epi8(quoteLanes, _mm_cmpeq_epi8(v, set('"')));
  };
  const auto countQuotes = [&] {
    const __m128i sums = _mm_sad_epu8(quoteLanes, zero);
    quotes += static_cast<size_t>(_mm_cvtsi128_si32(sums)) +
              static_cast<size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    quoteLanes = zero;
  };
  size_t i = 0;
  for (int blocks = 0; n - i >= 16; i += 16) {
    check(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    if (++blocks == 255) {  // before a lane's count of quotes overflows
      countQuotes();
      blocks = 0;
    }
  }
  // The rest, padded with blanks; always one more block, so that a first byte at
  // the very end finds no continuation.
  char rest[16];
  std::memset(rest, ' ', sizeof rest);
  std::memcpy(rest, p + i, n - i);
  check(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rest)));
  countQuotes();
  if (_mm_movemask_epi8(wrong) == 0) return quotes == expectedQuotes;
  quotes = 0;
#endif
  return PlainBytes(p, n, quotes) && quotes == expectedQuotes;
}

void JsonOut::Trust() {
  trusting_ = true;
  trustFailed_ = false;
  checkedTo_ = len_;
  quotesChecked_ = quotes_;
}

void JsonOut::Settle() {
  if (!trusting_ || checkedTo_ == len_) return;
  if (!WrittenAsChecked({buffer_->data.get() + checkedTo_, len_ - checkedTo_}, quotes_ - quotesChecked_))
    trustFailed_ = true;
  checkedTo_ = len_;
  quotesChecked_ = quotes_;
}

bool JsonOut::EndTrust() {
  Settle();
  trusting_ = false;
  return !trustFailed_;
}

void JsonString(std::string& out, std::string_view s) {
  JsonOut(out).String(s);
}

}  // namespace zalvar::cli
