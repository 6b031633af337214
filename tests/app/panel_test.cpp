// The heir panel as the user sees it: counts entered through steppers, check boxes
// and dialogs, the four display states, the sex switch and the reset.
#include "app_fixture.h"
#include "engine/messages.h"

namespace zalvar::test {
namespace {

using PanelTest = AppTest;

// Reads the Base role of the palette, the colour behind an input's text; the tests compare it with
// yellow, white and the absent colour.
QColor Background(app::HeirInputBox* in) {
  return in->palette().color(QPalette::Base);
}

// Builds a case the way a user would: one wife by the stepper, two daughters through their dialog,
// and the mother and father by their check boxes. It then checks the grid, the note of absent
// heirs, the panel values and the status line.
TEST_F(PanelTest, FamilyEnteredAsAUserDoesFillsTheGrid) {
  form().OneColMClick();
  d().Step(zojat, 1);
  d().EnterDaughters(2);
  d().Check(om, true);
  d().Check(ab, true);

  const auto grid = d().GridText();
  // More than five rows are required before rows are looked up by index.
  ASSERT_GT(grid.size(), 5u);
  EXPECT_EQ(grid[0][2], "القرابة");
  struct Expected {
    const char* relation;
    const char* fraction;
    const char* amount;
  };
  // The denominators add up to 27: 3 for the wife, 4 each for the mother and father, and 16 for
  // the two daughters, shown as 8/27 each. The amounts match an estate of 5000; for example 5000 ×
  // 3 / 27 = 555.556.
  const Expected rows[] = {{"زوجة", "3/27", "555.556"},
                           {"أم", "4/27", "740.741"},
                           {"أب", "4/27", "740.741"},
                           {"بنت", "8/27", "1481.481"}};
  for (const auto& e : rows) {
    // GridRow returns a negative number when no row has that relation, so the assertion stops the
    // test before a negative index is used.
    const int r = GridRow(grid, e.relation);
    ASSERT_GE(r, 0) << e.relation;
    // Column 5 holds the per-head fraction and column 7 the amount.
    EXPECT_EQ(grid[static_cast<size_t>(r)][5], e.fraction) << e.relation;
    EXPECT_EQ(grid[static_cast<size_t>(r)][7], e.amount) << e.relation;
  }
  // Under the grid: the relatives that could inherit but were entered as absent.
  const QString absent = form().absentNote()->text();
  // The son was left at zero, so the note of relatives who could inherit must name him.
  EXPECT_TRUE(absent.startsWith(QStringLiteral(" هؤلاء يمكن أن يرثوا"))) << absent.toStdString();
  EXPECT_TRUE(absent.contains(QStringLiteral("(ابن "))) << absent.toStdString();
  EXPECT_TRUE(Shown(form().absentNote()));
  // What the panel shows is what the case holds.
  for (int i : {zojat, bnt, om, ab}) EXPECT_EQ(d().input(i)->value(), m().Count(i)) << i;
  EXPECT_EQ(form().statusPanels()->panel(0)->text(), "****");
}

// Two of shg are entered, then a son is entered. The son excludes shg, so the input and its label
// are hidden, and both the shown value and the case count drop to 0.
TEST_F(PanelTest, ExcludedInputIsHiddenWithItsLabelAndZeroed) {
  d().Step(shg, 2);
  ASSERT_EQ(m().Count(shg), 2);
  ASSERT_TRUE(Shown(d().input(shg)));

  d().EnterSons(1);

  EXPECT_FALSE(Shown(d().input(shg)));
  EXPECT_FALSE(Shown(d().label(shg)));
  EXPECT_EQ(d().input(shg)->value(), 0);
  EXPECT_EQ(m().Count(shg), 0);
}

// Under the Shafii school, with the grandfather chosen in his dialog and one shg entered, the two
// half-brothers stay visible in yellow with a hint. Once the grandfather is removed, they lose
// both the colour and the hint.
TEST_F(PanelTest, CountedOnlyHalfBrothersAreYellowWithTheirHintInEachLanguage) {
  form().MthCBChange(Shafii);
  d().ReleaseOnGrandfatherBox();
  ASSERT_TRUE(form().grandfathersWindow()->isVisible());
  form().grandfathersWindow()->row(1)->click();
  form().grandfathersWindow()->okButton()->click();
  ASSERT_EQ(m().Count(jd), 1);
  d().Step(shg, 1);
  d().Step(akhab, 2);

  app::HeirInputBox* half = d().input(akhab);
  EXPECT_TRUE(Shown(half));
  EXPECT_EQ(half->value(), 2);
  EXPECT_EQ(Background(half), QColor(Qt::yellow));
  EXPECT_EQ(half->toolTip().toStdString(),
            "الأخوة لأب لا يرثون بوجود الأشقاء ولكن نحتاج عددهم لحساب المعادة");

  // The hint follows the language; switching back keeps the rest of the test in Arabic.
  form().ArEnClick();
  EXPECT_EQ(d().input(akhab)->toolTip().toStdString(),
            "Share is 0 but we need how many are they for MOAADA");
  form().ArEnClick();

  // Without the grandfather the half-brothers inherit nothing but are plainly present.
  d().ReleaseOnGrandfatherBox();
  // Clicking the same row again and confirming brings the grandfather's count back to 0.
  form().grandfathersWindow()->row(1)->click();
  form().grandfathersWindow()->okButton()->click();
  ASSERT_EQ(m().Count(jd), 0);
  EXPECT_NE(Background(d().input(akhab)), QColor(Qt::yellow));
  EXPECT_TRUE(d().input(akhab)->toolTip().isEmpty());
}

// An input that was entered is white; one that was never entered takes absentColour(), which is
// red here.
TEST_F(PanelTest, AbsentInputsTakeTheAbsentColourAndPresentOnesWhite) {
  d().Step(shga, 1);
  EXPECT_EQ(Background(d().input(shga)), QColor(Qt::white));
  EXPECT_EQ(Background(d().input(akhwaom)), form().absentColour());
  EXPECT_EQ(form().absentColour(), QColor(Qt::red));
}

// Switching to female hides and zeroes the wives and shows the husband's overlay and label. A
// husband ticked while female is zeroed again, and his overlay hidden, when switching back to
// male.
TEST_F(PanelTest, SexSwitchShowsTheSpouseOfTheOtherSexAndZeroesTheWives) {
  d().Step(zojat, 2);
  ASSERT_TRUE(Shown(d().input(zojat)));
  ASSERT_FALSE(Shown(form().heirPanel()->overlay(zoj)));

  form().toolBar()->femaleButton()->click();

  EXPECT_EQ(m().Sex(), 1);
  EXPECT_FALSE(Shown(d().input(zojat)));
  EXPECT_EQ(m().Count(zojat), 0);
  EXPECT_TRUE(Shown(form().heirPanel()->overlay(zoj)));
  EXPECT_TRUE(Shown(d().label(zoj)));

  d().Check(zoj, true);
  EXPECT_EQ(m().Count(zoj), 1);
  form().toolBar()->maleButton()->click();
  EXPECT_EQ(m().Count(zoj), 0);
  EXPECT_FALSE(Shown(form().heirPanel()->overlay(zoj)));
}

// With only the mother entered, the box stays hidden; it appears once one shg is added. Ticking it
// moves the mother's share in column 4 from the third to the sixth. A second shg hides the box
// again but leaves it ticked, since the count alone now says there are two.
TEST_F(PanelTest, SiblingsBoxIsOfferedWithTheMotherAndOneSiblingAndFeedsHerShare) {
  QCheckBox* box = form().heirPanel()->siblingsBox();
  d().Check(om, true);
  EXPECT_FALSE(Shown(box));
  d().Step(shg, 1);  // the paternal half-siblings are now excluded
  ASSERT_TRUE(Shown(box));
  EXPECT_FALSE(box->isChecked());

  form().OneColMClick();
  // The grid is read before and after the box is ticked, to compare the mother's share in each
  // state.
  const auto third = d().GridText();
  box->click();
  EXPECT_TRUE(m().SiblingsTwoPlus());
  const auto sixth = d().GridText();
  EXPECT_EQ(third[static_cast<size_t>(GridRow(third, "أم"))][4], "ثلث");
  EXPECT_EQ(sixth[static_cast<size_t>(GridRow(sixth, "أم"))][4], "سدس");

  d().Step(shg, 1);  // two brothers: the box is ticked by the count and withdrawn
  EXPECT_FALSE(Shown(box));
  EXPECT_TRUE(box->isChecked());
}

// Fills a case, then resets it with a real mouse click. Every count except moslem must be 0 both
// in the case and on the panel. The moslem overlay is shown ticked and disabled, and the mother is
// unticked.
TEST_F(PanelTest, ResetZeroesEveryCountAndOffersTheMuslimsWelfare) {
  d().Step(zojat, 1);
  d().EnterDaughters(2);
  d().Check(om, true);
  d().Step(motek, 3);

  QTest::mouseClick(form().toolBar()->allZeroButton(), Qt::LeftButton);

  for (int i = 1; i <= kInputCount; ++i) {
    if (i == moslem) continue;
    EXPECT_EQ(m().Count(i), 0) << i;
    EXPECT_EQ(d().input(i)->value(), 0) << i;
  }
  app::CheckOverlay* welfare = form().heirPanel()->overlay(moslem);
  EXPECT_TRUE(Shown(welfare));
  EXPECT_TRUE(welfare->box()->isChecked());
  EXPECT_FALSE(welfare->box()->isEnabled());
  EXPECT_FALSE(form().heirPanel()->overlay(om)->box()->isChecked());
}

// In a stepped input, a typed digit sets the count and the Down arrow lowers it by one, while
// letters and the minus sign are ignored. Typing 9 into the wives input is refused because it is
// above the limit of four, so the count stays 0, and a 3 typed afterwards is taken. The
// descendants input ignores both arrows and digits and does not open its dialog.
TEST_F(PanelTest, SteppedInputsTakeTypedDigitsAndArrowsDialogInputsNeither) {
  d().input(shg)->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(d().input(shg), "7");
  EXPECT_EQ(m().Count(shg), 7);
  EXPECT_EQ(d().input(shg)->value(), 7);
  QTest::keyClick(d().input(shg), Qt::Key_Down);
  EXPECT_EQ(m().Count(shg), 6);
  // Letters and signs are refused; the count stays.
  QTest::keyClicks(d().input(shg), "x-");
  EXPECT_EQ(m().Count(shg), 6);
  // A typed count above the input's limit is refused too (four wives at most).
  d().input(zojat)->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(d().input(zojat), "9");
  EXPECT_EQ(m().Count(zojat), 0);
  QTest::keyClicks(d().input(zojat), "3");
  EXPECT_EQ(m().Count(zojat), 3);

  // The descendants change only through their dialog.
  d().input(bnt)->setFocus();
  QTest::keyClick(d().input(bnt), Qt::Key_Up);
  QTest::keyClicks(d().input(bnt), "3");
  EXPECT_EQ(m().Count(bnt), 0);
  EXPECT_FALSE(form().descendantsWindow()->isVisible());
}

// Each case pairs an input with the function returning its dialog. Clicking the input must show
// the dialog with its model open, and Cancel must hide it again.
TEST_F(PanelTest, EachInputOpensItsOwnDialog) {
  struct Case {
    int input;
    app::DetailWindow* (*window)(app::TZalvarForm&);
  };
  const Case cases[] = {
      {ebn, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.descendantsWindow(); }},
      {BntEbnEbn, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.descendantsWindow(); }},
      {jda, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.grandmothersWindow(); }},
      {ebnakhab, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.nephewsWindow(); }},
      {ebnamab, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.unclesWindow(); }},
  };
  for (const auto& c : cases) {
    d().ClickInput(c.input);
    app::DetailWindow* w = c.window(form());
    EXPECT_TRUE(w->isVisible()) << c.input;
    EXPECT_TRUE(w->ModelOpen()) << c.input;
    w->cancelButton()->click();
    EXPECT_FALSE(w->isVisible()) << c.input;
  }
  // Stepped inputs have no dialog.
  d().ClickInput(shg);
  for (auto* w : {static_cast<QWidget*>(form().descendantsWindow()),
                  static_cast<QWidget*>(form().nephewsWindow())})
    EXPECT_FALSE(w->isVisible());
}

// The value 5 set inside the dialog is dropped by Cancel, so the case and the panel keep the 2
// daughters.
TEST_F(PanelTest, CancelInADialogKeepsTheCaseAsItWas) {
  d().EnterDaughters(2);
  d().ClickInput(bnt);
  auto* w = form().descendantsWindow();
  w->femaleCount(1)->setValue(5);
  w->cancelButton()->click();
  EXPECT_EQ(m().Count(bnt), 2);
  EXPECT_EQ(d().input(bnt)->value(), 2);
}

// Choosing row 12 applies it at once: the count and the label change on the click, before OK.
TEST_F(PanelTest, UncleChosenInItsDialogAppliesAtOnceAndRelabelsTheInput) {
  d().ClickInput(amshg);
  auto* w = form().unclesWindow();
  w->row(12)->click();  // a paternal half-uncle's son, second generation
  EXPECT_EQ(m().Count(ebnamab), 1);
  EXPECT_EQ(d().label(ebnamab)->text(), w->row(12)->text());
  w->okButton()->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(d().input(ebnamab)->value(), 1);
}

// With two wives entered, the kindred button sets them to 0, sets rahm to 1 and ticks its overlay,
// and shows the kindred window, which is closed at the end.
TEST_F(PanelTest, KindredButtonClearsTheSpousesAndOpensTheKindredWindow) {
  d().Step(zojat, 2);
  form().heirPanel()->kindredButton()->click();
  EXPECT_EQ(m().Count(zojat), 0);
  EXPECT_EQ(m().Count(rahm), 1);
  EXPECT_TRUE(form().heirPanel()->overlay(rahm)->box()->isChecked());
  EXPECT_TRUE(form().rhmForm()->isVisible());
  form().rhmForm()->close();
}

// The overlay on the grandfather input is hidden first so the input itself can take focus;
// receiving focus alone puts kMsgTrueGrandfather on status panel 2.
TEST_F(PanelTest, EnteringTheGrandfatherInputExplainsItInTheStatusLine) {
  form().heirPanel()->overlay(jd)->hide();
  d().input(jd)->setFocus();
  EXPECT_EQ(form().statusPanels()->panel(2)->text().toStdString(), m().msg(kMsgTrueGrandfather));
}

}  // namespace
}  // namespace zalvar::test
