/*
 * Checks the rich-text reader and writer as a pair. ReadRtf turns RTF bytes into a RichDocument of
 * paragraphs holding formatted runs, PlainTextOf flattens that document to its text, and WriteRtf
 * turns a document back into RTF. Table cases pin what text survives odd or broken input, and
 * further tests pin run splitting, colour tables and paragraph alignment and direction. The writer
 * tests require written output to read back equal and to be written again as the same bytes.
 * ReadPlainText and ReadRichOrPlainText are checked for line splitting, byte order marks and the
 * choice between the two readers.
 */
#include "files/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zalvar {
namespace {

// Builds a run with only its text set, so every format field keeps the RichRun default; the tests
// compare whole runs, so any format field that differs from that default shows up as a mismatch.
RichRun Plain(std::string text) {
  RichRun run;
  run.text = std::move(text);
  return run;
}

// One row of the text table: a label printed on failure, the RTF input, and the text PlainTextOf
// must return for it.
struct TextCase {
  const char* name;
  std::string rtf;
  std::string text;  // paragraphs joined by '\n'
};

// What the reader makes of the text of each input, whatever it makes of the format.
TEST(RtfReader, ReadsTheTextOfEachInput) {
  const std::vector<TextCase> cases = {
      {"plain words", R"({\rtf1\ansi Hello world\par})", "Hello world"},
      {"Windows-1256 bytes", R"({\rtf1\ansi\ansicpg1256 \'c7\'e1\'e1\'e5\par})",
       "\u0627\u0644\u0644\u0647"},
      {"upper-case hex", R"({\rtf1 \'C7\par})", "\u0627"},
      {"unicode with fallback", R"({\rtf1\uc1\u1576?\u1587?x\par})", "\u0628\u0633x"},
      {"two fallback characters", R"({\rtf1\uc2\u1576\'3f\'3fx\par})", "\u0628x"},
      {"no fallback", R"({\rtf1\uc0\u1576 x\par})", "\u0628x"},
      {"negative unicode", R"({\rtf1\u-3913?\par})", "\uF0B7"},
      {"surrogate pair", R"({\rtf1\u-10179?\u-8704?\par})", "\U0001F600"},
      {"lone surrogate", R"({\rtf1\u-10179?x\par})", "\uFFFDx"},
      {"fallback stops at group end", R"({\rtf1{\u1576}?\par})", "\u0628?"},
      {"font table skipped", R"({\rtf1{\fonttbl{\f0 Tahoma;}{\f1 Arial;}}Text\par})", "Text"},
      {"unknown destination skipped", R"({\rtf1{\*\unknown secret {nested}}shown\par})", "shown"},
      {"info skipped", R"({\rtf1{\info{\title T}{\author A}}body\par})", "body"},
      {"unknown word skipped", R"({\rtf1\frobnicate12 text\par})", "text"},
      {"escaped characters", R"({\rtf1 a\\b\{c\}\par})", "a\\b{c}"},
      {"source line ends are not text", "{\\rtf1 ab\r\ncd\\par}", "abcd"},
      {"tab and line", R"({\rtf1 a\tab b\line c\par})", "a\tb\nc"},
      {"two paragraphs", R"({\rtf1 one\par two\par})", "one\ntwo"},
      {"last paragraph without mark", R"({\rtf1 one\par two})", "one\ntwo"},
      {"empty paragraph kept", R"({\rtf1 one\par\par two\par})", "one\n\ntwo"},
      {"binary data skipped", "{\\rtf1 a\\bin3 {}\\b\\par}", "ab"},
      {"text after the document ignored", R"({\rtf1 in\par}out)", "in"},
      {"unbalanced: missing closing braces", R"({\rtf1 {\b bold {\i deep)", "bold deep"},
      {"unbalanced: extra closing brace", R"({\rtf1 a}}b)", "a"},
      {"truncated in a control word", R"({\rtf1 abc\pa)", "abc"},
      {"truncated in a hex byte", R"({\rtf1 abc\'c)", "abc"},
      {"truncated after a backslash", "{\\rtf1 abc\\", "abc"},
      {"bad hex byte", R"({\rtf1 a\'zzb\par})", "azzb"},
      {"no group at all", "just text", ""},
      {"empty", "", ""},
  };
  // Every row is checked even after one fails, and the streamed name labels which row it was.
  for (const TextCase& c : cases) {
    EXPECT_EQ(PlainTextOf(ReadRtf(c.rtf)), c.text) << c.name;
  }
}

TEST(RtfReader, ReadsCharacterFormatAndColours) {
  const RichDocument document = ReadRtf(
      R"({\rtf1{\colortbl ;\red255\green0\blue0;\red0\green0\blue128;})"
      R"(plain {\b bold {\i both}} \ul under\ulnone  \fs36\cf1 big red\cf2 navy\plain  back\par})");
  ASSERT_EQ(document.paragraphs.size(), 1u);
  const std::vector<RichRun>& runs = document.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 9u);
  EXPECT_EQ(runs[0], Plain("plain "));
  RichRun bold = Plain("bold ");
  bold.bold = true;
  EXPECT_EQ(runs[1], bold);
  RichRun both = Plain("both");
  both.bold = both.italic = true;
  EXPECT_EQ(runs[2], both);
  EXPECT_EQ(runs[3], Plain(" "));  // the group's format ended with the group
  RichRun under = Plain("under");
  under.underline = true;
  EXPECT_EQ(runs[4], under);
  EXPECT_EQ(runs[5], Plain(" "));
  // \fs36 is stored as 36 half points and carries on into the navy run, because only \cf changes
  // between the two.
  RichRun red = Plain("big red");
  red.halfPoints = 36;
  red.colour = RichColour{255, 0, 0};
  EXPECT_EQ(runs[6], red);
  RichRun navy = Plain("navy");
  navy.halfPoints = 36;
  navy.colour = RichColour{0, 0, 128};
  EXPECT_EQ(runs[7], navy);
  EXPECT_EQ(runs[8], Plain(" back"));
  EXPECT_EQ(PlainTextOf(document), "plain bold both under big rednavy back");
}

// Colour 0 and indexes the table lacks (9 and -1 here) leave a run with no colour, so b and c,
// both uncoloured, merge into the single run "bc", and four runs result.
TEST(RtfReader, AutoColourAndColourOutsideTheTableKeepTheAreaColour) {
  const RichDocument document =
      ReadRtf(R"({\rtf1{\colortbl ;\red1\green2\blue3;}\cf1 a\cf0 b\cf9 c\cf1 d\cf-1 e\par})");
  ASSERT_EQ(document.paragraphs.size(), 1u);
  const std::vector<RichRun>& runs = document.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].colour, (RichColour{1, 2, 3}));
  EXPECT_EQ(runs[1].text, "bc");
  EXPECT_EQ(runs[1].colour, std::nullopt);
  EXPECT_EQ(runs[2].colour, (RichColour{1, 2, 3}));
  EXPECT_EQ(runs[3].colour, std::nullopt);
}

// Alignment and direction are taken when \par ends a paragraph: the third paragraph's text comes
// before \ql\ltrpar yet takes them. The second keeps right-to-left because no \pard comes before
// it, and \pard resets both to Default, as the fourth shows.
TEST(RtfReader, ParagraphsTakeTheAlignmentAndDirectionInForceAtTheirMark) {
  const RichDocument document =
      ReadRtf(R"({\rtf1\pard\rtlpar\qr right\par\qc centre\par\pard left default\ql\ltrpar\par)"
              R"(\pard last\par})");
  ASSERT_EQ(document.paragraphs.size(), 4u);
  EXPECT_EQ(document.paragraphs[0].alignment, RichAlignment::Right);
  EXPECT_EQ(document.paragraphs[0].direction, RichDirection::RightToLeft);
  EXPECT_EQ(document.paragraphs[1].alignment, RichAlignment::Centre);
  EXPECT_EQ(document.paragraphs[1].direction, RichDirection::RightToLeft);
  EXPECT_EQ(document.paragraphs[2].alignment, RichAlignment::Left);
  EXPECT_EQ(document.paragraphs[2].direction, RichDirection::LeftToRight);
  EXPECT_EQ(document.paragraphs[3].alignment, RichAlignment::Default);
  EXPECT_EQ(document.paragraphs[3].direction, RichDirection::Default);
}

// Two hundred thousand nested groups must be read without running out of stack; the braces
// balance, so "after" is still inside the document.
TEST(RtfReader, DeepNestingIsReadWithoutExhaustingTheMachine) {
  const std::string rtf =
      "{\\rtf1 " + std::string(200000, '{') + "deep" + std::string(200000, '}') + "after\\par}";
  EXPECT_EQ(PlainTextOf(ReadRtf(rtf)), "deepafter");
}

// A document that mixes what a writer must escape or encode: a centred right-to-left heading, an
// empty paragraph, a leading space, braces and a backslash, a tab and a newline inside a run,
// characters outside the Basic Multilingual Plane, a no-break space, and a run that starts with a
// digit right after a size change, where RTF would otherwise join the digit to the control word's
// number.
RichDocument SampleDocument() {
  RichDocument document;
  RichParagraph heading;
  heading.alignment = RichAlignment::Centre;
  heading.direction = RichDirection::RightToLeft;
  RichRun title =
      Plain("\u0622\u064A\u0627\u062A \u0627\u0644\u0645\u0648\u0627\u0631\u064A\u062B");
  title.bold = true;
  title.halfPoints = 32;
  title.colour = RichColour{0, 0, 128};
  heading.runs.push_back(title);
  document.paragraphs.push_back(heading);
  document.paragraphs.push_back(RichParagraph{});  // an empty line
  RichParagraph body;
  body.alignment = RichAlignment::Left;
  body.direction = RichDirection::LeftToRight;
  body.runs.push_back(Plain(" leading blank, braces {} and \\ and digits 12"));
  RichRun odd = Plain("tab\there\nnew line \u00E9\u4E2D\U0001F600 \u00A0");
  odd.italic = odd.underline = true;
  odd.colour = RichColour{255, 0, 0};
  body.runs.push_back(odd);
  RichRun sized = Plain("1 digit first");
  sized.halfPoints = 20;
  body.runs.push_back(sized);
  document.paragraphs.push_back(body);
  return document;
}

// The output must be recognised as RTF and read back equal field for field, and writing what was
// read must give the same bytes, so the writer's output is stable.
TEST(RtfWriter, WhatIsWrittenReadsBackEqual) {
  const RichDocument document = SampleDocument();
  const std::string rtf = WriteRtf(document);
  EXPECT_TRUE(LooksLikeRtf(rtf));
  EXPECT_EQ(ReadRtf(rtf), document) << rtf;
  EXPECT_EQ(WriteRtf(ReadRtf(rtf)), rtf);
}

TEST(RtfWriter, ArabicIsWrittenAsWindows1256BytesAndOthersAsUnicode) {
  RichDocument document;
  document.paragraphs.push_back(RichParagraph{{Plain("\u0627\u4E2D")}});
  const std::string rtf = WriteRtf(document);
  EXPECT_NE(rtf.find("\\ansicpg1256"), std::string::npos);
  EXPECT_NE(rtf.find("\\'c7\\u20013?"), std::string::npos) << rtf;
  for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
}

// An empty document survives the round trip; in the second document the empty run disappears and
// the two plain runs, having equal format, come back as the one run "xy".
TEST(RtfWriter, EmptyDocumentAndEmptyRuns) {
  EXPECT_EQ(ReadRtf(WriteRtf(RichDocument{})), RichDocument{});
  RichDocument withEmptyRun;
  withEmptyRun.paragraphs.push_back(RichParagraph{{Plain(""), Plain("x"), Plain("y")}});
  RichDocument expected;
  expected.paragraphs.push_back(RichParagraph{{Plain("xy")}});
  EXPECT_EQ(ReadRtf(WriteRtf(withEmptyRun)), expected);
}

// Each line end, \r\n here, closes a paragraph; a non-empty line becomes one plain run and an
// empty line a paragraph with no runs. Input that is not valid UTF-8 is decoded one byte per
// character, so C7 E1 gives U+0627 U+0644; before valid UTF-8 the byte order mark is dropped, but
// before C7 x the mark's three bytes become three characters.
TEST(PlainText, LoadsOneRunPerLine) {
  const RichDocument document = ReadPlainText("first\r\n\xC7\xE1\r\n\r\nlast");
  ASSERT_EQ(document.paragraphs.size(), 4u);
  EXPECT_EQ(document.paragraphs[0].runs, std::vector<RichRun>{Plain("first")});
  EXPECT_EQ(document.paragraphs[1].runs, std::vector<RichRun>{Plain("\u0627\u0644")});
  EXPECT_TRUE(document.paragraphs[2].runs.empty());
  EXPECT_EQ(document.paragraphs[3].runs, std::vector<RichRun>{Plain("last")});
  EXPECT_EQ(PlainTextOf(ReadPlainText("\xEF\xBB\xBF\xD8\xA7\nx")), "\u0627\nx");
  // A byte order mark before bytes that are not UTF-8 does not make them UTF-8.
  EXPECT_EQ(PlainTextOf(ReadPlainText("\xEF\xBB\xBF\xC7x")), "\u00EF\u00BB\u061F\u0627x");
}

// Leading spaces and line ends are skipped before the RTF start is looked for; a brace and \rt
// without the f is not enough, so that text is kept as typed.
TEST(PlainText, RichOrPlainChoosesByTheStartOfTheFile) {
  EXPECT_EQ(PlainTextOf(ReadRichOrPlainText(" \r\n{\\rtf1 a\\par}")), "a");
  EXPECT_EQ(PlainTextOf(ReadRichOrPlainText("{\\rt not rich")), "{\\rt not rich");
}

}  // namespace
}  // namespace zalvar
