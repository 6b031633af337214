// The three views, the layout of the heir panel in each, and the about panel.
#include <QMenuBar>

#include "app_fixture.h"

namespace zalvar::test {
namespace {

using ViewsTest = AppTest;

// The three cases run in turn on one form, so each view is entered from the one before it:
// combined, then estate, then heirs.
TEST_F(ViewsTest, EachViewShowsItsPanelsAndChecksItsCommand) {
  struct Case {
    const char* command;
    // heirs and grid say whether the heir area and the result grid must be shown; heirsLayout is
    // what v().HeirsLayout() must report.
    bool heirs, grid, heirsLayout;
    ViewMode view;
  };
  const Case cases[] = {
      {"OneColM", true, true, false, ViewMode::HeirsAndEstateView},
      {"TrkaShow", false, true, false, ViewMode::EstateView},
      {"WarthaShow", true, false, true, ViewMode::HeirsView},
  };
  // One wife is entered as zojat first, so the grid has a row to find whenever it is shown.
  d().Step(zojat, 1);
  for (const auto& c : cases) {
    form().commands().action(c.command)->trigger();
    EXPECT_EQ(Shown(form().heirArea()), c.heirs) << c.command;
    EXPECT_EQ(Shown(form().resultGrid()), c.grid) << c.command;
    EXPECT_EQ(v().HeirsLayout(), c.heirsLayout) << c.command;
    EXPECT_EQ(v().View(), c.view) << c.command;
    EXPECT_TRUE(form().commands().action(c.command)->isChecked()) << c.command;
    // The grid holds the case whenever it is on view.
    if (c.grid) {
      EXPECT_GE(GridRow(d().GridText(), "زوجة"), 1) << c.command;
    }
  }
}

TEST_F(ViewsTest, HeirsViewPlacesTheColumnsByTheirRules) {
  // Every visible input must have this one size, as the loop below checks.
  const QSize size = form().inputSize();
  auto rect = [&](int i) { return d().input(i)->geometry(); };
  // Full sisters to the left of the full brothers, 40 pixels apart.
  EXPECT_EQ(rect(shga).right() + 1 + 40, rect(shg).left());
  EXPECT_EQ(rect(shga).top(), rect(shg).top());
  // zoj and zojat get the very same rectangle, so the two share one place.
  EXPECT_EQ(rect(zoj), rect(zojat));
  // Columns run from right to left: descendants, parents, siblings, uncles.
  EXPECT_GT(rect(ebn).left(), rect(ab).left());
  EXPECT_GT(rect(ab).left(), rect(shg).left());
  EXPECT_GT(rect(shga).left(), rect(amshg).left());
  EXPECT_GT(rect(amshg).left(), rect(BytAlmal).left());
  for (int i = 1; i <= kInputCount; ++i) {
    if (!m().Visible(i)) continue;
    EXPECT_EQ(rect(i).size(), size) << i;
    // Each label sits above its input, starting at its left edge.
    EXPECT_EQ(d().label(i)->x(), rect(i).x()) << i;
    EXPECT_LE(d().label(i)->geometry().bottom(), rect(i).top()) << i;
  }
}

TEST_F(ViewsTest, TreasuryAndKindredFollowTheSchoolsPrecedence) {
  for (int school : {Hanafi, Maliki, Shafii, Hanbali}) {
    for (const char* view : {"WarthaShow", "OneColM"}) {
      // The school is set before the view command, so the positions read are those of the layout
      // built for that school.
      form().MthCBChange(school);
      form().commands().action(view)->trigger();
      const int treasury = d().input(BytAlmal)->y();
      const int kindred = d().input(rahm)->y();
      // The kindred input sits above the treasury input exactly when the school's rules put
      // kindred first.
      EXPECT_EQ(kindred < treasury, RulesOf(school).RhmBeforeTreasury) << school << view;
    }
  }
}

TEST_F(ViewsTest, SingleColumnListsTheVisibleInputsInOrderAtTheLeftEdge) {
  // Two daughters make a case in which the son's daughters are excluded, as checked after the
  // loop.
  d().EnterDaughters(2);
  form().OneColMClick();
  const int order[] = {ebn, bnt, zojat, ab, om, jd, jda, shg, shga};
  int lastY = -1;
  for (int i : order) {
    if (!m().Visible(i)) continue;
    const QRect r = d().input(i)->geometry();
    EXPECT_EQ(r.x(), 5) << i;
    EXPECT_GT(r.y(), lastY) << i;
    // The label follows its input after a 5-pixel gap: an input at x 5 and 100 wide ends at 104,
    // so its label starts at 110.
    EXPECT_EQ(d().label(i)->x(), r.right() + 1 + 5) << i;
    lastY = r.y();
  }
  // The son's daughters are excluded by two daughters and take no row.
  EXPECT_FALSE(Shown(d().input(bntebn)));
  const int width = form().heirArea()->width();
  EXPECT_GE(width, 100);
  EXPECT_LE(width, 400);
}

TEST_F(ViewsTest, LanguageSwitchFromTheEstateViewLandsInTheCombinedView) {
  form().TrkaShowClick();
  // Switching language while only the estate is shown brings back both the heir area and the grid.
  form().ArEnClick();
  EXPECT_EQ(v().View(), ViewMode::HeirsAndEstateView);
  EXPECT_TRUE(Shown(form().heirArea()));
  EXPECT_TRUE(Shown(form().resultGrid()));
}

TEST_F(ViewsTest, AboutPanelCoversTheWindowUntilConfirmed) {
  form().commands().action("AboutM")->trigger();
  EXPECT_TRUE(form().AboutShowing());
  EXPECT_TRUE(Shown(form().aboutPanel()));
  EXPECT_FALSE(Shown(form().heirArea()));
  EXPECT_FALSE(Shown(form().toolBar()));
  EXPECT_FALSE(Shown(form().statusPanels()));
  EXPECT_FALSE(Shown(form().menuBar()));
  // While the panel covers the window NewM must be disabled, and it is enabled again once OK is
  // clicked.
  EXPECT_FALSE(form().commands().action("NewM")->isEnabled());

  QTest::mouseClick(form().aboutPanel()->okButton(), Qt::LeftButton);
  EXPECT_FALSE(form().AboutShowing());
  EXPECT_TRUE(Shown(form().heirArea()));
  EXPECT_TRUE(Shown(form().menuBar()));
  EXPECT_TRUE(form().commands().action("NewM")->isEnabled());
}

TEST_F(ViewsTest, InformationWindowShowsItsSevenPoints) {
  form().toolBar()->infoButton()->click();
  const QString text = form().infoForm()->label()->text();
  EXPECT_TRUE(form().infoForm()->isVisible());
  EXPECT_TRUE(text.startsWith(QStringLiteral("قبل ادخال بيانات التركة")));
  // Each of the seven numbered points must appear; the sixth must also carry the word that follows
  // its number.
  for (const char* point : {"1- ", "2- ", "3- ", "4- ", "5- ", "6- موانع", "7- "})
    EXPECT_TRUE(text.contains(QString::fromUtf8(point))) << point;
}

TEST_F(ViewsTest, ResetInTheEstateViewShowsTheRememberedViewAgain) {
  // OneColM is chosen first, so the combined view is the one remembered when TrkaShow hides the
  // heir area.
  form().OneColMClick();
  form().TrkaShowClick();
  ASSERT_FALSE(Shown(form().heirArea()));
  // The all-zero button in the estate view returns to the remembered view and moves the check mark
  // from TrkaShow back to OneColM.
  QTest::mouseClick(form().toolBar()->allZeroButton(), Qt::LeftButton);
  EXPECT_EQ(v().View(), ViewMode::HeirsAndEstateView);
  EXPECT_TRUE(Shown(form().heirArea()));
  EXPECT_TRUE(Shown(form().resultGrid()));
  EXPECT_TRUE(form().commands().action("OneColM")->isChecked());
  EXPECT_FALSE(form().commands().action("TrkaShow")->isChecked());
}

}  // namespace
}  // namespace zalvar::test
