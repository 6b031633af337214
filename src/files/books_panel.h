// The reference books panel without its widgets: which file a topic shows, what the
// text area is given when a topic is opened or the case notes replace it, and the
// user's own notes, the one editable topic, which are saved whenever they leave the
// area so that nothing but the user's text is ever written over their file.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/rich_text.h"

namespace zalvar {

inline constexpr int kUserNotesTopic = 90;
inline constexpr int kCaseNotesTopic = 100;
inline constexpr const char* kUserNotesFile = "user notes";
inline constexpr const char* kCaseNotesTopicName = "points";
inline constexpr const char* kStartTextFile = "dalil";

// The file name (below the RTF folder) of a topic code; "" for codes without one.
std::string TopicFileName(int code);

// A node of the two topic trees, in the trees' order: its depth (0 for the top
// level), its texts and its topic code (0 for a heading, which has children).
struct BookTopicNode {
  int level;
  std::string_view arabic;
  std::string_view english;
  int code;
};
extern const std::array<BookTopicNode, 58> kBookTopics;

// The text area as the panel sees it.
class BooksTextArea {
 public:
  virtual ~BooksTextArea() = default;
  // The text as the user has left it.
  virtual RichDocument Text() const = 0;
  // Replaces the text; `alignment` is the area's alignment for paragraphs without their own.
  virtual void Show(const RichDocument& document, RichAlignment alignment) = 0;
  virtual void SetEditable(bool editable) = 0;
};

class BooksPanelModel {
 public:
  BooksPanelModel(std::filesystem::path rtfFolder, BooksTextArea& area);
  // Topics are looked for in `topicFolders` in order; the first is the user's own,
  // where the user notes are read and saved.
  BooksPanelModel(std::vector<std::filesystem::path> topicFolders, BooksTextArea& area);
  void SetTopicFolders(std::vector<std::filesystem::path> topicFolders);

  // Opens the topic of a tree node (`heading`: the node has children). When the user
  // notes are in the area they are saved first; when that fails the message is
  // returned and nothing else changes.
  std::optional<std::string> OpenTopic(int code, bool heading);

  // The case notes replace whatever the area shows. User notes in the area are saved
  // first and the area stops being theirs, so that a later save never writes the
  // case notes over the user's file. When that save fails its message is returned
  // and the unsaved text is kept: the user notes topic shows it again and closing
  // tries again to save it.
  std::optional<std::string> ShowCaseNotes(const std::vector<std::string>& notes);

  // Expanding a node of a tree: the area is emptied. User notes in the area are saved
  // first; when that fails the message is returned and the area keeps them.
  std::optional<std::string> EmptyArea();

  // The direction the case notes are shown in (right to left and right-aligned, or
  // left to right and left-aligned).
  void SetCaseNotesDirection(RichDirection direction) { notesDirection_ = direction; }
  // True while the area shows the case notes (given by a refresh or the "points" topic).
  bool AreaHoldsCaseNotes() const { return holdsCaseNotes_; }

  // Start-up: the start guide `dalil` is shown when its file is there; otherwise the
  // area keeps its text. The current topic does not change.
  void ShowStartText();

  // Closing the program: the user notes are saved when they are in the area or
  // still unsaved. Returns the message of a failed save.
  std::optional<std::string> SaveAtClose();

  const std::string& CurrentTopic() const { return topic_; }
  int CurrentTopicCode() const { return code_; }
  // True while the area holds the user's notes (and is editable).
  bool AreaHoldsUserNotes() const { return holdsUserNotes_; }

 private:
  std::optional<std::string> Save(const RichDocument& notes);
  // Saves the user notes when the area holds them and ends their topic.
  std::optional<std::string> LeaveUserNotes();
  std::optional<RichDocument> ReadTopic(const std::string& name) const;
  RichDocument CaseNotesDocument() const;

  std::vector<std::filesystem::path> folders_;
  BooksTextArea& area_;
  std::string topic_ = "ayat";
  int code_ = 0;
  bool holdsUserNotes_ = false;
  bool holdsCaseNotes_ = false;
  RichDirection notesDirection_ = RichDirection::Default;
  std::optional<RichDocument> unsaved_;
  std::vector<std::string> caseNotes_;
};

}  // namespace zalvar
