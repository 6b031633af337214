// The file commands of the main window without the window: New, Open, Save, Save
// As, the last case kept between sessions and the closing sequence with its save
// question. Questions and file dialogs go through SessionUi.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/dialog_set.h"
#include "engine/case_model.h"
#include "files/captions.h"
#include "files/case_file.h"
#include "files/main_view.h"
#include "files/options.h"

namespace zalvar {

class SessionUi {
 public:
  virtual ~SessionUi() = default;
  enum class Answer { Yes, No, Cancel };
  // "تم تعديل البيانات! هل تريد حفظ التغييرات؟ـ" with caption "تحذير!!!ـ"
  virtual Answer AskSaveChanges(const std::string& text, const std::string& caption) = 0;
  // A save under the deceased's name would replace a file that is not the case's
  // own: Yes replaces it, No lets the user choose another name, Cancel saves nothing.
  virtual Answer AskReplaceFile(const std::string& text) = 0;
  // Empty optional = cancelled. Both dialogs start in `startFolder` (the folder of
  // the cases) and filter "*.TRK" first, then all files, default extension "TRK".
  // The save dialog asks before replacing a file and must accept a new file name.
  virtual std::optional<std::string> AskOpenPath(const std::string& startFolder) = 0;
  virtual std::optional<std::string> AskSavePath(const std::string& startFolder,
                                                 const std::string& suggestedName) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
};

inline constexpr std::string_view kUntitledCaption = "دون اسم";
inline constexpr std::string_view kSaveQuestion = "تم تعديل البيانات! هل تريد حفظ التغييرات؟ـ";
inline constexpr std::string_view kSaveQuestionCaption = "تحذير!!!ـ";
inline constexpr std::string_view kUnnamedFile = "NoName";
// The question before a save under the deceased's name replaces another file; the
// file's path follows it on the next line.
inline constexpr BiText kReplaceFileQuestion = {"يوجد ملف بهذا الاسم، هل تريد استبداله؟ـ",
                                                "A file of this name exists. Replace it?"};
// After a damaged case file was read in part; the line number follows.
inline constexpr BiText kDamagedCaseFile = {
    "الملف تالف وتوقفت قراءته، والمسألة تحمل ما قُرئ منه فقط. السطر: ",
    "The file is damaged; the case holds only what was read before line "};

// The deceased's name as a file name that stays in its folder: path separators,
// NUL characters and ".." removed.
std::string SafeCaseFileName(std::string_view deceasedName);

class CaseSession {
 public:
  CaseSession(CaseModel& model, MainView& view, DialogSet& dialogs, Options& options, SessionUi& ui,
              std::filesystem::path programFolder);

  // The kindred window's reader; until it exists, kindred files are refused with a message.
  void SetKindredReader(KindredCaseReader* reader) { kindred_ = reader ? reader : &unsupported_; }

  // The folder for cases until a case file is opened or saved in this session (the
  // window passes "Zalvar cases" in the user's documents folder). A save under the
  // deceased's name goes into the folder of the case's own file, else into the
  // folder last used for cases, else here; the file dialogs start there too.
  std::filesystem::path casesFolder;
  // Steps of the closing sequence that belong to other parts of the window.
  std::function<void()> saveUserNotes;
  std::function<void()> closeDatabase;

  // The last save ended in a cancelled file dialog.
  bool SaveCancelled = false;

  const std::string& Caption() const { return caption_; }
  // The file this case was opened from or last saved to; empty for a new case and
  // for a case read only in part from a damaged file.
  const std::filesystem::path& OwnFile() const { return ownFile_; }
  // Where the next save under the deceased's name and the file dialogs go.
  std::filesystem::path CaseFolder() const;

  void NewMClick();
  void OpenMClick();
  // Reads a case file; the result says how far it got. A file that cannot be read
  // is reported through ShowMessage.
  OpenTerkaResult OpenTerka(const std::string& path);
  // Return whether the case was written.
  bool SaveMClick();
  bool SaveAsMClick();
  // The kindred window is about to close: the question about its unsaved changes,
  // when the option to ask is on. True when it may close.
  bool KindredFormClose();
  // The case on screen no longer comes from a file: the kindred window opened or
  // closed and the main case was emptied.
  void ClearCaseFile();
  // The closing sequence; true when the window may close. The exit command asks
  // about unsaved changes even with the question switched off: its shortcut Ctrl+X
  // is easily pressed by mistake.
  bool FormClose(bool exitCommand = false);
  // The case of the last session, when LastCaseFile.TRK exists; errors are ignored.
  void LoadLastCase();

 private:
  bool Save(bool asNew);
  // Writes the case and takes the file's name as caption; false (with the error
  // shown) when the file cannot be written.
  bool MySave(const std::filesystem::path& file, bool reportErrors);
  // A save the user asked for: the file becomes the case's own.
  bool SaveTo(const std::filesystem::path& file);
  // The case now comes from (or went to) `file`.
  void TakeOwnFile(const std::filesystem::path& file);
  bool KindredShown() const { return kindred_->KindredWindowShown(); }
  // The question before the current case is given up; false when the user keeps it.
  bool MayDiscardChanges();
  void EnterCurrentView();

  CaseModel& model_;
  MainView& view_;
  DialogSet& dialogs_;
  Options& options_;
  SessionUi& ui_;
  std::filesystem::path programFolder_;
  UnsupportedKindredReader unsupported_;
  KindredCaseReader* kindred_;
  std::string caption_;
  std::filesystem::path ownFile_;
  std::filesystem::path lastFolder_;
};

}  // namespace zalvar
