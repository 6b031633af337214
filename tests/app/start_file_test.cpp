// `zalvar [--home DIR] [FILE.TRK]`: the case file named on the command line opens once
// the program has started, in the main window or in the kindred window.
#include <QTest>
#include <fstream>

#include "app_fixture.h"
#include "files/program_folder.h"
#include "kindred/kindred_file.h"

namespace zalvar::test {
namespace {

// The program started from its command line and past its about panel.
struct StartedProgram {
  // Prepends the program name as argv[0] and builds a C-style argv whose pointers point into args,
  // which stays alive for the call; ui is passed as both interface arguments of MakeMainWindow.
  explicit StartedProgram(std::vector<std::string> args) {
    args.insert(args.begin(), "zalvar");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    form = app::MakeMainWindow(static_cast<int>(argv.size()), argv.data(), ui, ui);
    form->resize(1280, 900);
    form->show();
    QTest::mouseClick(form->aboutPanel()->okButton(), Qt::LeftButton);
  }
  // Clears the modified mark before and after closing the kindred window, so neither that close
  // nor the later destruction of the main window stops on a save question.
  ~StartedProgram() {
    form->model().TrkChanged(false);
    if (form->rhmForm()->isVisible()) form->rhmForm()->CloseWithoutQuestion();
    form->model().TrkChanged(false);
  }
  FakeUi ui;
  std::unique_ptr<app::TZalvarForm> form;
};

TEST(CaseFileArgument, FirstArgumentThatIsNoOption) {
  struct Case {
    std::vector<const char*> args;
    std::optional<std::string> file;
  };
  // The first argument that is not an option is the file: --home takes the next argument and
  // --home=value does not, a single-dash option is skipped, later names are ignored, and after --
  // even a name starting with dashes is the file.
  const Case cases[] = {
      {{"zalvar"}, std::nullopt},
      {{"zalvar", "a.TRK"}, "a.TRK"},
      {{"zalvar", "--home", "h", "a.TRK"}, "a.TRK"},
      {{"zalvar", "--home", "a.TRK"}, std::nullopt},
      {{"zalvar", "--home=h", "a.TRK", "b.TRK"}, "a.TRK"},
      {{"zalvar", "-reverse", "a.TRK"}, "a.TRK"},
      {{"zalvar", "--", "--odd.TRK"}, "--odd.TRK"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaseFileArgument(static_cast<int>(c.args.size()), c.args.data()), c.file)
        << c.args.back();
}

TEST(StartFile, MainCaseOpensInTheMainWindow) {
  TempHome home;
  const std::filesystem::path file = home.path() / "family.TRK";
  {
    // The case is saved from a separate home, so the second start has only the file named on its
    // command line to go by.
    AppDriver first(home.path() / "first");
    first.Step(zojat, 2);
    first.ui.savePaths.push_back(file.string());
    first.form->SaveAsMClick();
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  StartedProgram p({"--home", (home.path() / "second").string(), file.string()});
  EXPECT_TRUE(p.form->isVisible());
  EXPECT_EQ(p.form->model().Count(zojat), 2);
  EXPECT_EQ(p.form->windowTitle().toStdString(), "family");
  EXPECT_TRUE(p.ui.messages.empty());
  // The folder came from --home.
  EXPECT_EQ(p.form->programFolder(), std::filesystem::absolute(home.path() / "second"));
}

TEST(StartFile, KindredCaseOpensTheKindredWindow) {
  TempHome home;
  KindredCase saved;
  saved.SetWives(1);
  saved.SetCount1(1, 2);
  const std::filesystem::path file = home.path() / "kin.TRK";
  MySave1(saved, file);
  // This test uses the --home=DIR spelling, the test above uses --home DIR.
  StartedProgram p({"--home=" + (home.path() / "h").string(), file.string()});
  app::TRhmForm* w = p.form->rhmForm();
  EXPECT_TRUE(w->isVisible());
  // A kindred case opens its own window and leaves the main window hidden.
  EXPECT_FALSE(p.form->isVisible());
  EXPECT_EQ(w->kase().Count1(1), 2);
  EXPECT_EQ(w->kase().WifCount(), 1);
  EXPECT_EQ(w->windowTitle().toStdString(), "kin");
}

TEST(StartFile, AMissingOrWrongFileIsSaidAndTheProgramStaysUp) {
  TempHome home;
  const std::filesystem::path wrong = home.path() / "wrong.TRK";
  // One file exists but holds no case, the other path does not exist; each must give exactly one
  // message and leave an empty, untitled case.
  std::ofstream(wrong) << "not a case\r\n5000\r\n";
  for (const std::filesystem::path& file : {home.path() / "missing.TRK", wrong}) {
    StartedProgram p({"--home", (home.path() / "h").string(), file.string()});
    EXPECT_TRUE(p.form->isVisible()) << file;
    EXPECT_FALSE(p.form->rhmForm()->isVisible()) << file;
    ASSERT_EQ(p.ui.messages.size(), 1u) << file;
    // The message for the wrong file must contain a fixed word, and the message for the missing
    // file its file name.
    EXPECT_NE(p.ui.messages[0].find(file == wrong ? "زلفار" : "missing.TRK"), std::string::npos)
        << p.ui.messages[0];
    EXPECT_EQ(p.form->model().Count(zojat), 0);
    EXPECT_EQ(p.form->windowTitle().toStdString(), std::string(kUntitledCaption));
  }
}

}  // namespace
}  // namespace zalvar::test
