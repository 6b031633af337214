/*
 * Tests BooksPanelModel, which shows topic files from an RTF folder in a text area and keeps the
 * user notes topic saved on disk. FakeArea records the document, alignment and editable flag the
 * model last set, and lets a test type only while the area is editable. The fixture writes two
 * topic files into a temporary RTF folder, and each test drives the model through OpenTopic,
 * ShowCaseNotes, EmptyArea, ShowStartText and SaveAtClose before checking the area and the notes
 * file. Several tests put a directory at the notes path so that saving fails, then check that the
 * typed text is kept rather than lost.
 */
#include "files/books_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace zalvar {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

// A text area the user types into by replacing its text.
class FakeArea : public BooksTextArea {
 public:
  // Returns the stored document, so the model reads back exactly what Show or Type last put there.
  RichDocument Text() const override { return document; }
  void Show(const RichDocument& shown, RichAlignment shownAlignment) override {
    document = shown;
    alignment = shownAlignment;
  }
  void SetEditable(bool value) override { editable = value; }

  // Fails the test when the model left the area read-only, so a test cannot pass by typing into a
  // topic that was never made editable; the whole document becomes one paragraph.
  void Type(const std::string& text) {
    ASSERT_TRUE(editable) << "typing into a read-only area";
    document = DocumentOfLines({text});
  }
  std::string Shown() const { return PlainTextOf(document); }

  RichDocument document;
  // Before any Show or SetEditable call the area has Default alignment and is read-only.
  RichAlignment alignment = RichAlignment::Default;
  bool editable = false;
};

// TopicFileName maps 10 to "ayat" and 20 to "rahbya"; 0 maps to no file and is opened as a
// heading.
constexpr int kAyat = 10;
constexpr int kRahbya = 20;
constexpr int kQurtobiHeading = 0;

class BooksPanelTest : public ::testing::Test {
 protected:
  // panel_ is already constructed when this body runs, so these files exist only for calls made
  // afterwards.
  BooksPanelTest() {
    std::filesystem::create_directories(rtf());
    // An RTF file with a code-page escape, while the next one is plain CRLF text; the tests expect
    // both kinds to be read.
    WriteAll(rtf() / "ayat", "{\\rtf1\\ansi\\ansicpg1256 \\'c7verses\\par}");
    WriteAll(rtf() / "rahbya", "poem line 1\r\npoem line 2\r\n");
  }
  std::filesystem::path rtf() const { return folder_ / "RTF"; }
  std::string UserNotesOnDisk() const {
    // The file is parsed as RTF and flattened, so tests compare only the text and not the
    // formatting the model writes.
    return PlainTextOf(ReadRtf(ReadAll(rtf() / "user notes")));
  }

  // folder_ and area_ are declared before panel_, so both exist when panel_ is built from rtf()
  // and area_.
  TempFolder folder_;
  FakeArea area_;
  BooksPanelModel panel_{rtf(), area_};
};

TEST(TopicFileName, NamesEachKindOfCode) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "qortoby1"},
      {7, "qortoby7"},
      {10, "ayat"},
      {14, "ibn kather4"},
      {20, "rahbya"},
      {22, "bokhary frth2"},
      {32, "bokhary wasaya2"},
      {41, "moslem frth"},
      {42, "moslem wasaya"},
      {58, "mogny farth8"},
      {62, "mogny wasaya2"},
      {74, "m mohtaj farth4"},
      {82, "m mohtaj wasaya2"},
      {90, "user notes"},
      {100, "points"},
      {110, "opt"},
      {140, "tanzeel rhm"},
      {0, ""},
      {91, ""},
      {150, ""},
      {-1, ""},
  };
  // Codes with no file name (0, 91, 150, -1) give an empty string; the code is streamed to show
  // which case failed.
  for (const auto& [code, name] : cases) EXPECT_EQ(TopicFileName(code), name) << code;
}

TEST_F(BooksPanelTest, UserNotesSurviveOpeningAnotherTopic) {
  ASSERT_EQ(panel_.OpenTopic(kUserNotesTopic, false), std::nullopt);
  EXPECT_TRUE(area_.editable);
  EXPECT_EQ(area_.Shown(), "");  // no notes yet: a fresh page, not the previous topic
  area_.Type("my own notes");
  ASSERT_EQ(panel_.OpenTopic(kAyat, false), std::nullopt);
  EXPECT_FALSE(area_.editable);
  EXPECT_EQ(area_.Shown(), "\u0627verses");
  // Opening ayat is what wrote the typed notes to disk.
  EXPECT_EQ(UserNotesOnDisk(), "my own notes");
  ASSERT_EQ(panel_.OpenTopic(kUserNotesTopic, false), std::nullopt);
  EXPECT_EQ(area_.Shown(), "my own notes");
  EXPECT_TRUE(area_.editable);
}

// After the case notes replace the user notes, no later step may write anything but
// the user's text over their file, whatever order the steps come in.
TEST_F(BooksPanelTest, CaseNotesNeverOverwriteTheUserNotesFile) {
  // Each scenario runs after the user notes were typed and then replaced by case notes.
  const std::vector<std::pair<const char*, std::function<void(BooksPanelModel&)>>> afterRefresh = {
      {"open another topic", [](BooksPanelModel& p) { p.OpenTopic(kAyat, false); }},
      {"close", [](BooksPanelModel& p) { p.SaveAtClose(); }},
      {"refresh again, close",
       [](BooksPanelModel& p) {
         p.ShowCaseNotes({"again"});
         p.SaveAtClose();
       }},
      {"reopen the user notes, close",
       [](BooksPanelModel& p) {
         p.OpenTopic(kUserNotesTopic, false);
         p.SaveAtClose();
       }},
      {"open the case notes topic, another topic",
       [](BooksPanelModel& p) {
         p.OpenTopic(kCaseNotesTopic, false);
         p.OpenTopic(kAyat, false);
       }},
  };
  for (const auto& [name, steps] : afterRefresh) {
    // A fresh folder, area and panel for each scenario keep one scenario's files out of the next.
    TempFolder folder;
    FakeArea area;
    BooksPanelModel panel(folder / "RTF", area);
    panel.OpenTopic(kUserNotesTopic, false);
    area.Type("typed by the user");
    // ShowCaseNotes returns nullopt after saving the typed notes, then shows its lines joined and
    // read-only.
    EXPECT_EQ(panel.ShowCaseNotes({"case notes", "--- -- --"}), std::nullopt);
    EXPECT_EQ(area.Shown(), "case notes\n--- -- --") << name;
    EXPECT_FALSE(area.editable) << name;
    steps(panel);
    EXPECT_EQ(PlainTextOf(ReadRtf(ReadAll(folder / "RTF" / "user notes"))), "typed by the user")
        << name;
  }
}

TEST_F(BooksPanelTest, AFailedSaveIsReportedAndTheOtherTopicIsNotOpened) {
  // A directory at the notes path makes every write of the notes fail.
  std::filesystem::create_directories(rtf() / "user notes");  // cannot be written as a file
  ASSERT_EQ(panel_.OpenTopic(kUserNotesTopic, false), std::nullopt);
  area_.Type("precious");
  // The failure comes back as a non-empty message; the model stays on the user notes with the
  // typed text still shown and editable.
  const std::optional<std::string> failure = panel_.OpenTopic(kAyat, false);
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->empty());
  EXPECT_EQ(area_.Shown(), "precious");
  EXPECT_TRUE(area_.editable);
  EXPECT_EQ(panel_.CurrentTopicCode(), kUserNotesTopic);
  // SaveAtClose tries the same write and reports it too.
  EXPECT_TRUE(panel_.SaveAtClose().has_value());
}

TEST_F(BooksPanelTest, TextThatCouldNotBeSavedAtARefreshIsKeptAndSavedLater) {
  std::filesystem::create_directories(rtf() / "user notes");
  panel_.OpenTopic(kUserNotesTopic, false);
  area_.Type("kept in memory");
  // The failed save is reported, yet the case notes still replace the area.
  EXPECT_TRUE(panel_.ShowCaseNotes({"notes"}).has_value());
  EXPECT_EQ(area_.Shown(), "notes");
  // Succeeds because the area now holds case notes, not unsaved user text.
  ASSERT_EQ(panel_.OpenTopic(kAyat, false), std::nullopt);
  ASSERT_EQ(panel_.OpenTopic(kUserNotesTopic, false), std::nullopt);
  EXPECT_EQ(area_.Shown(), "kept in memory");
  panel_.ShowCaseNotes({"notes"});
  std::filesystem::remove(rtf() / "user notes");
  // With the directory gone, the text kept in memory is written at close.
  EXPECT_EQ(panel_.SaveAtClose(), std::nullopt);
  EXPECT_EQ(UserNotesOnDisk(), "kept in memory");
}

TEST_F(BooksPanelTest, ClosingWithoutTheUserNotesShownWritesNothing) {
  WriteAll(rtf() / "user notes", "old notes\r\n");
  panel_.OpenTopic(kAyat, false);
  panel_.ShowCaseNotes({"notes"});
  EXPECT_EQ(panel_.SaveAtClose(), std::nullopt);
  // The file stays byte for byte as written, because the user notes were never the shown topic.
  EXPECT_EQ(ReadAll(rtf() / "user notes"), "old notes\r\n");
}

TEST_F(BooksPanelTest, TopicsShowTheirFileWithTheirAlignment) {
  panel_.OpenTopic(kRahbya, false);
  EXPECT_EQ(area_.Shown(), "poem line 1\npoem line 2");
  EXPECT_EQ(area_.alignment, RichAlignment::Centre);
  EXPECT_EQ(panel_.CurrentTopic(), "rahbya");
  panel_.OpenTopic(kAyat, false);
  EXPECT_EQ(area_.alignment, RichAlignment::Right);
  // A missing file leaves the previous text in place.
  panel_.OpenTopic(14, false);
  EXPECT_EQ(area_.Shown(), "\u0627verses");
  EXPECT_EQ(panel_.CurrentTopic(), "ibn kather4");
  EXPECT_FALSE(area_.editable);
}

TEST_F(BooksPanelTest, HeadingsEmptyTheArea) {
  panel_.OpenTopic(kAyat, false);
  // A heading empties the area and sets the current code to 0, whatever was shown before.
  panel_.OpenTopic(kQurtobiHeading, true);
  EXPECT_EQ(area_.Shown(), "");
  EXPECT_EQ(panel_.CurrentTopicCode(), 0);
}

TEST_F(BooksPanelTest, ThePointsTopicShowsTheCaseNotesReadOnly) {
  panel_.ShowCaseNotes({"first", "second"});
  panel_.OpenTopic(kAyat, false);
  // The case notes topic shows the lines last given to ShowCaseNotes, right-aligned and read-only,
  // even after another topic was opened.
  panel_.OpenTopic(kCaseNotesTopic, false);
  EXPECT_EQ(area_.Shown(), "first\nsecond");
  EXPECT_EQ(area_.alignment, RichAlignment::Right);
  EXPECT_FALSE(area_.editable);
}

TEST_F(BooksPanelTest, ACountChangeReplacesTheTopicByTheCaseNotes) {
  panel_.OpenTopic(kAyat, false);
  panel_.ShowCaseNotes({"case"});
  EXPECT_EQ(area_.Shown(), "case");
  // Case notes replace the text but leave the current topic code as it was.
  EXPECT_EQ(panel_.CurrentTopicCode(), kAyat);
}

TEST_F(BooksPanelTest, TheStartGuideIsShownWhenItIsThere) {
  area_.Show(DocumentOfLines({"built in"}), RichAlignment::Right);
  // With no "dalil" file, ShowStartText leaves the text already in the area.
  panel_.ShowStartText();
  EXPECT_EQ(area_.Shown(), "built in");
  WriteAll(rtf() / "dalil", "{\\rtf1 how to start\\par}");
  panel_.ShowStartText();
  EXPECT_EQ(area_.Shown(), "how to start");
  EXPECT_FALSE(area_.editable);
  // After the guide, CurrentTopic names "ayat" while CurrentTopicCode is 0.
  EXPECT_EQ(panel_.CurrentTopic(), "ayat");
  EXPECT_EQ(panel_.CurrentTopicCode(), 0);
}

TEST(BookTopics, HeadingsAreExactlyTheNodesWithChildrenAndEveryOtherNodeHasAFile) {
  std::set<int> codes;
  for (size_t i = 0; i < kBookTopics.size(); ++i) {
    const BookTopicNode& node = kBookTopics[i];
    EXPECT_FALSE(node.arabic.empty()) << i;
    EXPECT_FALSE(node.english.empty()) << i;
    EXPECT_GE(node.level, 0) << i;
    // A node may be at most one level deeper than the one before it: after a level 1 node, levels
    // 0 to 2 are allowed.
    EXPECT_LE(node.level, i == 0 ? 0 : kBookTopics[i - 1].level + 1) << i;
    const bool hasChildren = i + 1 < kBookTopics.size() && kBookTopics[i + 1].level > node.level;
    // A node is a heading (code 0) exactly when the next node is deeper.
    EXPECT_EQ(node.code == 0, hasChildren) << node.english << " " << i;
    if (node.code != 0) {
      EXPECT_NE(TopicFileName(node.code), "") << node.code;
      EXPECT_TRUE(codes.insert(node.code).second) << "code twice: " << node.code;
    }
  }
  EXPECT_EQ(kBookTopics.back().code, 140);  // the table is filled to its end
  EXPECT_TRUE(codes.count(kUserNotesTopic) && codes.count(kCaseNotesTopic));
}

// The user's own copy of a topic wins over the shipped one; the user notes are read
// and written in the user's folder only.
TEST(BooksPanelFolders, TheUsersFolderComesFirstAndKeepsTheNotes) {
  TempFolder folder;
  const std::filesystem::path own = folder / "home" / "RTF";
  const std::filesystem::path shipped = folder / "shipped" / "RTF";
  std::filesystem::create_directories(shipped);
  WriteAll(shipped / "ayat", "shipped verses\r\n");
  WriteAll(shipped / "rahbya", "shipped poem\r\n");
  WriteAll(shipped / "user notes", "not the user's\r\n");
  FakeArea area;
  // The user's folder comes first in the list, so a file there is found before the shipped copy.
  BooksPanelModel panel({own, shipped}, area);

  panel.OpenTopic(kRahbya, false);
  EXPECT_EQ(area.Shown(), "shipped poem");
  std::filesystem::create_directories(own);
  WriteAll(own / "rahbya", "my copy of the poem\r\n");
  panel.OpenTopic(kRahbya, false);
  EXPECT_EQ(area.Shown(), "my copy of the poem");

  panel.OpenTopic(kUserNotesTopic, false);
  EXPECT_EQ(area.Shown(), "");
  // Saving the notes must make the user's folder again, and must never write to the shipped
  // folder.
  std::filesystem::remove_all(own);  // the user's folder goes: it is made again
  area.Type("mine");
  ASSERT_EQ(panel.OpenTopic(kAyat, false), std::nullopt);
  EXPECT_EQ(area.Shown(), "shipped verses");
  EXPECT_EQ(PlainTextOf(ReadRtf(ReadAll(own / "user notes"))), "mine");
  EXPECT_EQ(ReadAll(shipped / "user notes"), "not the user's\r\n");
}

TEST_F(BooksPanelTest, ExpandingANodeSavesTheUserNotesBeforeEmptyingTheArea) {
  panel_.OpenTopic(kUserNotesTopic, false);
  area_.Type("before expanding");
  // EmptyArea saves the typed notes first, then empties the area and makes it read-only.
  ASSERT_EQ(panel_.EmptyArea(), std::nullopt);
  EXPECT_EQ(area_.Shown(), "");
  EXPECT_FALSE(area_.editable);
  EXPECT_EQ(UserNotesOnDisk(), "before expanding");
  // Closing now must not write the emptied area over the notes.
  EXPECT_EQ(panel_.SaveAtClose(), std::nullopt);
  EXPECT_EQ(UserNotesOnDisk(), "before expanding");

  std::filesystem::remove(rtf() / "user notes");
  std::filesystem::create_directories(rtf() / "user notes");
  panel_.OpenTopic(kUserNotesTopic, false);
  area_.Type("cannot be saved");
  // When that save fails, EmptyArea reports it and leaves the typed text shown and editable.
  EXPECT_TRUE(panel_.EmptyArea().has_value());
  EXPECT_EQ(area_.Shown(), "cannot be saved");
  EXPECT_TRUE(area_.editable);
}

TEST_F(BooksPanelTest, CaseNotesTakeTheDirectionTheyAreGiven) {
  // Default direction gives Default alignment; LeftToRight gives Left alignment, on every
  // paragraph.
  const std::vector<std::pair<RichDirection, RichAlignment>> cases = {
      {RichDirection::Default, RichAlignment::Default},
      {RichDirection::LeftToRight, RichAlignment::Left},
  };
  for (const auto& [direction, alignment] : cases) {
    panel_.SetCaseNotesDirection(direction);
    panel_.ShowCaseNotes({"Notes", "--- -- --"});
    ASSERT_EQ(area_.document.paragraphs.size(), 2u);
    for (const RichParagraph& p : area_.document.paragraphs) {
      EXPECT_EQ(p.direction, direction);
      EXPECT_EQ(p.alignment, alignment);
    }
    EXPECT_TRUE(panel_.AreaHoldsCaseNotes());
    panel_.OpenTopic(kCaseNotesTopic, false);
    EXPECT_EQ(area_.document.paragraphs.front().direction, direction);
    panel_.OpenTopic(kAyat, false);
    // Opening another topic clears AreaHoldsCaseNotes.
    EXPECT_FALSE(panel_.AreaHoldsCaseNotes());
  }
}

TEST_F(BooksPanelTest, TheStartGuideNeverReplacesTheUsersText) {
  WriteAll(rtf() / "dalil", "guide\r\n");
  panel_.OpenTopic(kUserNotesTopic, false);
  area_.Type("typing");
  panel_.ShowStartText();
  // ShowStartText leaves the area alone while the user notes are shown.
  EXPECT_EQ(area_.Shown(), "typing");
}

}  // namespace
}  // namespace zalvar
