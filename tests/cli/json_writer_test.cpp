// The JSON writer against a plain byte-by-byte escaper: every length around the
// sixteen-byte blocks, with the character that needs care at every position; and a
// text that came before is only copied unchecked when it is the very same text.
#include <gtest/gtest.h>

#include <string>

#include "cli/json_writer.h"
#include "files/message_text.h"

namespace zalvar::cli {
namespace {

std::string Reference(std::string_view s) {
  std::string out = "\"";
  for (char ch : ValidUtf8(s)) {
    const auto b = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (b < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += std::string("\\u00") + kHex[b >> 4] + kHex[b & 0xF];
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

struct Insert {
  const char* name;
  std::string bytes;
};

// What goes into a run of ASCII or Arabic filler at every position.
const Insert kInserts[] = {
    {"Nothing", ""},
    {"Quote", "\""},
    {"Backslash", "\\"},
    {"Newline", "\n"},
    {"ControlByte", "\x01"},
    {"Delete", "\x7f"},
    {"ArabicLetter", "\xD8\xB9"},
    {"ThreeByteCharacter", "\xE2\x80\xA6"},
    {"FourByteCharacter", "\xF0\x9F\x98\x80"},
    {"LoneContinuation", "\x80"},
    {"LeadWithoutRest", "\xD8"},
    {"OverlongLead", "\xC0\xAF"},
    {"Surrogate", "\xED\xA0\x80"},
    {"BeyondUnicode", "\xF4\x90\x80\x80"},
    {"CodePageByte", "\xFF"},
};

class JsonWriterText : public ::testing::TestWithParam<Insert> {};

TEST_P(JsonWriterText, EveryLengthAndPositionAsTheReference) {
  const std::string insert = GetParam().bytes;
  for (const std::string filler : {"a", "\xD9\x84"}) {  // ASCII and an Arabic letter
    for (size_t length = 0; length <= 40; ++length) {
      std::string base;
      while (base.size() < length) base += filler;
      for (size_t at = 0; at <= base.size(); at += filler.size()) {
        const std::string text = base.substr(0, at) + insert + base.substr(at);
        std::string out = "x";
        JsonOut(out).String(text);
        ASSERT_EQ(out, "x" + Reference(text)) << "length " << length << " at " << at;
        std::string repeated;
        {
          JsonOut writer(repeated);
          writer.RepeatedString(text);
          writer.Char(',');
          writer.RepeatedString(text);
        }
        ASSERT_EQ(repeated, Reference(text) + "," + Reference(text))
            << "length " << length << " at " << at;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inserts, JsonWriterText, ::testing::ValuesIn(kInserts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonWriter, RepeatedTextIsCopiedOnlyWhenItIsTheSameText) {
  // Same length, same beginning and end as a text written before: only the middle
  // differs, and there it needs escaping or is no UTF-8.
  const std::string head(20, 'h'), tail(20, 't');
  const std::string clean = head + "..........." + tail;
  const std::string cases[] = {head + ".....\"....." + tail, head + ".....\x01....." + tail,
                               head + ".....\xFF....." + tail, clean};
  for (const auto& text : cases) {
    std::string out;
    {
      JsonOut writer(out);
      writer.RepeatedString(clean);
      writer.RepeatedString(text);
    }
    EXPECT_EQ(out, Reference(clean) + Reference(text));
  }
}

TEST(JsonWriter, NumbersAndLongOutput) {
  struct NumberCase {
    int64_t value;
    const char* text;
  };
  const NumberCase numbers[] = {{0, "0"},
                                {-7, "-7"},
                                {2147483648, "2147483648"},
                                {INT64_MIN, "-9223372036854775808"},
                                {INT64_MAX, "9223372036854775807"}};
  std::string out = "[";
  std::string expected = "[";
  {
    JsonOut writer(out);
    // Far past the writer's first step of room, so that it grows while writing.
    for (int round = 0; round < 500; ++round)
      for (const auto& n : numbers) {
        writer.Int(n.value);
        writer.Char(',');
        expected += std::string(n.text) + ",";
      }
    writer.Raw("]");
  }
  EXPECT_EQ(out, expected + "]");
}

}  // namespace
}  // namespace zalvar::cli
