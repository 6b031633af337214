// New, Open, Save, Save As, the last case and the closing sequence over the case
// model, its dialogs and the options.
#include "files/case_session.h"

#include <system_error>

#include "files/program_folder.h"
#include "files/text_file.h"

namespace zalvar {

// Carries the main window's file commands over the case model. Save and Save As pick a path (the
// deceased's name in CaseFolder, else a save dialog) and write through MySave. Open goes through
// zalvar::OpenTerka and makes the result's file the case's own. New, Open and the closing sequence
// first pass MayDiscardChanges. While the kindred reader reports its window shown, writing,
// clearing and the unsaved-changes check act on the kindred case instead. The caption, ownFile_
// and lastFolder_ are the state shared between the commands: TakeOwnFile and ClearCaseFile set
// them, CaseFolder reads them. SafeCaseFileName drops separators and NULs before it removes "..",
// so "a/../b" becomes "a..b" and then "ab".
std::string SafeCaseFileName(std::string_view deceasedName) {
  std::string name;
  name.reserve(deceasedName.size());
  for (char c : deceasedName)
    if (c != '/' && c != '\\' && c != '\0') name += c;
  for (size_t at = name.find(".."); at != std::string::npos; at = name.find(".."))
    name.erase(at, 2);
  return name;
}

CaseSession::CaseSession(CaseModel& model, MainView& view, DialogSet& dialogs, Options& options,
                         SessionUi& ui, std::filesystem::path programFolder)
    : model_(model),
      view_(view),
      dialogs_(dialogs),
      options_(options),
      ui_(ui),
      programFolder_(std::move(programFolder)),
      unsupported_(model),
      kindred_(&unsupported_),
      caption_(kUntitledCaption) {}

bool CaseSession::MySave(const std::filesystem::path& file, bool reportErrors) {
  try {
    // The main window is hidden while the kindred window is shown: its case is empty
    // and the file is the kindred case's.
    caption_ = KindredShown() ? kindred_->WriteKindredCase(file) : MySaveMain(model_, file);
    return true;
  } catch (const FileError& e) {
    if (reportErrors) ui_.ShowMessage(e.what());
    return false;
  }
}

// Order of preference: the folder of the case's own file, then lastFolder_, then casesFolder, then
// the program folder. lastFolder_ is kept even after ownFile_ is cleared, as after a damaged file.
std::filesystem::path CaseSession::CaseFolder() const {
  if (!ownFile_.empty()) return ownFile_.parent_path();
  if (!lastFolder_.empty()) return lastFolder_;
  return casesFolder.empty() ? programFolder_ : casesFolder;
}

// The path is made absolute so that CaseFolder and the equivalence check in Save do not depend on
// the working directory; when absolute fails, the path is kept as given.
void CaseSession::TakeOwnFile(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  if (ec) full = file;
  ownFile_ = full;
  if (full.has_parent_path()) lastFolder_ = full.parent_path();
}

// Only a successful write makes the file the case's own; a failed one leaves ownFile_ and
// lastFolder_ unchanged.
bool CaseSession::SaveTo(const std::filesystem::path& file) {
  if (!MySave(file, true)) return false;
  TakeOwnFile(file);
  return true;
}

bool CaseSession::Save(bool asNew) {
  namespace fs = std::filesystem;
  const std::string name = SafeCaseFileName(model_.DeceasedName());
  // Reset on every call so that the flag describes this save only.
  SaveCancelled = false;
  const fs::path folder = CaseFolder();
  std::error_code ec;
  // The first save may find no folder for cases yet; when it cannot be made, the
  // write below fails and says so.
  fs::create_directories(folder, ec);
  // A file that is the case's own or does not exist yet is written without asking; Save As, an
  // empty name and a No answer all go on to the save dialog.
  if (!asNew && !name.empty()) {
    const fs::path file = folder / (name + std::string(kCaseFileExtension));
    const bool ownFile = !ownFile_.empty() && fs::equivalent(file, ownFile_, ec);
    if (ownFile || !fs::exists(file, ec)) return SaveTo(file);
    const std::string question =
        std::string(kReplaceFileQuestion.In(model_.Arabic())) + "\n" + file.string();
    switch (ui_.AskReplaceFile(question)) {
      case SessionUi::Answer::Yes:
        return SaveTo(file);
      case SessionUi::Answer::No:
        break;  // another name, through the dialog
      case SessionUi::Answer::Cancel:
        SaveCancelled = true;
        return false;
    }
  }
  const auto chosen =
      ui_.AskSavePath(folder.string(), name.empty() ? std::string(kUnnamedFile) : name);
  // An empty chosen path counts as a cancel too.
  if (!chosen || chosen->empty()) {
    SaveCancelled = true;
    return false;
  }
  // WithCaseExtension leaves a chosen "a.trk" as it is, because ".TRK" is found in any letter
  // case.
  return SaveTo(WithCaseExtension(*chosen));
}

bool CaseSession::SaveMClick() {
  return Save(false);
}

bool CaseSession::SaveAsMClick() {
  return Save(true);
}

bool CaseSession::MayDiscardChanges() {
  // Asks only when the case on screen, kindred or main, is modified.
  if (!(KindredShown() ? kindred_->KindredModified() : model_.Modified())) return true;
  switch (ui_.AskSaveChanges(std::string(kSaveQuestion), std::string(kSaveQuestionCaption))) {
    case SessionUi::Answer::Cancel:
      return false;
    case SessionUi::Answer::No:
      return true;
    case SessionUi::Answer::Yes:
      // A save that was cancelled or failed keeps the case on screen.
      return Save(false);
  }
  return false;
}

// An AllShow error is stored in the model instead of thrown, so New completes after the case has
// been reset.
void CaseSession::EnterCurrentView() {
  view_.EnterRememberedView();
  try {
    model_.AllShow();
  } catch (const std::exception& e) {
    model_.SetLastError(e.what());
  }
}

void CaseSession::NewMClick() {
  if (!MayDiscardChanges()) return;
  // With the kindred window shown, only the kindred case is cleared; the main case stays as it is.
  if (KindredShown()) {
    kindred_->NewKindredCase();
    ClearCaseFile();
    return;
  }
  model_.NewCase();
  view_.EnterRememberedView();
  caption_ = kUntitledCaption;
  ownFile_.clear();
  EnterCurrentView();
}

void CaseSession::OpenMClick() {
  if (!MayDiscardChanges()) return;
  const std::filesystem::path folder = CaseFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // a first start has none yet
  const auto chosen = ui_.AskOpenPath(folder.string());
  // A cancelled dialog leaves the case and the session state untouched.
  if (!chosen) return;
  OpenTerka(*chosen);
}

OpenTerkaResult CaseSession::OpenTerka(const std::string& path) {
  const OpenTerkaResult result = zalvar::OpenTerka(
      path, model_, dialogs_, *kindred_, [this](const std::string& text) { ui_.ShowMessage(text); },
      &view_);
  // CannotRead is shown here because zalvar::OpenTerka only reports it; the wrong header and bad
  // count messages are shown inside it through the lambda.
  switch (result.outcome) {
    case OpenTerkaResult::Outcome::CannotRead:
      ui_.ShowMessage(result.error);
      break;
    case OpenTerkaResult::Outcome::Complete:
      caption_ = CaseBaseName(result.file.string());
      TakeOwnFile(result.file);
      break;
    case OpenTerkaResult::Outcome::Kindred:
      // The kindred file becomes the case's own only when the reader took it;
      // UnsupportedKindredReader keeps the default false.
      if (kindred_->LastReadTaken()) {
        caption_ = CaseBaseName(result.file.string());
        TakeOwnFile(result.file);
      }
      break;
    case OpenTerkaResult::Outcome::Stopped:
      // Not the file's case: it gets no name, and a save never replaces the
      // damaged file without the user choosing it.
      caption_ = kUntitledCaption;
      // TakeOwnFile still records the damaged file's folder in lastFolder_ before ownFile_ is
      // cleared, so later saves and dialogs start in that folder.
      TakeOwnFile(result.file);
      ownFile_.clear();
      ui_.ShowMessage(std::string(kDamagedCaseFile.In(model_.Arabic())) +
                      std::to_string(result.stoppedAtLine));
      break;
    default:
      break;
  }
  return result;
}

void CaseSession::LoadLastCase() {
  const auto file = PathIn(programFolder_, ProgramPath::LastCaseFile);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  try {
    const OpenTerkaResult result =
        zalvar::OpenTerka(file.string(), model_, dialogs_, *kindred_, {}, &view_);
    if (result.outcome == OpenTerkaResult::Outcome::Complete)
      caption_ = CaseBaseName(result.file.string());
  } catch (const std::exception&) {
  }
}

bool CaseSession::KindredFormClose() {
  // With SaveAsk off the kindred window closes without a question; MayDiscardChanges asks about
  // the kindred case while it is shown.
  return !options_.SaveAsk || MayDiscardChanges();
}

void CaseSession::ClearCaseFile() {
  caption_ = kUntitledCaption;
  ownFile_.clear();
}

bool CaseSession::FormClose(bool exitCommand) {
  // The last case and the options are written before the save question, so a Cancel below still
  // leaves both saved.
  if (options_.LastCase) MySave(PathIn(programFolder_, ProgramPath::LastCaseFile), false);
  TakeOptionsFromModel(model_, view_, options_);
  try {
    SaveOptions(PathIn(programFolder_, ProgramPath::OptionsFile), options_);
  } catch (const FileError& e) {
    ui_.ShowMessage(e.what());
  }
  if (saveUserNotes) saveUserNotes();

  bool mayClose = true;
  // Only the main case's Modified flag is checked here, not the kindred case's.
  if (model_.Modified() && (options_.SaveAsk || exitCommand)) {
    switch (ui_.AskSaveChanges(std::string(kSaveQuestion), std::string(kSaveQuestionCaption))) {
      case SessionUi::Answer::Cancel:
        mayClose = false;
        break;
      case SessionUi::Answer::No:
        break;
      case SessionUi::Answer::Yes:
        // A failed save keeps the window open as a cancelled one does, so that the
        // changes are not lost.
        mayClose = Save(false);
        break;
    }
  }
  // The database is closed only when the window will really close.
  if (mayClose && closeDatabase) closeDatabase();
  return mayClose;
}

}  // namespace zalvar
