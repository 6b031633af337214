/*
 * Maps topic codes to file names and drives one text area that shows a shipped topic, the case
 * notes or the user's own editable notes. Topics are looked up across an ordered list of folders,
 * and the first folder is also where the user's notes are written. Whenever the area leaves the
 * user's notes they are saved first. A failed save either stops the switch and returns its
 * message, or, when case notes are pushed in, keeps the text in unsaved_ to be shown again on
 * reopening and retried by SaveAtClose. holdsUserNotes_ and holdsCaseNotes_ record what the area
 * currently holds.
 */
#include "files/books_panel.h"

#include <system_error>
#include <utility>

#include "files/shipped_data.h"
#include "files/text_file.h"

namespace zalvar {
namespace {

// Shown for a node without a topic of its own.
constexpr const char* kOpenTopicHint = "انقر نقراً مزدوجاً لفتح الموضوع";

}  // namespace

// Nodes with code 0 have no file of their own; any other code here is one TopicFileName maps, such
// as 13 to "ibn kather3".
const std::array<BookTopicNode, 58> kBookTopics = {{
    {0, "آيات المواريث", "Quran", 10},
    {0, "القرطبي", "Qurtobi", 0},
    {1, "الجزء 1", "Part 1", 1},
    {1, "الجزء 2", "Part 2", 2},
    {1, "الجزء 3", "Part 3", 3},
    {1, "الجزء 4", "Part 4", 4},
    {1, "الجزء 5", "Part 5", 5},
    {1, "الجزء 6", "Part 6", 6},
    {1, "الجزء 7", "Part 7", 7},
    {0, "ابن كثير", "Ibn Katheer", 0},
    {1, "الجزء 1", "Part 1", 11},
    {1, "الجزء 2", "Part 2", 12},
    {1, "الجزء 3", "Part 3", 13},
    {1, "الجزء 4", "Part 4", 14},
    {0, "البخاري", "Al Bokhari", 0},
    {1, "كتاب الفرائض", "Farth Book", 0},
    {2, "الجزء 1", "Part 1", 21},
    {2, "الجزء 2", "Part 2", 22},
    {1, "كتاب الوصايا", "Wasia Book", 0},
    {2, "الجزء 1", "Part 1", 31},
    {2, "الجزء 2", "Part 2", 32},
    {0, "مسلم", "Moslem", 0},
    {1, "كتاب الفرائض", "Farth Book", 41},
    {1, "كتاب الوصية", "Wasya Book", 42},
    {0, "المغني", "Al Mogny", 0},
    {1, "كتاب الفرائض", "Farth Book", 0},
    {2, "الجزء 1", "Part 1", 51},
    {2, "الجزء 2", "Part 2", 52},
    {2, "الجزء 3", "Part 3", 53},
    {2, "الجزء 4", "Part 4", 54},
    {2, "الجزء 5", "Part 5", 55},
    {2, "الجزء 6", "Part 6", 56},
    {2, "الجزء 7", "Part 7", 57},
    {2, "الجزء 8", "Part 8", 58},
    {1, "كتاب الوصايا", "Wasya Book", 0},
    {2, "الجزء 1", "Part 1", 61},
    {2, "الجزء 2", "Part 2", 62},
    {0, "مغني المحتاج", "Mogny Al Mohtaj", 0},
    {1, "كتاب الفرائض", "Farth Book", 0},
    {2, "الجزء 1", "Part 1", 71},
    {2, "الجزء 2", "Part 2", 72},
    {2, "الجزء 3", "Part 3", 73},
    {2, "الجزء 4", "Part 4", 74},
    {1, "كتاب الوصايا", "Wasya Book", 0},
    {2, "الجزء 1", "Part 1", 81},
    {2, "الجزء 2", "Part 2", 82},
    {0, "الرحبية", "Al Rahbia", 20},
    {0, "جلال", "Jalal", 30},
    {0, "فوزان", "Fozan", 40},
    {0, "اللاحم", "Al Lahem", 50},
    {0, "ملاحظاتي", "My Notes", 60},
    {0, "الحساب", "Caslculate", 70},
    {0, "المراجع", "Ref.", 80},
    {0, "ملاحظات المستخدم", "User Notes", 90},
    {0, "نقاط", ".....", 100},
    {0, "جداول ذوي الأرحام", "Arham All", 120},
    {0, "جدول ذوي الأرحام بالقرابة", "Arham Qarabah", 130},
    {0, "تنزيل ذوي الأرحام", "Arham Tanzeel", 140},
}};

std::string TopicFileName(int code) {
  // The numbered families subtract their base, so 53 gives "mogny farth3". A code matched nowhere
  // gives an empty name, which ReadTopic treats as no topic.
  const auto numbered = [code](const char* stem, int base) {
    return std::string(stem) + std::to_string(code - base);
  };
  if (code >= 1 && code <= 9) return numbered("qortoby", 0);
  if (code >= 11 && code <= 19) return numbered("ibn kather", 10);
  if (code >= 21 && code <= 29) return numbered("bokhary frth", 20);
  if (code >= 31 && code <= 39) return numbered("bokhary wasaya", 30);
  if (code >= 51 && code <= 59) return numbered("mogny farth", 50);
  if (code >= 61 && code <= 69) return numbered("mogny wasaya", 60);
  if (code >= 71 && code <= 79) return numbered("m mohtaj farth", 70);
  if (code >= 81 && code <= 89) return numbered("m mohtaj wasaya", 80);
  switch (code) {
    case 10:
      return "ayat";
    case 20:
      return "rahbya";
    case 30:
      return "jalal";
    case 40:
      return "fozan";
    case 41:
      return "moslem frth";
    case 42:
      return "moslem wasaya";
    case 50:
      return "lahem";
    case 60:
      return "my notes";
    case 70:
      return "math";
    case 80:
      return "ref";
    case kUserNotesTopic:
      return kUserNotesFile;
    case kCaseNotesTopic:
      return kCaseNotesTopicName;
    case 110:
      return "opt";
    case 120:
      return "rahm tables";
    case 130:
      return "rahm qaraba";
    case 140:
      return "tanzeel rhm";
    default:
      return "";
  }
}

BooksPanelModel::BooksPanelModel(std::filesystem::path rtfFolder, BooksTextArea& area)
    : BooksPanelModel(std::vector<std::filesystem::path>{std::move(rtfFolder)}, area) {}

BooksPanelModel::BooksPanelModel(std::vector<std::filesystem::path> topicFolders,
                                 BooksTextArea& area)
    : folders_(std::move(topicFolders)), area_(area) {
  // Keeps folders_ from ever being empty, which Save and ReadTopic rely on when they take its
  // first entry.
  if (folders_.empty()) folders_.emplace_back("RTF");
}

void BooksPanelModel::SetTopicFolders(std::vector<std::filesystem::path> topicFolders) {
  // An empty list is ignored for the same reason.
  if (!topicFolders.empty()) folders_ = std::move(topicFolders);
}

std::optional<std::string> BooksPanelModel::Save(const RichDocument& notes) {
  // The user's notes are written only to the first folder; a thrown std::exception comes back as
  // its message.
  const std::filesystem::path& folder = folders_.front();
  try {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows in the write
    WriteFileAtomically(folder / kUserNotesFile, WriteRtf(notes));
    return std::nullopt;
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

std::optional<RichDocument> BooksPanelModel::ReadTopic(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  // The user's notes are their own file only: a shipped file of that name is not
  // theirs and would be saved over their folder's on leaving.
  const std::vector<std::filesystem::path> own{folders_.front()};
  const std::optional<std::filesystem::path> file =
      FindInFolders(name == kUserNotesFile ? own : folders_, name);
  if (!file) return std::nullopt;
  try {
    const std::optional<std::string> bytes = ReadFileBytes(*file);
    if (!bytes) return std::nullopt;
    return ReadRichOrPlainText(*bytes);
  } catch (const std::exception&) {
    return std::nullopt;  // a topic that cannot be read is a topic not there
  }
}

RichDocument BooksPanelModel::CaseNotesDocument() const {
  // For left to right, every paragraph's direction and alignment are overridden.
  RichDocument document = DocumentOfLines(caseNotes_);
  if (notesDirection_ == RichDirection::LeftToRight) {
    for (RichParagraph& p : document.paragraphs) {
      p.direction = RichDirection::LeftToRight;
      p.alignment = RichAlignment::Left;
    }
  }
  return document;
}

std::optional<std::string> BooksPanelModel::LeaveUserNotes() {
  if (!holdsUserNotes_) return std::nullopt;
  // A failed save returns before holdsUserNotes_ is cleared, so the callers stop and the user's
  // text stays in the area. After a successful save the area's text supersedes any earlier unsaved
  // copy.
  if (auto failure = Save(area_.Text())) return failure;
  holdsUserNotes_ = false;
  unsaved_.reset();
  return std::nullopt;
}

std::optional<std::string> BooksPanelModel::OpenTopic(int code, bool heading) {
  // Leaving the user's notes comes first: if their save fails, nothing is switched.
  if (auto failure = LeaveUserNotes()) return failure;
  holdsCaseNotes_ = false;
  const std::string name = code == 0 ? std::string() : TopicFileName(code);
  // Code 0 shows the hint; its empty name then finds no file, so the hint stays.
  if (code == 0) area_.Show(DocumentOfLines({kOpenTopicHint}), RichAlignment::Right);
  const bool userNotes = code == kUserNotesTopic;
  area_.SetEditable(userNotes);
  topic_ = name;
  code_ = code;
  if (code == kCaseNotesTopic) {
    area_.Show(CaseNotesDocument(), RichAlignment::Right);
    holdsCaseNotes_ = true;
  } else if (userNotes) {
    // Text that could not be saved comes back before the file; a missing file is a
    // fresh, empty page rather than the previous topic, which would be saved as the
    // user's notes on leaving.
    RichDocument notes;
    if (unsaved_) {
      notes = *unsaved_;
    } else if (std::optional<RichDocument> file = ReadTopic(name)) {
      notes = std::move(*file);
    }
    area_.Show(notes, RichAlignment::Right);
    holdsUserNotes_ = true;
  } else if (std::optional<RichDocument> file = ReadTopic(name)) {
    area_.Show(*file, name == "rahbya" ? RichAlignment::Centre : RichAlignment::Right);
  }
  // A heading shows a blank area and drops both holds, so the blank page is never saved as the
  // user's notes on leaving.
  if (heading) {
    area_.Show(RichDocument{}, RichAlignment::Right);
    holdsCaseNotes_ = false;
    if (userNotes) holdsUserNotes_ = false;
  }
  return std::nullopt;
}

std::optional<std::string> BooksPanelModel::EmptyArea() {
  // As in OpenTopic, a failed save leaves the area untouched.
  if (auto failure = LeaveUserNotes()) return failure;
  area_.SetEditable(false);
  area_.Show(RichDocument{}, RichAlignment::Right);
  holdsCaseNotes_ = false;
  return std::nullopt;
}

std::optional<std::string> BooksPanelModel::ShowCaseNotes(const std::vector<std::string>& notes) {
  // Stored even when the area shows something else, for a later OpenTopic of the case-notes code.
  caseNotes_ = notes;
  std::optional<std::string> failure;
  if (holdsUserNotes_) {
    RichDocument text = area_.Text();
    // Unlike in LeaveUserNotes, a failed save does not stop the switch. The text is kept in
    // unsaved_, OpenTopic shows it again for the user's notes, and SaveAtClose retries it; the
    // failure is still returned.
    failure = Save(text);
    if (failure) {
      unsaved_ = std::move(text);
    } else {
      unsaved_.reset();
    }
    holdsUserNotes_ = false;
    area_.SetEditable(false);
  }
  area_.Show(CaseNotesDocument(), RichAlignment::Right);
  holdsCaseNotes_ = true;
  return failure;
}

void BooksPanelModel::ShowStartText() {
  if (holdsUserNotes_) return;  // never in place of the user's unsaved text
  // Shown only when the guide file is found; otherwise the area keeps what it had.
  if (std::optional<RichDocument> guide = ReadTopic(kStartTextFile)) {
    area_.SetEditable(false);
    area_.Show(*guide, RichAlignment::Right);
    holdsCaseNotes_ = false;
  }
}

std::optional<std::string> BooksPanelModel::SaveAtClose() {
  // Notes still in the area are saved from there. Only otherwise is an earlier failed copy
  // retried, and it is dropped once it is saved.
  if (holdsUserNotes_) return Save(area_.Text());
  if (unsaved_) {
    std::optional<std::string> failure = Save(*unsaved_);
    if (!failure) unsaved_.reset();
    return failure;
  }
  return std::nullopt;
}

}  // namespace zalvar
