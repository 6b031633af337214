// A case the program cannot compute (here: a case file whose estate has more digits
// than can be computed exactly) never ends the program: every handler that fails
// says so in the window and leaves the case as it was.
#include <QMetaObject>

#include "app_fixture.h"
#include "files/case_file.h"
#include "files/program_folder.h"
#include "files/text_file.h"

namespace zalvar::test {
namespace {

// The 25-digit estate that every failure here is made from.
constexpr const char* kTooLarge = "1234567890123456789012345";

// A father, a mother and two wives, with the estate as a file may hold it.
void WriteCase(const std::filesystem::path& file, const char* estate) {
  // The model only produces the lines; the test opens the file written from them.
  CaseModel m;
  m.SetEstateText(estate);
  m.SetCount(ab, 1);
  m.SetCount(om, 1);
  m.SetCount(zojat, 2);
  WriteCp1256Lines(file, MainCaseLines(m));
}

// What a failed action must leave as it was.
struct CaseState {
  // Indexed by input code from 1 to kInputCount, so slot 0 stays unused.
  std::array<int, kInputCount + 1> counts{};
  int madhhab = 0, sex = 0;
  ViewState view{};
  RefreshScope refreshScope{};
  std::string estate;
  std::vector<ResRow> table;
  // The defaulted comparison takes every member, so any change to a count, school, sex, view,
  // scope, estate text or table fails the check.
  bool operator==(const CaseState&) const = default;
};

CaseState StateOf(const CaseModel& m, const MainView& v) {
  CaseState s;
  for (int i = 1; i <= kInputCount; ++i) s.counts[static_cast<size_t>(i)] = m.Count(i);
  s.madhhab = m.School();
  s.sex = m.Sex();
  s.view = v.State();
  s.refreshScope = m.Scope();
  s.estate = m.EstateTyped().Typed();
  s.table = m.Table();
  return s;
}

// OpenTooLargeCase always leaves one message behind, so tests clear messages before the action
// they check.
class FailureTest : public AppTest {
 protected:
  // The case opened from its file in the view with the grid.
  void OpenTooLargeCase() {
    // The grid view is chosen first so the amount column is on screen after opening.
    form().commands().action("OneColM")->trigger();
    const auto file = home.path() / "large.TRK";
    WriteCase(file, kTooLarge);
    // A queued path makes OpenM open this file without a file dialog.
    d().ui.openPaths.push_back(file.string());
    form().commands().action("OpenM")->trigger();
  }
  // Exactly one message naming the estate, and the same text in status panel 2 of both the model
  // and the window.
  void ExpectOneMessageAboutTheEstate() {
    ASSERT_EQ(d().ui.messages.size(), 1u);
    EXPECT_NE(d().ui.messages[0].find(kTooLarge), std::string::npos) << d().ui.messages[0];
    EXPECT_EQ(m().StatusPanels()[2], d().ui.messages[0]);
    EXPECT_EQ(form().statusPanels()->panel(2)->text().toStdString(), d().ui.messages[0]);
  }
};

TEST_F(FailureTest, OpeningSuchACaseKeepsItWithAMessageAndNoAmount) {
  OpenTooLargeCase();
  ExpectOneMessageAboutTheEstate();
  EXPECT_EQ(m().Count(ab), 1);
  EXPECT_EQ(m().Count(zojat), 2);
  EXPECT_EQ(form().toolBar()->estateEdit()->text().toStdString(), kTooLarge);
  // The persons and their fractions are on screen, no amount is.
  const auto grid = d().GridText();
  const int mother = GridRow(grid, "أم");
  ASSERT_GE(mother, 1);
  // Column 5 (the fraction) is filled while column 7 (the amount) is empty.
  EXPECT_NE(grid[static_cast<size_t>(mother)][5], "");
  EXPECT_EQ(grid[static_cast<size_t>(mother)][7], "");
}

struct HandlerCase {
  const char* name;
  // May be null; act is always called.
  std::function<void(AppDriver&)> before;  // brings the window where the handler is
  std::function<void(AppDriver&)> act;
};

class FailingHandler : public FailureTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(FailingHandler, ReportsAndLeavesTheCaseAsItWas) {
  OpenTooLargeCase();
  if (GetParam().before) GetParam().before(d());
  // Cleared after before, so only the action's own message is counted.
  d().ui.messages.clear();
  // Taken after before so that, for example, the heirs view it switched to is part of the state
  // that must stay.
  const CaseState before = StateOf(m(), v());

  GetParam().act(d());

  ExpectOneMessageAboutTheEstate();
  EXPECT_TRUE(StateOf(m(), v()) == before) << "the case changed";
  // The window shows the case as it is.
  EXPECT_EQ(form().toolBar()->madhhabBox()->currentIndex(), before.madhhab);
  // Sex 1 goes with the female button being checked.
  EXPECT_EQ(form().toolBar()->femaleButton()->isChecked(), before.sex == 1);
  EXPECT_EQ(d().input(zojat)->value(), before.counts[zojat]);
  EXPECT_TRUE(form().isVisible());
}

TEST_F(FailureTest, DialogThatCannotApplyStaysOpenWithItsChoice) {
  OpenTooLargeCase();
  d().ClickInput(bnt);
  auto* w = form().descendantsWindow();
  w->femaleRow(1)->click();
  w->femaleCount(1)->setValue(2);
  d().ui.messages.clear();
  w->okButton()->click();
  ExpectOneMessageAboutTheEstate();
  // The count and the choice in the dialog both stay, so the user can apply it again.
  EXPECT_EQ(m().Count(bnt), 0);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->femaleRow(1)->isChecked());
  // Once the estate is one that can be computed (the recalculation closes the
  // descendants dialog), the same choice applies.
  QLineEdit* field = form().toolBar()->estateEdit();
  field->selectAll();
  // 900 is an estate that can be computed, so the case recovers.
  AppDriver::Type(field, "900");
  d().EnterDaughters(2);
  EXPECT_EQ(m().Count(bnt), 2);
  EXPECT_FALSE(w->isVisible());
  // The one message is still the earlier failure; the successful apply adds none.
  EXPECT_EQ(d().ui.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, FailingHandler,
    ::testing::Values(
        HandlerCase{"School", nullptr,
                    [](AppDriver& d) {
                      QComboBox* box = d.form->toolBar()->madhhabBox();
                      box->setFocus();
                      // The down key selects the next school, as a keyboard user would.
                      QTest::keyClick(box, Qt::Key_Down);
                    }},
        HandlerCase{"Sex", nullptr,
                    [](AppDriver& d) { d.form->toolBar()->femaleButton()->click(); }},
        HandlerCase{"AllZero", nullptr,
                    [](AppDriver& d) { d.form->toolBar()->allZeroButton()->click(); }},
        HandlerCase{"AbsentColour", nullptr,
                    [](AppDriver& d) {
                      // The colour the picker returns to the double-click on the sample.
                      d.ui.colour = QColor(Qt::cyan);
                      QWidget* sample = d.form->optForm()->absentSample()->findChild<QLineEdit*>();
                      QTest::mouseDClick(sample, Qt::LeftButton);
                    }},
        HandlerCase{"Count", nullptr, [](AppDriver& d) { d.Step(zojat, 1); }},
        HandlerCase{"Father", nullptr, [](AppDriver& d) { d.Check(ab, false); }},
        HandlerCase{"Decimals", nullptr,
                    [](AppDriver& d) {
                      QSpinBox* spin = d.form->optForm()->decimalsField();
                      spin->setValue(spin->value() + 1);
                    }},
        HandlerCase{"DescendantsOk",
                    [](AppDriver& d) {
                      d.ClickInput(bnt);
                      auto* w = d.form->descendantsWindow();
                      w->femaleRow(1)->click();
                      w->femaleCount(1)->setValue(2);
                      d.ui.messages.clear();
                    },
                    [](AppDriver& d) { d.form->descendantsWindow()->okButton()->click(); }},
        HandlerCase{"ViewSwitch",
                    [](AppDriver& d) {
                      // The heirs view is shown first, so TrkaShow is a real switch of view.
                      d.form->commands().action("WarthaShow")->trigger();
                      d.ui.messages.clear();
                    },
                    [](AppDriver& d) { d.form->commands().action("TrkaShow")->trigger(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailureTest, EstateFieldMendsTheCase) {
  OpenTooLargeCase();
  d().ui.messages.clear();
  QLineEdit* field = form().toolBar()->estateEdit();
  field->setFocus();
  field->selectAll();
  // A valid estate recomputes silently, with no message.
  AppDriver::Type(field, "1200");
  EXPECT_TRUE(d().ui.messages.empty());
  const auto grid = d().GridText();
  const int mother = GridRow(grid, "أم");
  ASSERT_GE(mother, 1);
  // With the estate at 1200, the mother's amount is 300.000.
  EXPECT_EQ(grid[static_cast<size_t>(mother)][7], "300.000");
}

TEST_F(FailureTest, AnExceptionThatEscapesAHandlerIsShownNotFatal) {
  // The queued call runs inside processEvents; its exception must come out as one message, not end
  // the program.
  QMetaObject::invokeMethod(
      &form(), [] { throw std::runtime_error("escaped from a handler"); }, Qt::QueuedConnection);
  QCoreApplication::processEvents();
  ASSERT_EQ(d().ui.messages.size(), 1u);
  EXPECT_EQ(d().ui.messages[0], "escaped from a handler");
  EXPECT_TRUE(form().isVisible());
}

TEST(StartUpFailure, LastCaseThatCannotBeComputedOpensWithAMessage) {
  TempHome folder;
  {
    AppDriver first(folder.path());
    // The last-case option is set before closing, so the close saves the case for the next start.
    first.form->optForm()->lastCaseBox()->setChecked(true);
    first.form->commands().action("OneColM")->trigger();
    ASSERT_TRUE(first.form->close());
  }
  // The last case as an older program could save it.
  WriteCase(PathIn(folder.path(), ProgramPath::LastCaseFile), kTooLarge);
  // Two starts: the case that the first restart saves on close must open the same way again.
  for (int start = 1; start <= 2; ++start) {
    AppDriver again(folder.path());
    ASSERT_EQ(again.ui.messages.size(), 1u) << start;
    EXPECT_NE(again.ui.messages[0].find(kTooLarge), std::string::npos) << again.ui.messages[0];
    EXPECT_EQ(again.model().Count(zojat), 2);
    // Each start opens in the heirs-and-estate view, although the first window was closed in the
    // one-column view.
    EXPECT_EQ(again.mainView().View(), ViewMode::HeirsAndEstateView);
    EXPECT_EQ(again.form->toolBar()->estateEdit()->text().toStdString(), kTooLarge);
    // Kept for the next start as it is.
    again.form->optForm()->lastCaseBox()->setChecked(true);
    ASSERT_TRUE(again.form->close());
  }
}

}  // namespace
}  // namespace zalvar::test
