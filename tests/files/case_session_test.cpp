/*
 * Exercises the case session's New, Save, Save As, Open and closing commands by driving a real
 * case model and its dialogs through a scripted user interface that records every question and
 * dialog and hands back answers queued in advance. Each test builds a Window inside a temporary
 * program folder whose "cwd" subfolder serves as the cases folder. It edits the case, runs one
 * command, then checks the files on disk, the modified flag, the caption and the case's own file.
 * The parameterized tables hold one scenario per row, and PrintTo together with the name lambdas
 * makes gtest report each row by its name.
 */
#include "files/case_session.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "case_fixture.h"
#include "files/captions.h"
#include "files/program_folder.h"
#include "temp_folder.h"

namespace zalvar {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using Answer = SessionUi::Answer;

// Each Ask method records what it was asked and pops the next queued answer. An empty queue
// answers Cancel, so a test that queues nothing cancels any question it did not expect. The open
// and save paths are not consumed: every dialog returns the same value until the test changes it.
class ScriptedUi : public SessionUi {
 public:
  std::deque<Answer> answers;           // Cancel once they run out
  std::deque<Answer> replaceAnswers;    // Cancel once they run out
  std::optional<std::string> openPath;  // what the open dialog returns
  std::optional<std::string> savePath;  // what the save dialog returns
  // These counters let a test check whether a question or dialog appeared at all, not only what it
  // said.
  int questions = 0, openDialogs = 0, saveDialogs = 0;
  std::string question, caption, suggested, startFolder;
  std::vector<std::string> messages;
  std::vector<std::string> replaceQuestions;

  // Replace questions have their own queue, so a replace prompt never consumes an answer meant for
  // the save-changes question.
  Answer AskReplaceFile(const std::string& text) override {
    replaceQuestions.push_back(text);
    if (replaceAnswers.empty()) return Answer::Cancel;
    const Answer a = replaceAnswers.front();
    replaceAnswers.pop_front();
    return a;
  }
  Answer AskSaveChanges(const std::string& text, const std::string& title) override {
    ++questions;
    question = text;
    caption = title;
    if (answers.empty()) return Answer::Cancel;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  // The open and save dialogs share startFolder, so it holds the folder of whichever dialog ran
  // last.
  std::optional<std::string> AskOpenPath(const std::string& folder) override {
    ++openDialogs;
    startFolder = folder;
    return openPath;
  }
  std::optional<std::string> AskSavePath(const std::string& folder,
                                         const std::string& name) override {
    ++saveDialogs;
    startFolder = folder;
    suggested = name;
    return savePath;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

// One window's worth: the case, its dialogs, the options and the session, in a
// program folder with a separate current folder.
struct Window {
  // The home folder is declared first because the session's initializer reads it. The case, view,
  // options and UI also come before the session, so all of them exist when the session is
  // constructed.
  const fs::path home;
  test::PreparedCase c;
  Options options;
  ScriptedUi ui;
  MainView view{c.m};
  CaseSession session{c.m, view, c.d, options, ui, home};
  int notesSaved = 0, databaseClosed = 0;

  // Pointing casesFolder at home/cwd keeps saves out of the process's current folder. The two
  // hooks only count their calls, so the closing tests can check that notes were saved and the
  // database was closed.
  explicit Window(fs::path programFolder) : home(std::move(programFolder)) {
    fs::create_directories(home / "cwd");
    session.casesFolder = home / "cwd";
    session.saveUserNotes = [this] { ++notesSaved; };
    session.closeDatabase = [this] { ++databaseClosed; };
  }
  CaseModel& m() { return c.m; }
  // An edit a user makes: two wives and the father.
  void Edit() {
    c.m.SetCount(zojat, 2);
    c.d.abChk(true);
  }
  // This checks both values Edit sets, so a cleared case, or one loaded without that edit, reads
  // as not edited.
  bool Edited() const { return c.m.Count(zojat) == 2 && c.m.Count(ab) == 1; }
};

bool Exists(const fs::path& p) {
  return fs::exists(p);
}

TEST(CaseSession, StartsUntitledAndAsksWithTheProgramsTexts) {
  TempFolder dir;
  Window w(dir.path());
  EXPECT_EQ(w.session.Caption(), "دون اسم");
  w.Edit();
  // On an edited case New asks first. No answer is queued, so the answer is Cancel and the case
  // stays as it is.
  w.session.NewMClick();
  EXPECT_EQ(w.ui.question, "تم تعديل البيانات! هل تريد حفظ التغييرات؟ـ");
  EXPECT_EQ(w.ui.caption, "تحذير!!!ـ");
}

// ---- New ------------------------------------------------------------------------

struct NewCase {
  const char* name;
  bool edited;
  // When no answer is given, nothing is queued, and any question would therefore be answered
  // Cancel.
  std::optional<Answer> answer;
  std::string deceased;                   // NameEd
  std::optional<std::string> saveDialog;  // what the save dialog returns
  bool cleared;                           // New went ahead
  const char* written;                    // file expected in the current folder, or ""
};

void PrintTo(const NewCase& c, std::ostream* os) {
  *os << c.name;
}

class NewCommand : public ::testing::TestWithParam<NewCase> {};

TEST_P(NewCommand, AsksOnlyAboutChangesAndKeepsThemUnlessToldOtherwise) {
  const NewCase& nc = GetParam();
  TempFolder dir;
  Window w(dir.path());
  if (nc.edited) w.Edit();
  if (nc.answer) w.ui.answers.push_back(*nc.answer);
  w.m().SetDeceasedName(nc.deceased);
  // The save dialog's answer points into cwd, so any file it writes is caught by the file count
  // below.
  w.ui.savePath = nc.saveDialog
                      ? std::optional<std::string>((dir / "cwd" / *nc.saveDialog).string())
                      : std::nullopt;

  w.session.NewMClick();

  EXPECT_EQ(w.ui.questions, nc.edited ? 1 : 0);
  if (nc.cleared) {
    EXPECT_FALSE(w.Edited());
    EXPECT_FALSE(w.m().Modified());
    EXPECT_EQ(w.session.Caption(), "دون اسم");
    EXPECT_EQ(w.m().DeceasedName(), "");
  } else {
    EXPECT_TRUE(w.Edited());
    EXPECT_TRUE(w.m().Modified());
  }
  if (*nc.written) {
    const auto lines = test::FileLines(dir / "cwd" / nc.written);
    // The saved file must have more than 82 lines, and the wives count set by Edit, 2, must appear
    // at index 55 + zojat - 1.
    ASSERT_GT(lines.size(), 82u);
    EXPECT_EQ(lines[55 + zojat - 1], "2");
  }
  size_t files = 0;
  // Counting the regular files in cwd proves that exactly one file was written, or none. For
  // example, the "Cancel" and "YesButDialogCancelled" rows must both leave 0.
  for (const auto& e : fs::directory_iterator(dir / "cwd")) files += e.is_regular_file();
  EXPECT_EQ(files, *nc.written ? 1u : 0u);
}

// "YesWithName" saves under the deceased's name without opening a dialog and writes زيد.TRK.
// "YesThroughTheDialog" gets "case" back from the dialog and writes case.TRK, so the extension is
// added.
INSTANTIATE_TEST_SUITE_P(
    Table, NewCommand,
    ::testing::Values(
        NewCase{"Unchanged", false, std::nullopt, "", std::nullopt, true, ""},
        NewCase{"Cancel", true, Answer::Cancel, "", std::nullopt, false, ""},
        NewCase{"No", true, Answer::No, "", std::nullopt, true, ""},
        NewCase{"YesWithName", true, Answer::Yes, "زيد", std::nullopt, true, "زيد.TRK"},
        NewCase{"YesThroughTheDialog", true, Answer::Yes, "", "case", true, "case.TRK"},
        // The user wanted the changes kept: a cancelled save dialog keeps the case.
        NewCase{"YesButDialogCancelled", true, Answer::Yes, "", std::nullopt, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Save / Save As --------------------------------------------------------------

// Where a save under the deceased's name goes, and when it asks before replacing.
struct NamedSaveCase {
  const char* name;
  const char* before;  // "": nothing; "open": the case was opened from other/own.TRK;
                       // "save": saved there first; "new": saved there, then New
  bool fileExists;     // other/زيد.TRK or cwd/زيد.TRK exists before the save
  std::optional<Answer> replace;
  std::optional<std::string> dialog;  // the save dialog's answer, below "other"
  const char* written;                // where the case is found afterwards, or ""
  bool saved;
};

void PrintTo(const NamedSaveCase& c, std::ostream* os) {
  *os << c.name;
}

class NamedSave : public ::testing::TestWithParam<NamedSaveCase> {};

TEST_P(NamedSave, GoesWithTheCaseAndAsksBeforeReplacingAnotherFile) {
  const NamedSaveCase& nc = GetParam();
  TempFolder dir;
  fs::create_directories(dir / "other");
  Window w(dir.path());
  // Every set-up that saves first gives the case other/own.TRK, and the named save is expected
  // beside that file. Without a set-up it goes to cwd.
  const std::string folder = *nc.before ? "other" : "cwd";
  if (std::string(nc.before) == "open") {
    // A separate window writes own.TRK, so w opens a file it never saved itself.
    Window writer(dir.path());
    writer.ui.savePath = (dir / "other" / "own.TRK").string();
    ASSERT_TRUE(writer.session.SaveAsMClick());
    ASSERT_EQ(w.session.OpenTerka((dir / "other" / "own.TRK").string()).outcome,
              OpenTerkaResult::Outcome::Complete);
  } else if (*nc.before) {
    w.ui.savePath = (dir / "other" / "own.TRK").string();
    ASSERT_TRUE(w.session.SaveAsMClick());
    // With "new", New runs after the save, and the named save is still expected in "other", the
    // folder last used.
    if (std::string(nc.before) == "new") w.session.NewMClick();
  }
  // A file already at the target is what triggers the replace question.
  if (nc.fileExists) test::WriteAll(dir / folder / "زيد.TRK", "old");
  w.Edit();
  w.m().SetDeceasedName("زيد");
  if (nc.replace) w.ui.replaceAnswers.push_back(*nc.replace);
  if (nc.dialog) w.ui.savePath = (dir / "other" / *nc.dialog).string();
  // Only dialogs opened from this point on are counted, because the set-up's Save As already
  // opened one.
  const int dialogsBefore = w.ui.saveDialogs;

  EXPECT_EQ(w.session.SaveMClick(), nc.saved);

  EXPECT_EQ(w.ui.replaceQuestions.size(), nc.replace ? 1u : 0u);
  if (nc.replace) {
    EXPECT_NE(w.ui.replaceQuestions[0].find((dir / folder / "زيد.TRK").string()),
              std::string::npos);
  }
  // Only a No to the replace question leads on to the save dialog. Yes replaces the file, and
  // Cancel stops the save.
  EXPECT_EQ(w.ui.saveDialogs - dialogsBefore, nc.replace == Answer::No ? 1 : 0);
  EXPECT_EQ(w.m().Modified(), !nc.saved);
  // When the save went somewhere else, or nothing was saved, the file that was already there must
  // keep its content.
  if (nc.fileExists && std::string(nc.written) != folder + "/زيد.TRK") {
    EXPECT_EQ(test::ReadAll(dir / folder / "زيد.TRK"), "old");
  }
  if (*nc.written) {
    const auto lines = test::FileLines(dir / nc.written);
    ASSERT_GT(lines.size(), 82u);
    EXPECT_EQ(lines[55 + zojat - 1], "2");
    // The own file and the caption follow whatever file was written. For "other/زيد 2.TRK", for
    // example, the caption is that name's CaseBaseName.
    EXPECT_EQ(w.session.OwnFile(), dir / nc.written);
    EXPECT_EQ(w.session.Caption(), CaseBaseName(nc.written));
  }
  // Nothing is ever written into the process's current folder.
  EXPECT_FALSE(Exists(fs::current_path() / "زيد.TRK"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, NamedSave,
    ::testing::Values(NamedSaveCase{"FirstSaveGoesToTheCasesFolder", "", false, std::nullopt,
                                    std::nullopt, "cwd/زيد.TRK", true},
                      NamedSaveCase{"BesideTheFileTheCaseWasOpenedFrom", "open", false,
                                    std::nullopt, std::nullopt, "other/زيد.TRK", true},
                      NamedSaveCase{"BesideTheFileTheCaseWasSavedTo", "save", false, std::nullopt,
                                    std::nullopt, "other/زيد.TRK", true},
                      NamedSaveCase{"AfterNewIntoTheFolderLastUsed", "new", false, std::nullopt,
                                    std::nullopt, "other/زيد.TRK", true},
                      // Two deceased of the same name: the second save asks.
                      NamedSaveCase{"AnotherFileIsReplacedOnYes", "", true, Answer::Yes,
                                    std::nullopt, "cwd/زيد.TRK", true},
                      NamedSaveCase{"NoLetsTheUserChooseAnotherName", "", true, Answer::No, "زيد 2",
                                    "other/زيد 2.TRK", true},
                      NamedSaveCase{"NoThenCancelledDialogSavesNothing", "", true, Answer::No,
                                    std::nullopt, "", false},
                      NamedSaveCase{"CancelSavesNothing", "", true, Answer::Cancel, std::nullopt,
                                    "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first save makes cwd/زيد.TRK the case's own file, so the second save replaces it silently,
// and the count 3 is found in the file.
TEST(CaseSession, SavingAgainUnderTheSameNameReplacesTheCasesOwnFileWithoutAsking) {
  TempFolder dir;
  Window w(dir.path());
  w.Edit();
  w.m().SetDeceasedName("زيد");
  ASSERT_TRUE(w.session.SaveMClick());
  w.m().SetCount(zojat, 3);
  EXPECT_TRUE(w.session.SaveMClick());
  EXPECT_TRUE(w.ui.replaceQuestions.empty());
  EXPECT_EQ(test::FileLines(dir / "cwd" / "زيد.TRK")[55 + zojat - 1], "3");

  // Opened again later, the file is still this case's own.
  Window next(dir.path());
  // A fresh window that opens the same file also treats it as its own, so saving the count 4 asks
  // nothing.
  next.session.OpenTerka((dir / "cwd" / "زيد.TRK").string());
  next.m().SetCount(zojat, 4);
  EXPECT_TRUE(next.session.SaveMClick());
  EXPECT_TRUE(next.ui.replaceQuestions.empty());
  EXPECT_EQ(test::FileLines(dir / "cwd" / "زيد.TRK")[55 + zojat - 1], "4");
}

TEST(CaseSession, DeceasedsNameCannotLeaveTheCurrentFolder) {
  // Separators and dots are stripped from the name: "../../escape" becomes escape.TRK and "a/b\\c"
  // becomes abc.TRK. When nothing is left, as with ".." or "/", the save dialog opens suggesting
  // "NoName". The cancelled dialog then writes nothing.
  const std::pair<const char*, const char*> kNames[] = {
      {"../../escape", "escape.TRK"},
      {"a/b\\c", "abc.TRK"},
      {"..\\..\\x..y", "xy.TRK"},
      {"/etc/zalvar", "etczalvar.TRK"},
      {"..", ""},  // nothing left: the save dialog opens
      {"/", ""},
  };
  for (auto [name, expected] : kNames) {
    TempFolder dir;
    Window w(dir.path());
    w.ui.savePath = std::nullopt;
    w.Edit();
    w.m().SetDeceasedName(name);
    w.session.SaveMClick();
    std::vector<std::string> found;
    // The walk covers the whole temporary folder, so a file written anywhere outside cwd would
    // show up in found.
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
      if (e.is_regular_file()) found.push_back(fs::relative(e.path(), dir.path()).string());
    if (*expected) {
      EXPECT_EQ(found, std::vector<std::string>{"cwd/" + std::string(expected)}) << name;
      EXPECT_EQ(w.ui.saveDialogs, 0) << name;
    } else {
      EXPECT_TRUE(found.empty()) << name;
      EXPECT_EQ(w.ui.saveDialogs, 1) << name;
      EXPECT_EQ(w.ui.suggested, "NoName") << name;
    }
  }
  // The string is built with a length of 3 so that it keeps the embedded NUL, which a C string
  // would cut off. The NUL is dropped, leaving "ab".
  EXPECT_EQ(SafeCaseFileName(std::string("a\0b", 3)), "ab");
}

TEST(CaseSession, SaveAsAlwaysAsksAndCreatesANewFile) {
  // Save As always shows the dialog, even though the case has a name. ".TRK" is added to "new",
  // "new.TRK" is kept, and "new.TRK.old" is written as chosen. The caption is expected to be "new"
  // in all three cases.
  const std::pair<const char*, const char*> kChosen[] = {
      {"new", "new.TRK"},
      {"new.TRK", "new.TRK"},
      {"new.TRK.old", "new.TRK.old"},
  };
  for (auto [chosen, written] : kChosen) {
    TempFolder dir;
    Window w(dir.path());
    w.Edit();
    w.m().SetDeceasedName("زيد");
    w.ui.savePath = (dir / chosen).string();
    EXPECT_TRUE(w.session.SaveAsMClick()) << chosen;
    EXPECT_EQ(w.ui.saveDialogs, 1);
    EXPECT_EQ(w.ui.suggested, "زيد");
    // The dialog starts in the folder of the cases.
    EXPECT_EQ(w.ui.startFolder, (dir / "cwd").string());
    EXPECT_TRUE(Exists(dir / written)) << chosen;
    EXPECT_FALSE(w.session.SaveCancelled);
    EXPECT_EQ(w.session.Caption(), "new");
  }
}

TEST(CaseSession, CancelledSaveDialogIsRemembered) {
  TempFolder dir;
  Window w(dir.path());
  w.Edit();
  // With no save path set, the dialog is cancelled. SaveCancelled is set and the case stays
  // modified until a later save succeeds and clears the flag.
  EXPECT_FALSE(w.session.SaveMClick());
  EXPECT_TRUE(w.session.SaveCancelled);
  EXPECT_TRUE(w.m().Modified());
  w.ui.savePath = (dir / "x").string();
  EXPECT_TRUE(w.session.SaveMClick());
  EXPECT_FALSE(w.session.SaveCancelled);
}

TEST(CaseSession, FailedSaveIsShownAndKeepsTheCaseModified) {
  TempFolder dir;
  Window w(dir.path());
  // A folder that cannot be made: its parent is a file.
  test::WriteAll(dir / "file", "");
  w.session.casesFolder = dir / "file" / "gone";
  w.Edit();
  w.m().SetDeceasedName("زيد");
  EXPECT_FALSE(w.session.SaveMClick());
  ASSERT_EQ(w.ui.messages.size(), 1u);
  EXPECT_NE(w.ui.messages[0].find("gone"), std::string::npos);
  EXPECT_TRUE(w.m().Modified());
  EXPECT_EQ(w.session.Caption(), "دون اسم");
}

// ---- Open ----------------------------------------------------------------------

TEST(CaseSession, OpenAsksFirstThenReadsTheChosenFile) {
  TempFolder dir;
  fs::path file = dir / "saved.TRK";
  {
    Window writer(dir.path());
    writer.Edit();
    writer.ui.savePath = file.string();
    ASSERT_TRUE(writer.session.SaveAsMClick());
  }
  Window w(dir.path());
  w.m().SetCount(motek, 1);

  // A Cancel to the save question ends Open before any dialog is shown.
  w.ui.answers = {Answer::Cancel};
  w.session.OpenMClick();
  EXPECT_EQ(w.ui.openDialogs, 0);
  EXPECT_EQ(w.m().Count(motek), 1);

  // With No and a cancelled open dialog, the dialog is counted but the case keeps its motek count.
  w.ui.answers = {Answer::No};
  w.ui.openPath = std::nullopt;
  w.session.OpenMClick();
  EXPECT_EQ(w.ui.openDialogs, 1);
  EXPECT_EQ(w.m().Count(motek), 1);

  w.ui.answers = {Answer::No};
  // The chosen path has no extension, yet saved.TRK is read: the case is replaced, marked
  // unmodified and captioned "saved".
  w.ui.openPath = (dir / "saved").string();
  w.session.OpenMClick();
  EXPECT_EQ(w.ui.startFolder, (dir / "cwd").string());
  EXPECT_TRUE(w.Edited());
  EXPECT_EQ(w.m().Count(motek), 0);
  EXPECT_FALSE(w.m().Modified());
  EXPECT_EQ(w.session.Caption(), "saved");
  EXPECT_TRUE(w.ui.messages.empty());
}

// A file that is refused leaves the case on screen exactly as it was: counts,
// name, caption and its own file.
TEST(CaseSession, RefusedFileIsReportedAndTheCaseOnScreenStays) {
  // Each path is a function of the folder because some entries create their file there. An empty
  // messageHas matches any text, since find("") returns 0, so for "kindred" only the single
  // message is checked.
  struct Refused {
    const char* name;
    std::function<std::string(const fs::path& dir)> path;
    std::string messageHas;
  };
  const Refused kRefused[] = {
      {"missing", [](const fs::path& dir) { return (dir / "absent.TRK").string(); }, "absent.TRK"},
      {"wrong header", [](const fs::path&) { return test::Fixture("wrong_header.TRK").string(); },
       std::string(lang::kWrongCaseFile.arabic)},
      {"empty", [](const fs::path&) { return test::Fixture("empty.TRK").string(); },
       std::string(lang::kWrongCaseFile.arabic)},
      {"kindred", [](const fs::path&) { return test::Fixture("kindred.TRK").string(); }, ""},
      // Any file the user picks is read as it is named, not as "notes.txt.TRK".
      {"other file",
       [](const fs::path& dir) {
         test::WriteAll(dir / "notes.txt", "text\r\n");
         return (dir / "notes.txt").string();
       },
       std::string(lang::kWrongCaseFile.arabic)},
  };
  for (const auto& r : kRefused) {
    TempFolder dir;
    Window w(dir.path());
    w.Edit();
    w.m().SetDeceasedName("زيد");
    // Saving first gives the case an own file and the caption "own". Setting om afterwards makes
    // it modified, and all of this must survive the refused open.
    w.ui.savePath = (dir / "own").string();
    ASSERT_TRUE(w.session.SaveAsMClick());
    w.m().SetCount(om, 1);

    const auto result = w.session.OpenTerka(r.path(dir.path()));

    EXPECT_NE(result.outcome, OpenTerkaResult::Outcome::Complete) << r.name;
    ASSERT_EQ(w.ui.messages.size(), 1u) << r.name;
    EXPECT_NE(w.ui.messages[0].find(r.messageHas), std::string::npos) << r.name;
    EXPECT_TRUE(w.Edited()) << r.name;
    EXPECT_EQ(w.m().Count(om), 1) << r.name;
    EXPECT_TRUE(w.m().Modified()) << r.name;
    EXPECT_EQ(w.m().DeceasedName(), "زيد") << r.name;
    EXPECT_EQ(w.session.Caption(), "own") << r.name;
    EXPECT_EQ(w.session.OwnFile(), dir / "own.TRK") << r.name;
  }
}

TEST(CaseSession, DamagedFileIsSaidToBeDamagedAndIsNotTakenAsTheCasesFile) {
  TempFolder dir;
  Window w(dir.path());
  w.Edit();
  w.m().SetDeceasedName("زيد");
  // Unlike a refused file, a damaged one is loaded as far as it reads, with Stopped as the
  // outcome. The message is the damaged-file text followed by "61", and the case is left modified
  // with no own file.
  const auto result = w.session.OpenTerka(test::Fixture("short_counts.TRK").string());
  ASSERT_EQ(result.outcome, OpenTerkaResult::Outcome::Stopped);
  ASSERT_EQ(w.ui.messages.size(), 1u);
  EXPECT_EQ(w.ui.messages[0], std::string(kDamagedCaseFile.arabic) + "61");
  // What was read is the case now: nothing of the case before it stays.
  EXPECT_EQ(w.m().Count(bnt), 2);
  EXPECT_EQ(w.m().Count(zojat), 0);
  EXPECT_EQ(w.m().Count(ab), 0);
  EXPECT_EQ(w.m().DeceasedName(), "");
  EXPECT_TRUE(w.m().Modified());
  EXPECT_EQ(w.session.Caption(), "دون اسم");
  EXPECT_TRUE(w.session.OwnFile().empty());
}

TEST(CaseSession, CaseFilesOpenWhateverTheLetterCaseOfTheirExtension) {
  // The extension matches in any letter case, and the own file keeps the name exactly as it was
  // given.
  for (const char* name : {"lower.trk", "Mixed.Trk", "upper.TRK"}) {
    TempFolder dir;
    fs::copy_file(test::Fixture("rich.TRK"), dir / name);
    Window w(dir.path());
    w.ui.answers = {Answer::No};
    w.ui.openPath = (dir / name).string();
    w.session.OpenMClick();
    EXPECT_TRUE(w.ui.messages.empty()) << name;
    EXPECT_EQ(w.m().Count(zoj), 1) << name;
    EXPECT_EQ(w.session.Caption(), CaseBaseName(name)) << name;
    EXPECT_EQ(w.session.OwnFile(), dir / name) << name;
  }
}

// ---- closing -------------------------------------------------------------------

struct CloseCase {
  const char* name;
  // lastCase and saveAsk are copied into the options. saveFails moves the cases folder under a
  // file so that writing fails.
  bool lastCase, saveAsk, edited;
  std::optional<Answer> answer;
  std::string deceased;
  bool saveFails;
  bool closes;
  int questions;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.name;
}

class Closing : public ::testing::TestWithParam<CloseCase> {};

TEST_P(Closing, FollowsTheOptionsAndTheAnswer) {
  const CloseCase& cc = GetParam();
  TempFolder dir;
  Window w(dir.path());
  w.options.LastCase = cc.lastCase;
  w.options.SaveAsk = cc.saveAsk;
  if (cc.edited) w.Edit();
  if (cc.answer) w.ui.answers.push_back(*cc.answer);
  w.m().SetDeceasedName(cc.deceased);
  if (cc.saveFails) {
    test::WriteAll(dir / "file", "");
    w.session.casesFolder = dir / "file" / "gone";
  }

  // Notes are saved once even when closing is cancelled, the options file is always written, and
  // the database is closed only when the window really closes.
  EXPECT_EQ(w.session.FormClose(), cc.closes);
  EXPECT_EQ(w.ui.questions, cc.questions);
  // The last-case file exists exactly when the LastCase option is on.
  EXPECT_EQ(Exists(PathIn(dir.path(), ProgramPath::LastCaseFile)), cc.lastCase);
  EXPECT_TRUE(Exists(PathIn(dir.path(), ProgramPath::OptionsFile)));
  EXPECT_EQ(w.notesSaved, 1);
  EXPECT_EQ(w.databaseClosed, cc.closes ? 1 : 0);
  if (cc.saveFails) {
    EXPECT_EQ(w.ui.messages.size(), 1u);
  }
  // A file named after the deceased is expected only after a Yes with a name and a save that
  // works.
  if (!cc.deceased.empty() && !cc.saveFails && cc.answer == Answer::Yes) {
    EXPECT_TRUE(Exists(dir / "cwd" / (cc.deceased + ".TRK")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Closing,
    ::testing::Values(
        // Writing the last case clears the modified flag, so nothing is asked.
        CloseCase{"LastCaseAndAskOn", true, true, true, std::nullopt, "", false, true, 0},
        CloseCase{"AskOff", false, false, true, std::nullopt, "", false, true, 0},
        CloseCase{"Unchanged", false, true, false, std::nullopt, "", false, true, 0},
        CloseCase{"Cancel", false, true, true, Answer::Cancel, "", false, false, 1},
        CloseCase{"No", false, true, true, Answer::No, "", false, true, 1},
        CloseCase{"YesSaved", false, true, true, Answer::Yes, "زيد", false, true, 1},
        CloseCase{"YesDialogCancelled", false, true, true, Answer::Yes, "", false, false, 1},
        // A save that fails must not lose the changes by closing anyway.
        CloseCase{"YesSaveFails", false, true, true, Answer::Yes, "زيد", true, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// With LastCase on, closing writes the last-case file and leaves nothing modified, so no question
// is asked. The next window loads the file, captions it "LastCaseFile" and treats it as
// unmodified.
TEST(CaseSession, LastCaseComesBackAtTheNextStart) {
  TempFolder dir;
  {
    Window w(dir.path());
    w.options.LastCase = w.options.SaveAsk = true;
    w.Edit();
    ASSERT_TRUE(w.session.FormClose());
    EXPECT_EQ(w.ui.questions, 0);
  }
  Window next(dir.path());
  next.session.LoadLastCase();
  EXPECT_TRUE(next.Edited());
  EXPECT_FALSE(next.m().Modified());
  EXPECT_EQ(next.session.Caption(), "LastCaseFile");
  EXPECT_TRUE(next.ui.messages.empty());
}

TEST(CaseSession, LastCaseErrorsAreIgnored) {
  TempFolder dir;
  Window w(dir.path());
  // A missing last-case file and one with a wrong header are both ignored without a message, and
  // the caption stays untitled.
  w.session.LoadLastCase();  // no file
  EXPECT_EQ(w.session.Caption(), "دون اسم");
  fs::copy_file(test::Fixture("wrong_header.TRK"), PathIn(dir.path(), ProgramPath::LastCaseFile));
  w.session.LoadLastCase();
  EXPECT_TRUE(w.ui.messages.empty());
  EXPECT_EQ(w.session.Caption(), "دون اسم");
}

TEST(CaseSession, OpenThenNewWithoutChangesThenExitAsksNothing) {
  TempFolder dir;
  const fs::path file = dir / "saved.TRK";
  {
    Window writer(dir.path());
    writer.Edit();
    writer.ui.savePath = file.string();
    ASSERT_TRUE(writer.session.SaveAsMClick());
  }
  Window w(dir.path());
  w.options.SaveAsk = true;
  // After an open and a New with no edits between them, closing asks nothing and opens no save
  // dialog, even with SaveAsk on.
  w.session.OpenTerka(file.string());
  w.session.NewMClick();
  EXPECT_TRUE(w.session.FormClose());
  EXPECT_EQ(w.ui.questions, 0);
  EXPECT_EQ(w.ui.saveDialogs, 0);
}

}  // namespace
}  // namespace zalvar
