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
#include "files/case_file.h"
#include "files/options.h"

namespace zalvar {

class SessionUi {
 public:
  virtual ~SessionUi() = default;
  enum class Answer { Yes, No, Cancel };
  // "تم تعديل البيانات! هل تريد حفظ التغييرات؟ـ" with caption "تحذير!!!ـ"
  virtual Answer AskSaveChanges(const std::string& text, const std::string& caption) = 0;
  // Empty optional = cancelled. Both dialogs start in `startFolder` (the program
  // folder) and filter "*.TRK" first, then all files, default extension "TRK". The
  // save dialog asks before replacing a file and must accept a new file name.
  virtual std::optional<std::string> AskOpenPath(const std::string& startFolder) = 0;
  virtual std::optional<std::string> AskSavePath(const std::string& startFolder,
                                                 const std::string& suggestedName) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
};

inline constexpr std::string_view kUntitledCaption = "دون اسم";
inline constexpr std::string_view kSaveQuestion = "تم تعديل البيانات! هل تريد حفظ التغييرات؟ـ";
inline constexpr std::string_view kSaveQuestionCaption = "تحذير!!!ـ";
inline constexpr std::string_view kUnnamedFile = "NoName";

// The deceased's name as a file name that stays in the current folder: path
// separators, NUL characters and ".." removed.
std::string SafeCaseFileName(std::string_view deceasedName);

class CaseSession {
 public:
  CaseSession(CaseModel& model, DialogSet& dialogs, Options& options, SessionUi& ui,
              std::filesystem::path programFolder);

  // The kindred window's reader; until it exists, kindred files are refused with a message.
  void SetKindredReader(KindredCaseReader* reader) { kindred_ = reader ? reader : &unsupported_; }

  // Where a save under the deceased's name goes; empty means the process's current folder.
  std::filesystem::path currentFolder;
  // Steps of the closing sequence that belong to other parts of the window.
  std::function<void()> saveUserNotes;
  std::function<void()> closeDatabase;

  // The last save ended in a cancelled file dialog.
  bool SaveCancelled = false;

  const std::string& Caption() const { return caption_; }

  void NewMClick();
  void OpenMClick();
  // Reads a case file; the result says how far it got. A file that cannot be read
  // is reported through ShowMessage.
  OpenTerkaResult OpenTerka(const std::string& path);
  // Return whether the case was written.
  bool SaveMClick();
  bool SaveAsMClick();
  // The closing sequence; true when the window may close.
  bool FormClose();
  // The case of the last session, when LastCaseFile.TRK exists; errors are ignored.
  void LoadLastCase();

 private:
  bool Save(bool asNew);
  // Writes the case and takes the file's name as caption; false (with the error
  // shown) when the file cannot be written.
  bool MySave(const std::filesystem::path& file, bool reportErrors);
  // The question before the current case is given up; false when the user keeps it.
  bool MayDiscardChanges();
  void EnterCurrentView();

  CaseModel& model_;
  DialogSet& dialogs_;
  Options& options_;
  SessionUi& ui_;
  std::filesystem::path programFolder_;
  UnsupportedKindredReader unsupported_;
  KindredCaseReader* kindred_;
  std::string caption_;
};

}  // namespace zalvar
