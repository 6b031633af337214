// New, Open, Save and Save As with the file dialogs answered by a test double, the
// closing sequence with its question, and the last case kept between sessions.
#include <fstream>
#include <iterator>

#include "app/session_ui_qt.h"
#include "app_fixture.h"
#include "files/program_folder.h"

namespace zalvar::test {
namespace {

// Fixture that adds a routine to enter the case, a path helper inside the temporary home, and the
// window caption as a std::string for comparisons.
class SessionTest : public AppTest {
 protected:
  // Enters zojat 2, three daughters and om checked; later tests expect exactly these counts (2, 3,
  // 1), so changing them means changing those expectations too.
  void EnterFamily() {
    d().Step(zojat, 2);
    d().EnterDaughters(3);
    d().Check(om, true);
  }
  std::filesystem::path CaseFile(const char* name) { return home.path() / name; }
  std::string Caption() { return form().windowTitle().toStdString(); }
};

TEST_F(SessionTest, SaveAsNewFileThenNewThenOpenBringsTheCaseBack) {
  EnterFamily();
  // Queues the path the test double returns from the next save dialog; the path has no extension,
  // and the save adds .TRK.
  d().ui.savePaths.push_back(CaseFile("family").string());
  form().commands().action("SaveAsM")->trigger();
  ASSERT_TRUE(std::filesystem::exists(CaseFile("family.TRK")));
  EXPECT_EQ(Caption(), "family");
  EXPECT_FALSE(m().Modified());
  // The dialog was offered NoName as its suggestion because no deceased's name had been typed.
  EXPECT_EQ(d().ui.saveSuggestions.back(), "NoName");

  form().commands().action("NewM")->trigger();
  // No question is asked, because the case was just saved and is no longer modified.
  EXPECT_TRUE(d().ui.questions.empty());
  EXPECT_EQ(Caption(), "دون اسم");
  for (int i : {zojat, bnt, om}) EXPECT_EQ(d().input(i)->value(), 0) << i;

  d().ui.openPaths.push_back(CaseFile("family.TRK").string());
  form().commands().action("OpenM")->trigger();
  EXPECT_EQ(Caption(), "family");
  // Checking om is read back as a count of 1, both in the model and in its input.
  const std::pair<int, int> counts[] = {{zojat, 2}, {bnt, 3}, {om, 1}};
  for (auto [i, n] : counts) {
    EXPECT_EQ(m().Count(i), n) << i;
    EXPECT_EQ(d().input(i)->value(), n) << i;
  }
  EXPECT_TRUE(form().heirPanel()->overlay(om)->box()->isChecked());
}

TEST_F(SessionTest, NewAfterChangesAsksAndCancelKeepsTheCase) {
  EnterFamily();
  // Cancel is queued before New, so New must stop and leave the entered case in both the model and
  // the inputs.
  d().ui.answers.push_back(SessionUi::Answer::Cancel);
  form().commands().action("NewM")->trigger();
  ASSERT_EQ(d().ui.questions.size(), 1u);
  EXPECT_EQ(d().ui.questions[0], "تم تعديل البيانات! هل تريد حفظ التغييرات؟ـ");
  EXPECT_EQ(m().Count(bnt), 3);
  EXPECT_EQ(d().input(bnt)->value(), 3);
}

TEST_F(SessionTest, SaveKeepsTheViewThatIsOnScreen) {
  // Each case names the view command, the mode it must leave set, and whether the heir area and
  // the result grid are shown in that view.
  struct Case {
    const char* command;
    ViewMode view;
    bool heirs, grid;
  };
  const Case cases[] = {
      {"WarthaShow", ViewMode::HeirsView, true, false},
      {"OneColM", ViewMode::HeirsAndEstateView, true, true},
      {"TrkaShow", ViewMode::EstateView, false, true},
  };
  EnterFamily();
  for (const auto& c : cases) {
    form().commands().action(c.command)->trigger();
    // The notes text is read before saving to show that saving neither clears it nor rebuilds it
    // differently.
    const QString notes = form().notesArea()->toPlainText();
    d().ui.savePaths.push_back(CaseFile(c.command).string());
    form().commands().action("SaveAsM")->trigger();
    // CaseFile returns a new path, so += on it builds the .TRK name without changing anything
    // else.
    ASSERT_TRUE(std::filesystem::exists(CaseFile(c.command) += ".TRK")) << c.command;
    EXPECT_EQ(v().View(), c.view) << c.command;
    EXPECT_EQ(Shown(form().heirArea()), c.heirs) << c.command;
    EXPECT_EQ(Shown(form().resultGrid()), c.grid) << c.command;
    EXPECT_TRUE(form().commands().action(c.command)->isChecked()) << c.command;
    EXPECT_EQ(form().notesArea()->toPlainText(), notes) << c.command;
    if (c.grid) {
      // A row index of 1 or more shows that the grid still lists the row labelled أم after the
      // save.
      EXPECT_GE(GridRow(d().GridText(), "أم"), 1) << c.command;
    }
  }
}

// A file that is refused leaves the window on the case that is still current; a
// damaged one replaces it, and then nothing of the old case is left on screen.
TEST_F(SessionTest, AfterAFileIsRefusedEveryViewShowsTheCurrentCase) {
  const std::filesystem::path wrong = CaseFile("wrong.TRK");
  std::ofstream(wrong, std::ios::binary) << "not a case\r\n";
  EnterFamily();
  AppDriver::Type(form().toolBar()->nameEdit(), QStringLiteral("زيد"));
  d().ui.savePaths.push_back(CaseFile("family").string());
  form().commands().action("SaveAsM")->trigger();
  // The same case cut short in its counts: a damaged file.
  const std::filesystem::path damaged = CaseFile("damaged.TRK");
  {
    std::ifstream in(CaseFile("family.TRK"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    // Keeps the first 57 CRLF-terminated lines of the saved file; each find result is moved past
    // its two line-end bytes, so at ends just after the 57th line.
    for (int line = 0; line < 57; ++line) at = bytes.find("\r\n", at) + 2;
    std::ofstream(damaged, std::ios::binary) << bytes.substr(0, at);  // up to input 2
  }

  // Every view is tried with each bad file: two that are refused (wrong and absent) and one that
  // is read although it is damaged.
  for (const char* view : {"WarthaShow", "OneColM", "TrkaShow"}) {
    for (const auto& file : {wrong, damaged, CaseFile("absent.TRK")}) {
      const std::string what = std::string(view) + " " + file.filename().string();
      // Reopening family.TRK resets the screen to the saved case; No is queued because the damaged
      // round before leaves a modified case, and opening then asks about it.
      d().ui.answers.push_back(SessionUi::Answer::No);
      d().ui.openPaths.push_back(CaseFile("family.TRK").string());
      form().commands().action("OpenM")->trigger();
      form().commands().action(view)->trigger();
      // The grid before the bad open is kept to compare with the grid after a refusal.
      const auto gridBefore = d().GridText();

      d().ui.messages.clear();
      d().ui.openPaths.push_back(file.string());
      form().commands().action("OpenM")->trigger();
      EXPECT_EQ(d().ui.messages.size(), 1u) << what;

      // Only the damaged file is read and replaces the case; the wrong and absent files are
      // refused, and family stays on screen.
      const bool refused = file != damaged;
      EXPECT_EQ(Caption(), refused ? "family" : "دون اسم") << what;
      EXPECT_EQ(form().toolBar()->nameEdit()->text().toStdString(), refused ? "زيد" : "") << what;
      // The damaged file loses what lies past the cut, so zojat and om come back empty, while a
      // refusal leaves them as entered.
      EXPECT_EQ(d().input(zojat)->value(), refused ? 2 : 0) << what;
      EXPECT_EQ(d().input(bnt)->value(), 3) << what;  // read before the damage
      EXPECT_EQ(form().heirPanel()->overlay(om)->box()->isChecked(), refused) << what;
      // Reading the damaged file leaves the case modified; a refusal leaves it unmodified, as it
      // was after the reopen.
      EXPECT_EQ(m().Modified(), !refused) << what;
      // Every view draws that case.
      for (const char* shown : {"WarthaShow", "OneColM", "TrkaShow"}) {
        form().commands().action(shown)->trigger();
        // The heirs view has no grid, so only the other two views are compared.
        if (std::string(shown) == "WarthaShow") continue;
        const auto grid = d().GridText();
        EXPECT_EQ(GridRow(grid, "أم") >= 1, refused) << what << " " << shown;
        // Only the view that was on screen during the refusal is compared cell by cell with its
        // grid from before.
        if (refused && std::string(shown) == view) {
          EXPECT_EQ(grid, gridBefore) << what;
        }
      }
    }
  }
}

TEST_F(SessionTest, DeceasedsNameComesBackWithItsCase) {
  EnterFamily();
  AppDriver::Type(form().toolBar()->nameEdit(), QStringLiteral("أحمد"));
  EXPECT_EQ(m().DeceasedName(), "أحمد");
  d().ui.savePaths.push_back(CaseFile("ahmad").string());
  form().commands().action("SaveAsM")->trigger();
  form().commands().action("NewM")->trigger();
  // New clears the name field along with the case.
  EXPECT_TRUE(form().toolBar()->nameEdit()->text().isEmpty());

  d().ui.openPaths.push_back(CaseFile("ahmad.TRK").string());
  form().commands().action("OpenM")->trigger();
  EXPECT_EQ(form().toolBar()->nameEdit()->text().toStdString(), "أحمد");
  EXPECT_EQ(m().DeceasedName(), "أحمد");
  EXPECT_FALSE(m().Modified());
}

TEST_F(SessionTest, SaveUnderTheDeceasedsNameGoesToTheCasesFolderAndAsksBeforeReplacing) {
  // The cases folder is read from the session, so the check does not depend on the current working
  // folder.
  const auto folder = form().session().casesFolder;
  EnterFamily();
  AppDriver::Type(form().toolBar()->nameEdit(), QStringLiteral("أحمد"));
  // Ctrl+S saves with no dialog answer queued, taking the deceased's name as the file name in the
  // cases folder.
  QTest::keyClick(form().heirPanel(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(std::filesystem::exists(folder / "أحمد.TRK"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "أحمد.TRK"));
  EXPECT_EQ(Caption(), "أحمد");
  EXPECT_TRUE(d().ui.replaceQuestions.empty());

  // Another deceased of the same name.
  form().commands().action("NewM")->trigger();
  d().Step(zojat, 1);
  AppDriver::Type(form().toolBar()->nameEdit(), QStringLiteral("أحمد"));
  // Cancel answers the replace question, so the file on disk must keep the first case and the new
  // case stays modified.
  d().ui.replaceAnswers.push_back(SessionUi::Answer::Cancel);
  form().commands().action("SaveM")->trigger();
  ASSERT_EQ(d().ui.replaceQuestions.size(), 1u);
  EXPECT_TRUE(m().Modified());
  std::ifstream kept(folder / "أحمد.TRK", std::ios::binary);
  std::string line;
  for (int i = 0; i < 55 + zojat; ++i) std::getline(kept, line);
  EXPECT_EQ(line, "2\r");  // the first أحمد's wives
}

TEST_F(SessionTest, ExitCommandNeverQuitsSilentlyWithUnsavedChanges) {
  struct Case {
    const char* name;
    bool saveAsk, byCommand, asks;
  };
  // Ctrl+X asks even with the asking option off; closing the window asks only when the option is
  // on.
  const Case cases[] = {
      {"Ctrl+X, asking on", true, true, true},
      {"Ctrl+X, asking off", false, true, true},
      {"window closed, asking on", true, false, true},
      {"window closed, asking off", false, false, false},
  };
  for (const auto& c : cases) {
    // Each case gets its own home and driver, so the options and queued answers of one case do not
    // carry into the next.
    TempHome folder;
    AppDriver app(folder.path());
    app.Step(zojat, 1);
    app.form->optForm()->saveAskBox()->setChecked(c.saveAsk);
    // Cancel is queued, so the window must stay visible whenever a question is asked.
    app.ui.answers.push_back(SessionUi::Answer::Cancel);
    if (c.byCommand) {
      // Focus is put on the heir panel, so Ctrl+X reaches the exit command and not a text field's
      // cut.
      app.form->heirPanel()->setFocus();
      QTest::keyClick(app.form->heirPanel(), Qt::Key_X, Qt::ControlModifier);
    } else {
      app.form->close();
    }
    EXPECT_EQ(app.ui.questions.size(), c.asks ? 1u : 0u) << c.name;
    EXPECT_EQ(app.form->isVisible(), c.asks) << c.name;
  }
}

TEST_F(SessionTest, CtrlXInATextFieldCutsItsText) {
  QLineEdit* name = form().toolBar()->nameEdit();
  name->setFocus();
  AppDriver::Type(name, QStringLiteral("زيد"));
  name->selectAll();
  QTest::keyClick(name, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(name->text().isEmpty());
  EXPECT_TRUE(form().isVisible());
  EXPECT_TRUE(d().ui.questions.empty());
}

TEST_F(SessionTest, AskingBeforeExitIsOnAtFirstStartAndAStoredChoiceIsKept) {
  EXPECT_TRUE(form().optForm()->saveAskBox()->isChecked());
  EXPECT_TRUE(form().options().SaveAsk);
  form().optForm()->saveAskBox()->setChecked(false);
  // close must succeed so the options are written to this home, where the second driver reads
  // them.
  ASSERT_TRUE(form().close());
  AppDriver again(home.path());
  EXPECT_FALSE(again.form->optForm()->saveAskBox()->isChecked());
}

TEST_F(SessionTest, ClosingAsksOnlyWhenAskedForAndKeepsTheWindowOnCancel) {
  struct Case {
    const char* name;
    bool saveAsk;
    bool modified;
    std::optional<SessionUi::Answer> answer;
    std::optional<std::string> savePath;
    bool closes;
  };
  // No question is asked when the option is off or nothing has changed; Cancel, or Yes followed by
  // a cancelled save dialog, keeps the window open.
  const Case cases[] = {
      {"no option", false, true, std::nullopt, std::nullopt, true},
      {"unchanged", true, false, std::nullopt, std::nullopt, true},
      {"cancel", true, true, SessionUi::Answer::Cancel, std::nullopt, false},
      {"no", true, true, SessionUi::Answer::No, std::nullopt, true},
      {"yes, dialog cancelled", true, true, SessionUi::Answer::Yes, std::nullopt, false},
      {"yes, saved", true, true, SessionUi::Answer::Yes, "closing", true},
  };
  for (const auto& c : cases) {
    TempHome folder;
    AppDriver app(folder.path());
    app.Step(zojat, 1);
    app.form->optForm()->saveAskBox()->setChecked(c.saveAsk);
    // Clears the modified mark that Step set, for the case where nothing has changed.
    if (!c.modified) app.model().TrkChanged(false);
    if (c.answer) app.ui.answers.push_back(*c.answer);
    // A queued save path lets Yes end with a saved file; with none queued, the save dialog counts
    // as cancelled.
    if (c.savePath) app.ui.savePaths.push_back((folder.path() / *c.savePath).string());

    const bool closed = app.form->close();

    EXPECT_EQ(closed, c.closes) << c.name;
    EXPECT_EQ(app.ui.questions.size(), c.answer ? 1u : 0u) << c.name;
    EXPECT_EQ(app.form->isVisible(), !c.closes) << c.name;
    if (c.savePath) {
      EXPECT_TRUE(std::filesystem::exists(folder.path() / "closing.TRK")) << c.name;
    }
    // The options are written whatever the answer.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "ZALVAR.CFY")) << c.name;
  }
}

TEST_F(SessionTest, LastCaseIsKeptAtExitAndComesBackAtTheNextStart) {
  TempHome folder;
  {
    AppDriver first(folder.path());
    // Both options are on, so the test shows that writing the last case comes before any save
    // question.
    first.form->optForm()->lastCaseBox()->setChecked(true);
    first.form->optForm()->saveAskBox()->setChecked(true);
    first.Step(zojat, 3);
    first.Check(ab, true);
    ASSERT_TRUE(first.form->close());
    // Writing the last case saved the changes: nothing was asked.
    EXPECT_TRUE(first.ui.questions.empty());
  }
  ASSERT_TRUE(std::filesystem::exists(PathIn(folder.path(), ProgramPath::LastCaseFile)));
  AppDriver second(folder.path());
  EXPECT_EQ(second.model().Count(zojat), 3);
  EXPECT_EQ(second.input(zojat)->value(), 3);
  EXPECT_TRUE(second.form->heirPanel()->overlay(ab)->box()->isChecked());
  // A case restored at start is not marked modified.
  EXPECT_FALSE(second.model().Modified());
  EXPECT_TRUE(second.form->optForm()->lastCaseBox()->isChecked());
}

}  // namespace
}  // namespace zalvar::test

namespace zalvar::test {
namespace {

// "case.txt" saved under "All files" stays "case.txt": the ".TRK" extension is
// added only while the case-file filter is chosen.
TEST(SaveDialog, AddsTheCaseExtensionOnlyUnderItsFilter) {
  // Index 0 of CaseFileFilters is the case-file filter and index 1 the other one, as the expected
  // suffixes show; filterSelected is emitted directly in place of the user's choice.
  QFileDialog dialog;
  dialog.setNameFilters(app::CaseFileFilters());
  app::FollowCaseFileFilter(dialog);
  EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("TRK"));
  dialog.selectNameFilter(app::CaseFileFilters().at(1));
  Q_EMIT dialog.filterSelected(app::CaseFileFilters().at(1));
  EXPECT_TRUE(dialog.defaultSuffix().isEmpty());
  Q_EMIT dialog.filterSelected(app::CaseFileFilters().at(0));
  EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("TRK"));
}

}  // namespace
}  // namespace zalvar::test
