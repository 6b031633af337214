// New, Open, Save and Save As with the file dialogs answered by a test double, the
// closing sequence with its question, and the last case kept between sessions.
#include <fstream>

#include "app/session_ui_qt.h"
#include "app_fixture.h"
#include "files/program_folder.h"

namespace zalvar::test {
namespace {

class SessionTest : public AppTest {
 protected:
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
  d().ui.savePaths.push_back(CaseFile("family").string());
  form().commands().action("SaveAsM")->trigger();
  ASSERT_TRUE(std::filesystem::exists(CaseFile("family.TRK")));
  EXPECT_EQ(Caption(), "family");
  EXPECT_FALSE(m().CaseModified);
  EXPECT_EQ(d().ui.saveSuggestions.back(), "NoName");

  form().commands().action("NewM")->trigger();
  EXPECT_TRUE(d().ui.questions.empty());
  EXPECT_EQ(Caption(), "دون اسم");
  for (int i : {zojat, bnt, om}) EXPECT_EQ(d().input(i)->value(), 0) << i;

  d().ui.openPaths.push_back(CaseFile("family.TRK").string());
  form().commands().action("OpenM")->trigger();
  EXPECT_EQ(Caption(), "family");
  const std::pair<int, int> counts[] = {{zojat, 2}, {bnt, 3}, {om, 1}};
  for (auto [i, n] : counts) {
    EXPECT_EQ(m().Count(i), n) << i;
    EXPECT_EQ(d().input(i)->value(), n) << i;
  }
  EXPECT_TRUE(form().heirPanel()->overlay(om)->box()->isChecked());
}

TEST_F(SessionTest, NewAfterChangesAsksAndCancelKeepsTheCase) {
  EnterFamily();
  d().ui.answers.push_back(SessionUi::Answer::Cancel);
  form().commands().action("NewM")->trigger();
  ASSERT_EQ(d().ui.questions.size(), 1u);
  EXPECT_EQ(d().ui.questions[0], "تم تعديل البيانات! هل تريد حفظ التغييرات؟ـ");
  EXPECT_EQ(m().Count(bnt), 3);
  EXPECT_EQ(d().input(bnt)->value(), 3);
}

TEST_F(SessionTest, SaveLeavesTheEstateViewOnScreen) {
  EnterFamily();
  d().ui.savePaths.push_back(CaseFile("view").string());
  form().SaveMClick();
  EXPECT_EQ(m().view, ViewMode::EstateView);
  EXPECT_FALSE(Shown(form().heirArea()));
  EXPECT_TRUE(Shown(form().resultGrid()));
  EXPECT_GE(GridRow(d().GridText(), "أم"), 1);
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
    if (!c.modified) app.model().TrkChanged(false);
    if (c.answer) app.ui.answers.push_back(*c.answer);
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
  EXPECT_FALSE(second.model().CaseModified);
  EXPECT_TRUE(second.form->optForm()->lastCaseBox()->isChecked());
}

}  // namespace
}  // namespace zalvar::test

namespace zalvar::test {
namespace {

// "case.txt" saved under "All files" stays "case.txt": the ".TRK" extension is
// added only while the case-file filter is chosen.
TEST(SaveDialog, AddsTheCaseExtensionOnlyUnderItsFilter) {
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
