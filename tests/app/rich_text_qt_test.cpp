/*
 * Checks that a RichDocument survives a round trip through a QTextDocument: FillTextDocument
 * writes it in, RichDocumentOf reads it back, and the two must compare equal. The same holds for
 * the text area of the books panel and for refilling with an empty document. Text typed after
 * filling must come back as its own paragraph and pass unchanged through WriteRtf and ReadRtf.
 * Sample builds the shared input, so each test starts from the same content.
 */
#include "app/rich_text_qt.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <string>

#include "app/books_panel_view.h"
#include "app_driver.h"

namespace zalvar::app {
namespace {

// Builds a run that carries only text, so every other field keeps its default; Sample then sets
// the styles it needs on the copy.
RichRun Plain(std::string text) {
  RichRun run;
  run.text = std::move(text);
  return run;
}

// Covers the cases a round trip can lose: a centred right-to-left bold heading with a size and
// colour, an empty paragraph, a run holding a newline, a tab and a non-Latin character, and a
// right-aligned paragraph left at its default direction.
RichDocument Sample() {
  RichDocument document;
  RichParagraph heading;
  heading.alignment = RichAlignment::Centre;
  heading.direction = RichDirection::RightToLeft;
  RichRun title = Plain("\u0622\u064A\u0627\u062A");
  title.bold = true;
  title.halfPoints = 33;
  title.colour = RichColour{0, 0, 128};
  heading.runs.push_back(title);
  document.paragraphs.push_back(heading);
  // An empty paragraph must come back as its own block and not be merged into its neighbours.
  document.paragraphs.push_back(RichParagraph{});
  RichParagraph body;
  body.alignment = RichAlignment::Left;
  body.direction = RichDirection::LeftToRight;
  body.runs.push_back(Plain("plain "));
  RichRun styled = Plain("line one\nline two\t\u4E2D");
  styled.italic = styled.underline = true;
  styled.colour = RichColour{200, 10, 20};
  body.runs.push_back(styled);
  document.paragraphs.push_back(body);
  RichParagraph right;
  right.alignment = RichAlignment::Right;
  right.runs.push_back(Plain("right"));
  document.paragraphs.push_back(right);
  return document;
}

TEST(RichTextQt, ADocumentPutIntoTheAreaReadsBackEqual) {
  QTextDocument qt;
  FillTextDocument(qt, Sample());
  EXPECT_EQ(RichDocumentOf(qt), Sample());
  // The area of the panel holds it too.
  test::FakeUi ui;
  BooksPanelView panel({}, ui);
  QTextDocument& area = *panel.textArea()->document();
  FillTextDocument(area, Sample());
  EXPECT_EQ(RichDocumentOf(area), Sample());
}

TEST(RichTextQt, AnEmptyAreaIsAnEmptyDocument) {
  QTextDocument qt;
  FillTextDocument(qt, Sample());
  // Filling over existing content must replace it, not append to it, so the read-back equals an
  // empty document.
  FillTextDocument(qt, RichDocument{});
  EXPECT_EQ(RichDocumentOf(qt), RichDocument{});
}

TEST(RichTextQt, WhatTheUserTypesIsSavedAndReadBack) {
  QTextEdit edit;
  FillTextDocument(*edit.document(), Sample());
  QTextCursor cursor(edit.document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertBlock();
  cursor.insertText(QStringLiteral("typed \u0646\u0635"));
  const RichDocument edited = RichDocumentOf(*edit.document());
  // Exactly one paragraph more than Sample shows that insertBlock started a new paragraph and the
  // typed text did not join the last one.
  ASSERT_EQ(edited.paragraphs.size(), Sample().paragraphs.size() + 1);
  EXPECT_EQ(PlainTextOf(RichDocument{{edited.paragraphs.back()}}), "typed \u0646\u0635");
  // Through the RTF file and back into an area, nothing changes.
  QTextDocument reopened;
  FillTextDocument(reopened, ReadRtf(WriteRtf(edited)));
  EXPECT_EQ(RichDocumentOf(reopened), edited);
}

}  // namespace
}  // namespace zalvar::app
