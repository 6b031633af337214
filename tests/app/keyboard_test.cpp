// Entering cases with the keyboard only: Tab to an input, digits for a count,
// Enter or Space to open a dialog, Space to tick a row, Enter for OK.
#include <QApplication>

#include "app/nephews_window.h"
#include "app/uncles_window.h"
#include "app_fixture.h"
#include "engine/messages.h"

namespace zalvar::test {
namespace {

class KeyboardTest : public AppTest {
 protected:
  static QWidget* Focus() { return QApplication::focusWidget(); }
  static void Press(Qt::Key key) {
    ASSERT_NE(Focus(), nullptr);
    QTest::keyClick(Focus(), key);
    // Window activation arrives as an event, as it does between a user's keys.
    QApplication::processEvents();
  }
  static void TypeText(const char* text) {
    ASSERT_NE(Focus(), nullptr);
    QTest::keyClicks(Focus(), QString::fromLatin1(text));
  }
  // Tab through the active window until `target` has the keyboard.
  static void TabTo(QWidget* target) {
    for (int k = 0; k < 100 && !target->hasFocus(); ++k) Press(Qt::Key_Tab);
    ASSERT_TRUE(target->hasFocus()) << target->objectName().toStdString() << " never took focus";
  }
};

TEST_F(KeyboardTest, MinbariyyaEnteredWithoutTheMouse) {
  form().OneColMClick();
  // Two daughters: Enter opens the dialog, Space ticks the row, the count typed
  // next is the count applied.
  TabTo(d().input(bnt));
  Press(Qt::Key_Return);
  auto* w = form().descendantsWindow();
  ASSERT_TRUE(w->isVisible());
  TabTo(w->femaleRow(1));
  Press(Qt::Key_Space);
  ASSERT_TRUE(w->femaleRow(1)->isChecked());
  EXPECT_TRUE(w->femaleCount(1)->hasFocus());
  TypeText("2");
  Press(Qt::Key_Return);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(m().Count(bnt), 2);

  // A wife typed in; mother and father ticked with Space.
  TabTo(d().input(zojat));
  TypeText("1");
  TabTo(form().heirPanel()->overlay(ab)->box());
  Press(Qt::Key_Space);
  TabTo(form().heirPanel()->overlay(om)->box());
  Press(Qt::Key_Space);

  for (int i : {zojat, om, ab}) EXPECT_EQ(m().Count(i), 1) << i;
  const auto grid = d().GridText();
  const struct {
    const char* relation;
    const char* fraction;
  } rows[] = {{"زوجة", "3/27"}, {"أم", "4/27"}, {"أب", "4/27"}, {"بنت", "8/27"}};
  for (const auto& e : rows) {
    const int r = GridRow(grid, e.relation);
    ASSERT_GE(r, 0) << e.relation;
    EXPECT_EQ(grid[static_cast<size_t>(r)][5], e.fraction) << e.relation;
  }
}

TEST_F(KeyboardTest, GrandmothersUnclesAndDescendantsWithoutTheMouse) {
  // Five daughters: the 5 typed right after ticking the row is not lost.
  TabTo(d().input(bnt));
  Press(Qt::Key_Space);
  auto* desc = form().descendantsWindow();
  ASSERT_TRUE(desc->isVisible());
  TabTo(desc->femaleRow(1));
  Press(Qt::Key_Space);
  TypeText("5");
  Press(Qt::Key_Enter);
  EXPECT_EQ(m().Count(bnt), 5);

  // Two grandmothers, both of the first level.
  TabTo(d().input(jda));
  Press(Qt::Key_Return);
  auto* gm = form().grandmothersWindow();
  ASSERT_TRUE(gm->isVisible());
  for (int row : {1, 2}) {
    TabTo(gm->box(1, row));
    Press(Qt::Key_Space);
  }
  Press(Qt::Key_Return);
  EXPECT_FALSE(gm->isVisible());
  EXPECT_EQ(m().Count(jda), 2);

  // Three full uncles: the row ticked with Space, the count typed into its field.
  TabTo(d().input(amshg));
  Press(Qt::Key_Return);
  auto* un = form().unclesWindow();
  ASSERT_TRUE(un->isVisible());
  TabTo(un->row(1));
  Press(Qt::Key_Space);
  TabTo(un->countField());
  TypeText("3");
  Press(Qt::Key_Return);
  EXPECT_FALSE(un->isVisible());
  EXPECT_EQ(m().Count(amshg), 3);

  // Daughters two thirds, grandmothers a sixth, the three uncles the remaining
  // sixth: each uncle 1/18 of the estate.
  form().OneColMClick();
  const auto grid = d().GridText();
  const struct {
    const char* group;
    const char* count;
    const char* personAmount;
  } groups[] = {{"بنت >1", "5", "666.667"}, {"جدات", "2", "416.667"}, {"عم شقيق", "3", "277.778"}};
  for (const auto& g : groups) {
    const int r = GridRow(grid, g.group);
    ASSERT_GE(r, 0) << g.group;
    EXPECT_EQ(grid[static_cast<size_t>(r)][3], g.count) << g.group;
    EXPECT_EQ(grid[static_cast<size_t>(r) + 1][7], g.personAmount) << g.group;
  }
}

TEST_F(KeyboardTest, GrandfatherBoxTakesTheKeyboardAndOpensItsDialog) {
  QCheckBox* box = form().heirPanel()->overlay(jd)->box();
  TabTo(box);
  EXPECT_EQ(form().statusPanels()->panel(2)->text().toStdString(), m().msg(kMsgTrueGrandfather));
  Press(Qt::Key_Space);
  EXPECT_FALSE(box->isChecked());  // Space opens the dialog, it does not tick the box
  auto* w = form().grandfathersWindow();
  ASSERT_TRUE(w->isVisible());
  TabTo(w->row(2));
  Press(Qt::Key_Space);
  Press(Qt::Key_Return);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(m().Count(jd), 1);
  EXPECT_EQ(m().Details().JdLevel, 2);
  EXPECT_TRUE(box->isChecked());
}

}  // namespace
}  // namespace zalvar::test

namespace zalvar::test {
namespace {

using DialogStillTest = AppTest;

// Withdrawing rows leaves every dialog where it is: same size, OK button in the
// same place, withdrawn rows shown disabled.
TEST_F(DialogStillTest, WithdrawingRowsMovesNothingUnderTheMouse) {
  struct Case {
    int input;
    app::DetailWindow* (*window)(app::TZalvarForm&);
    QCheckBox* (*row)(app::DetailWindow*, int);
    int ticked, withdrawn;
  };
  const Case cases[] = {
      {amshg, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.unclesWindow(); },
       [](app::DetailWindow* w, int r) { return static_cast<app::UnclesWindow*>(w)->row(r); }, 3,
       20},
      {ebnshg, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.nephewsWindow(); },
       [](app::DetailWindow* w, int r) { return static_cast<app::NephewsWindow*>(w)->row(r); }, 2,
       7},
      {bnt, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.descendantsWindow(); },
       [](app::DetailWindow* w, int r) {
         return static_cast<app::DescendantsWindow*>(w)->maleRow(r);
       },
       1, 4},
  };
  for (const auto& c : cases) {
    d().ClickInput(c.input);
    app::DetailWindow* w = c.window(form());
    ASSERT_TRUE(w->isVisible());
    QApplication::processEvents();
    const QRect before = w->geometry();
    const QRect ok = w->okButton()->geometry();
    c.row(w, c.ticked)->click();
    QApplication::processEvents();
    EXPECT_EQ(w->geometry(), before) << c.input;
    EXPECT_EQ(w->okButton()->geometry(), ok) << c.input;
    QCheckBox* gone = c.row(w, c.withdrawn);
    EXPECT_TRUE(gone->isVisible()) << c.input;
    EXPECT_FALSE(gone->isEnabled()) << c.input;
    // Unticking offers the rows again, still in place.
    c.row(w, c.ticked)->click();
    QApplication::processEvents();
    EXPECT_EQ(w->geometry(), before) << c.input;
    EXPECT_TRUE(gone->isEnabled()) << c.input;
    w->cancelButton()->click();
  }
}

TEST_F(DialogStillTest, TitlesHaveRoomInTheirWindows) {
  for (bool arabic : {true, false}) {
    if (m().Arabic() != arabic) form().ArEnClick();
    for (app::DetailWindow* w :
         {static_cast<app::DetailWindow*>(form().descendantsWindow()),
          static_cast<app::DetailWindow*>(form().unclesWindow()),
          static_cast<app::DetailWindow*>(form().nephewsWindow()),
          static_cast<app::DetailWindow*>(form().grandmothersWindow()),
          static_cast<app::DetailWindow*>(form().grandfathersWindow())})
      EXPECT_GT(w->minimumWidth(), w->fontMetrics().horizontalAdvance(w->windowTitle()))
          << w->objectName().toStdString();
  }
}

}  // namespace
}  // namespace zalvar::test
