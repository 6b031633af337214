#include "files/books_panel.h"

#include <system_error>
#include <utility>

#include "files/text_file.h"

namespace zalvar {
namespace {

// Shown for a node without a topic of its own.
constexpr const char* kOpenTopicHint = "انقر نقراً مزدوجاً لفتح الموضوع";

}  // namespace

std::string TopicFileName(int code) {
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
    : folder_(std::move(rtfFolder)), area_(area) {}

std::optional<std::string> BooksPanelModel::Save(const RichDocument& notes) {
  try {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);  // a failure shows in the write
    WriteFileAtomically(folder_ / kUserNotesFile, WriteRtf(notes));
    return std::nullopt;
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

std::optional<RichDocument> BooksPanelModel::ReadTopic(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  try {
    const std::optional<std::string> bytes = ReadFileBytes(folder_ / name);
    if (!bytes) return std::nullopt;
    return ReadRichOrPlainText(*bytes);
  } catch (const std::exception&) {
    return std::nullopt;  // a topic that cannot be read is a topic not there
  }
}

std::optional<std::string> BooksPanelModel::OpenTopic(int code, bool heading) {
  if (holdsUserNotes_) {
    if (auto failure = Save(area_.Text())) return failure;
    holdsUserNotes_ = false;
    unsaved_.reset();
  }
  const std::string name = code == 0 ? std::string() : TopicFileName(code);
  if (code == 0) area_.Show(DocumentOfLines({kOpenTopicHint}), RichAlignment::Right);
  const bool userNotes = code == kUserNotesTopic;
  area_.SetEditable(userNotes);
  topic_ = name;
  code_ = code;
  if (code == kCaseNotesTopic) {
    area_.Show(DocumentOfLines(caseNotes_), RichAlignment::Right);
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
  if (heading) {
    area_.Show(RichDocument{}, RichAlignment::Right);
    if (userNotes) holdsUserNotes_ = false;
  }
  return std::nullopt;
}

std::optional<std::string> BooksPanelModel::ShowCaseNotes(const std::vector<std::string>& notes) {
  caseNotes_ = notes;
  std::optional<std::string> failure;
  if (holdsUserNotes_) {
    RichDocument text = area_.Text();
    failure = Save(text);
    if (failure) {
      unsaved_ = std::move(text);
    } else {
      unsaved_.reset();
    }
    holdsUserNotes_ = false;
    area_.SetEditable(false);
  }
  area_.Show(DocumentOfLines(notes), RichAlignment::Right);
  return failure;
}

void BooksPanelModel::ShowStartText() {
  if (std::optional<RichDocument> guide = ReadTopic(kStartTextFile)) {
    area_.Show(*guide, RichAlignment::Right);
  }
}

std::optional<std::string> BooksPanelModel::SaveAtClose() {
  if (holdsUserNotes_) return Save(area_.Text());
  if (unsaved_) {
    std::optional<std::string> failure = Save(*unsaved_);
    if (!failure) unsaved_.reset();
    return failure;
  }
  return std::nullopt;
}

}  // namespace zalvar
