// The status line speaks of the case on screen: no message of an earlier case or
// of a rule that no longer applies, and moving through the panel adds no note.
#include "app_fixture.h"
#include "engine/messages.h"

namespace zalvar::test {
namespace {

using StatusLineTest = AppTest;

std::string StatusLine(app::TZalvarForm& form) {
  return form.statusPanels()->panel(2)->text().toStdString();
}

bool IsNote(const CaseModel& m, const std::string& text) {
  for (const auto& line : m.Notes())
    if (line.size() > text.size() && line.substr(line.size() - text.size()) == text) return true;
  return false;
}

TEST_F(StatusLineTest, NewCaseShowsNoMessageOfTheCaseBefore) {
  for (const char* view : {"WarthaShow", "OneColM", "TrkaShow"}) {
    form().commands().action("OneColM")->trigger();
    // A daughter and a full sister: the sister is residuary with the daughter.
    d().EnterDaughters(1);
    d().Step(shga, 1);
    form().commands().action(view)->trigger();
    const std::string before = StatusLine(form());
    ASSERT_FALSE(before.empty()) << view;
    ASSERT_TRUE(IsNote(m(), before)) << view;

    d().ui.answers.push_back(SessionUi::Answer::No);
    form().commands().action("NewM")->trigger();
    EXPECT_EQ(StatusLine(form()), "") << view;
    EXPECT_EQ(m().StatusPanels()[2], "") << view;
  }
}

TEST_F(StatusLineTest, MessageGoesWhenItsRuleStopsApplying) {
  d().Step(shga, 1);
  d().EnterDaughters(1);
  ASSERT_EQ(StatusLine(form()), m().msg(kMsgFullSisterResiduaryExcludes));

  // Without the daughter the full sister takes a fixed share: note 2 is wrong now.
  d().ClickInput(bnt);
  auto* w = form().descendantsWindow();
  w->femaleRow(1)->click();
  w->okButton()->click();
  ASSERT_EQ(m().Count(bnt), 0);
  EXPECT_NE(StatusLine(form()), m().msg(kMsgFullSisterResiduaryExcludes));
  EXPECT_FALSE(IsNote(m(), m().msg(kMsgFullSisterResiduaryExcludes)));
}

TEST_F(StatusLineTest, MovingThroughThePanelAddsNoNote) {
  // The husband's input is on the panel for a female deceased.
  form().toolBar()->femaleButton()->click();
  m().TrkChanged(false);
  const auto notes = m().Notes();
  const QString shown = form().notesArea()->toPlainText();
  for (int input : {jd, zoj}) {
    form().heirPanel()->overlay(input)->hide();
    d().input(input)->setFocus(Qt::TabFocusReason);
    // The input explains itself in the status line, and that is all.
    EXPECT_EQ(StatusLine(form()), m().msg(input == jd ? kMsgTrueGrandfather : kMsgSpouseTwoWays))
        << input;
  }
  d().input(ab)->setFocus(Qt::TabFocusReason);
  for (int k = 0; k < 40; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(m().Notes(), notes);
  EXPECT_EQ(form().notesArea()->toPlainText(), shown);
  EXPECT_FALSE(m().Modified());
}

}  // namespace
}  // namespace zalvar::test
