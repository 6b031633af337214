// Texts as the interface shows them in each language.
#include "files/shown_text.h"

#include <gtest/gtest.h>

#include "engine/messages.h"

namespace zalvar {
namespace {

// A key is M with a message number, optionally after a number and a dash; M29 has no message, and
// text around a key or a bare "3-" stops it being a key, so those stay as they are. With Arabic
// chosen, each text comes back unchanged.
TEST(ShownTextTest, EnglishShowsSentencesForKeysAndFixedNotes) {
  struct Case {
    std::string text;
    std::string english;
  };
  const Case cases[] = {
      {"M16", "Increase ('awl)"},
      {"3-M18", "3-Return (radd)"},
      {"12-M4", "12-" + std::string(EnglishMessage(4))},
      {"ملاحظات المسألة", "Case notes"},
      {"دون اسم", "Untitled"},
      {"جد  ونوع واحد وذوي فروض", "Grandfather and one kind of siblings with sharers"},
      {"2-جد  ونوعان دون ذوي فروض", "2-Grandfather and two kinds of siblings without sharers"},
      // Not keys: left as they are.
      {"M29", "M29"},
      {"M4 street", "M4 street"},
      {"xM4", "xM4"},
      {"3-", "3-"},
      {"--- -- --Shafy Doctring", "--- -- --Shafy Doctring"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownText(c.text, false), c.english) << c.text;
    EXPECT_EQ(ShownText(c.text, true), c.text) << c.text;
  }
}

// For messages 1 to 28, an Arabic text exists exactly when an English one does, and msg(x, false)
// is shown as EnglishMessage(x); numbers 0 and 29 have no English text.
TEST(ShownTextTest, EveryMessageWithAnArabicTextHasAnEnglishSentence) {
  for (int x = 1; x <= 28; ++x) {
    EXPECT_EQ(msg(x, true).empty(), EnglishMessage(x).empty()) << x;
    EXPECT_EQ(ShownText(msg(x, false), false), EnglishMessage(x)) << x;
  }
  EXPECT_TRUE(EnglishMessage(0).empty());
  EXPECT_TRUE(EnglishMessage(29).empty());
}

}  // namespace
}  // namespace zalvar
