// The JSON writer against a plain byte-by-byte escaper: every length around the
// sixteen-byte blocks, with the character that needs care at every position; and a
// text that came before is only copied unchecked when it is the very same text.
#include <gtest/gtest.h>

#include <array>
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
  // differs, and there it needs escaping or is no UTF-8. The text before is kept with
  // its escapes when it has any (a line break). Both are kept under the same key, and
  // each comes back as itself when they alternate.
  const std::string head(20, 'h'), tail(20, 't');
  const std::string clean = head + "..........." + tail;
  const std::string broken = head + ".....\n....." + tail;
  const std::string cases[] = {head + ".....\"....." + tail, head + ".....\x01....." + tail,
                               head + ".....\xFF....." + tail, head + ".....\\....." + tail,
                               broken, clean};
  for (const std::string& before : {clean, broken})
    for (const auto& text : cases) {
      std::string out;
      {
        JsonOut writer(out);
        writer.RepeatedString(before);
        writer.RepeatedString(text);
        writer.RepeatedString(text);
        writer.RepeatedString(before);
        writer.RepeatedString(text);
        writer.RepeatedString(before);
      }
      EXPECT_EQ(out, Reference(before) + Reference(text) + Reference(text) + Reference(before) +
                         Reference(text) + Reference(before));
    }
}

class JsonWriterTrust : public ::testing::TestWithParam<Insert> {};

// Texts copied unchecked between quotes: the check of the whole object must take them
// exactly when the checking writer would have written them as they are, in both the
// 16- and the 32-byte pass, whatever block boundary the text crosses, and whatever
// text of the program's own follows it.
TEST_P(JsonWriterTrust, ObjectTakenExactlyWhenNoTextNeededCare) {
  const std::string insert = GetParam().bytes;
  for (const std::string filler : {"a", "\xD9\x84"}) {
    for (size_t length = 0; length <= 70; ++length) {
      std::string base;
      while (base.size() < length) base += filler;
      for (size_t at = 0; at <= base.size(); at += filler.size()) {
        const std::string text = base.substr(0, at) + insert + base.substr(at);
        const bool asItIs = Reference(text) == "\"" + text + "\"";
        // The text at the end of the bytes and followed by more.
        for (const std::string& bytes : {"{\"k\":\"" + text + "\"", "[\"" + text + "\",1]"})
          for (const bool wide : {true, false})
            ASSERT_EQ(WrittenAsChecked(bytes, bytes[0] == '[' ? 2 : 4, wide), asItIs)
                << "length " << length << " at " << at << (wide ? " wide" : " narrow");

        // The program's own text (Own) is left out of the check only right after a
        // checked text; after an unchecked one, that one is still checked.
        const auto write = [&](JsonOut& writer) {
          writer.Raw("[");
          writer.String(text);
          writer.Own(",");
          writer.RepeatedString(std::string(50, 'r'));
          writer.Own(",");
          writer.String(text);
          writer.Char(',');
          writer.Strings(std::array<std::string, 3>{text, "", text});
          writer.Own("]");
        };
        std::string out;
        {
          JsonOut writer(out);
          writer.Trust();
          write(writer);
          if (!writer.EndTrust()) {
            writer.Rewind(0, 0);
            write(writer);
          }
        }
        // The checking writer alone gives the same.
        std::string checked;
        {
          JsonOut writer(checked);
          write(writer);
        }
        ASSERT_EQ(checked, out) << "length " << length << " at " << at;
        ASSERT_EQ(out, "[" + Reference(text) + ",\"" + std::string(50, 'r') + "\"," + Reference(text) +
                           ",[" + Reference(text) + ",\"\"," + Reference(text) + "]]")
            << "length " << length << " at " << at;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inserts, JsonWriterTrust, ::testing::ValuesIn(kInserts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonWriter, QuoteMarksCountedOverLongObjects) {
  // Far more blocks than one lane of the quote count holds; one quote more or less
  // than the writer's own, or a byte to escape at the very end, fails.
  struct QuoteCase {
    size_t quotes;
    std::string end;
    bool taken;
  };
  const QuoteCase cases[] = {{20001, "\"", true}, {20000, "\"", false}, {20002, "\"", false},
                             {20000, "\\", false}, {20000, "\n", false}, {20000, "\xD9", false}};
  for (const auto& c : cases)
    for (const bool wide : {true, false})
      EXPECT_EQ(WrittenAsChecked(std::string(20000, '"') + c.end, c.quotes, wide), c.taken)
          << c.quotes << (wide ? " wide" : " narrow");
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
