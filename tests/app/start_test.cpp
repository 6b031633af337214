// Start-up in a program folder (empty, or holding an options file), and the options
// window, whose every change acts at once.
#include <fstream>

#include "app_fixture.h"
#include "files/options.h"
#include "files/program_folder.h"

namespace zalvar::test {
namespace {

TEST(StartTest, FirstStartInAnEmptyFolderCreatesItsFilesAndShowsTheShafiiSchool) {
  TempHome folder;
  AppDriver app(folder.path());
  // A first start in an empty folder creates both the database and the options file.
  EXPECT_TRUE(std::filesystem::exists(PathIn(folder.path(), ProgramPath::Database)));
  EXPECT_TRUE(std::filesystem::exists(PathIn(folder.path(), ProgramPath::OptionsFile)));
  EXPECT_NE(app.form->database(), nullptr);
  EXPECT_EQ(app.form->toolBar()->madhhabBox()->currentIndex(), Shafii);
  EXPECT_EQ(app.model().School(), Shafii);
  EXPECT_EQ(app.mainView().View(), ViewMode::HeirsView);
  EXPECT_TRUE(app.form->notesArea()->isVisibleTo(app.form.get()));
  EXPECT_FALSE(app.model().Modified());
  EXPECT_EQ(app.form->windowTitle().toStdString(), "دون اسم");
  // With nothing entered only the Muslims' welfare inherits.
  EXPECT_TRUE(app.form->heirPanel()->overlay(moslem)->box()->isChecked());
}

TEST(StartTest, StoredSettingsReachTheWindow) {
  TempHome folder;
  Options stored;
  stored.madhhab = Hanbali;
  // Language false gives a left-to-right window with English texts, as the expectations below
  // show.
  stored.Language = false;
  stored.inputWidth = 60;
  stored.inputHeight = 26;
  // HeirsLayout false starts the window in the heirs-and-estate view.
  stored.HeirsLayout = false;
  stored.heirPanelWidth = 900;     // kept to 400
  // Colours are stored with blue in the high byte, so 0xFF0000 reads as blue and 0x800000 as
  // QColor(0, 0, 0x80).
  stored.AbsentColour = 0xFF0000;  // blue
  stored.booksShown = false;
  // One decimal makes the sample read 33.3.
  stored.DecimalDigits = 1;
  stored.mainFont.colour = 0x800000;  // navy
  // The options are written before the driver starts, so the window reads them while it is built.
  SaveOptions(PathIn(folder.path(), ProgramPath::OptionsFile), stored);

  AppDriver app(folder.path());
  app::TZalvarForm& f = *app.form;
  EXPECT_EQ(f.toolBar()->madhhabBox()->currentText().toStdString(), "Hanbly Doctring");
  EXPECT_EQ(f.layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(app.input(ab)->size(), QSize(60, 26));
  EXPECT_EQ(f.optForm()->sampleInput()->size(), QSize(60, 26));
  EXPECT_EQ(app.mainView().View(), ViewMode::HeirsAndEstateView);
  EXPECT_LE(f.heirArea()->width(), 400);
  EXPECT_EQ(f.absentColour(), QColor(Qt::blue));
  EXPECT_EQ(app.input(shg)->palette().color(QPalette::Base), QColor(Qt::blue));
  EXPECT_FALSE(f.notesArea()->isVisibleTo(&f));
  EXPECT_EQ(f.commands().action("BooksM")->text().toStdString(), "Show Books");
  EXPECT_EQ(f.optForm()->decimalsSample()->text().toStdString(), "33.3");
  // The stored font colour is the text colour of the whole window.
  EXPECT_EQ(f.toolBar()->nameLabel()->palette().color(QPalette::WindowText),
            QColor(0, 0, 0x80));
}

TEST(StartTest, AProgramFolderThatCannotBeWrittenIsSaidOnce) {
  TempHome folder;
  std::ofstream(folder.path() / "file") << "not a folder";
  // The home path goes through a regular file, so no folder can be created there; exactly one
  // message must say so.
  AppDriver app(folder.path() / "file" / "home");
  ASSERT_EQ(app.ui.messages.size(), 1u);
  EXPECT_NE(app.ui.messages[0].find("cannot be written"), std::string::npos) << app.ui.messages[0];
}

TEST(StartTest, ADamagedDatabaseIsRepairedByDataMaintenance) {
  TempHome folder;
  const auto db = PathIn(folder.path(), ProgramPath::Database);
  std::filesystem::create_directories(db.parent_path());
  // A file that is not a database sits where the database goes; the program starts without a
  // database and says so once.
  std::ofstream(db) << "not a database";
  AppDriver app(folder.path());
  ASSERT_EQ(app.ui.messages.size(), 1u);
  EXPECT_NE(app.ui.messages[0].find("maintenance"), std::string::npos) << app.ui.messages[0];
  EXPECT_EQ(app.form->database(), nullptr);

  // Maintenance builds a new database, keeps the damaged file beside it with a .damaged suffix,
  // and reports this in a second message.
  app.form->optForm()->maintainButton()->click();
  ASSERT_NE(app.form->database(), nullptr);
  EXPECT_FALSE(app.form->database()->ReadRhm().empty());
  ASSERT_EQ(app.ui.messages.size(), 2u);
  EXPECT_NE(app.ui.messages[1].find("sqlite.damaged"), std::string::npos) << app.ui.messages[1];
  std::ifstream kept(db.string() + ".damaged");
  std::string content;
  std::getline(kept, content);
  EXPECT_EQ(content, "not a database");
}

using OptionsWindowTest = AppTest;

TEST_F(OptionsWindowTest, DecimalsActAtOnceOnTheSampleAndTheGrid) {
  form().OneColMClick();
  d().Step(zojat, 1);
  d().EnterDaughters(2);
  // Opt2M opens the options window at a width of 400.
  form().commands().action("Opt2M")->trigger();
  EXPECT_TRUE(form().optForm()->isVisible());
  EXPECT_EQ(form().optForm()->width(), 400);

  // Setting the field acts without any OK: the sample, the model and the grid all change at once.
  form().optForm()->decimalsField()->setValue(1);
  EXPECT_EQ(form().optForm()->decimalsSample()->text().toStdString(), "33.3");
  EXPECT_EQ(m().Decimals(), 1);
  const auto grid = d().GridText();
  // With one decimal, column 7 of the row labelled زوجة reads 625.0.
  EXPECT_EQ(grid[static_cast<size_t>(GridRow(grid, "زوجة"))][7], "625.0");
}

TEST_F(OptionsWindowTest, InputSizeSteppersResizeEveryInputAndStopAtTheirMinimum) {
  app::TOptForm* opt = form().optForm();
  // One step up gives inputs a width of 46 and one step up in height gives 21; forty steps down
  // stop at 20, the sample input included.
  opt->widthStepper()->upButton()->click();
  EXPECT_EQ(d().input(shg)->width(), 46);
  opt->heightStepper()->upButton()->click();
  EXPECT_EQ(d().input(shg)->height(), 21);
  for (int k = 0; k < 40; ++k) opt->widthStepper()->downButton()->click();
  EXPECT_EQ(d().input(shg)->width(), 20);
  EXPECT_EQ(opt->sampleInput()->width(), 20);
}

TEST_F(OptionsWindowTest, DoubleClickOnTheAbsentSampleChangesTheAbsentColour) {
  d().ui.colour = QColor(Qt::cyan);
  // The double click goes to the line edit inside the sample widget, found with findChild.
  QWidget* sample = form().optForm()->absentSample()->findChild<QLineEdit*>();
  QTest::mouseDClick(sample, Qt::LeftButton);
  EXPECT_EQ(form().absentColour(), QColor(Qt::cyan));
  EXPECT_EQ(d().input(shg)->palette().color(QPalette::Base), QColor(Qt::cyan));
  // Cyan is stored as 0xFFFF00 in the same order as above: blue and green full, red zero.
  EXPECT_EQ(form().options().AbsentColour, 0xFFFF00);
}

TEST_F(OptionsWindowTest, DataMaintenanceRebuildsTheKindredTables) {
  KindredDb* db = form().database();
  ASSERT_NE(db, nullptr);
  // A count is written first, so its reset to no value after maintenance can be seen.
  ASSERT_TRUE(db->SetRhmCount(1, 2).has_value());
  ASSERT_EQ(db->ReadRhm().front().Count1, 2);
  form().optForm()->maintainButton()->click();
  EXPECT_FALSE(db->ReadRhm().front().Count1.has_value());
}

TEST_F(OptionsWindowTest, BackgroundAndFontCommandsTakeTheChosenValues) {
  d().ui.colour = QColor(Qt::darkGreen);
  // BKM applies the colour that the test double returns from its colour dialog.
  form().commands().action("BKM")->trigger();
  EXPECT_EQ(form().heirPanel()->palette().color(QPalette::Window), QColor(Qt::darkGreen));
  // The whole window takes it: the toolbar and the status bar too.
  EXPECT_EQ(form().toolBar()->palette().color(QPalette::Window), QColor(Qt::darkGreen));
  EXPECT_EQ(form().statusPanels()->palette().color(QPalette::Window), QColor(Qt::darkGreen));
  QFont big = form().font();
  big.setPointSize(14);
  // The font double returns a 14-point font; FontM applies it to the window and the sample input
  // and stores it in the options.
  d().ui.font = big;
  form().commands().action("FontM")->trigger();
  EXPECT_EQ(form().font().pointSize(), 14);
  EXPECT_EQ(form().optForm()->sampleInput()->font().pointSize(), 14);
  EXPECT_EQ(form().options().mainFont.size, 14);
}

}  // namespace
}  // namespace zalvar::test
