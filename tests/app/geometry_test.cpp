// The window's size and place on a screen, the toolbar at a small width, the heir
// panel's labels and the grid's rows and columns.
#include <QApplication>
#include <QHeaderView>
#include <QScreen>

#include "app_fixture.h"
#include "files/options.h"
#include "files/program_folder.h"

namespace zalvar::test {
namespace {

// Four available areas each give an expected size, and the window must also lie inside the area,
// be centred and be no smaller than its minimum. In the 1920x1080 case, 1180x760 leaves 370 pixels
// on each side and 160 above and below. The area at x 1920 fails the containment check unless the
// placement starts from the area's own origin rather than from 0,0.
TEST(WindowGeometry, NormalSizeFitsTheScreenAndIsCentred) {
  struct Case {
    QRect available;
    QSize size;
  };
  const Case cases[] = {
      {QRect(0, 0, 1920, 1080), QSize(1180, 760)},
      {QRect(0, 0, 1024, 768), QSize(1008, 720)},
      {QRect(0, 24, 800, 576), QSize(784, 528)},
      {QRect(1920, 0, 1280, 1024), QSize(1180, 760)},  // a second screen
  };
  for (const auto& c : cases) {
    const QRect r = app::NormalWindowGeometry(c.available);
    // Streaming the area's width labels which case failed.
    EXPECT_EQ(r.size(), c.size) << c.available.width();
    EXPECT_TRUE(c.available.contains(r)) << c.available.width();
    // QRect::center halves with integer division, so a correctly centred rectangle may still sit
    // one pixel off the area's centre.
    EXPECT_LE(std::abs(r.center().x() - c.available.center().x()), 1) << c.available.width();
    EXPECT_LE(std::abs(r.center().y() - c.available.center().y()), 1) << c.available.width();
    const QSize minimum = app::MinimumWindowSize(c.available);
    EXPECT_LE(minimum.width(), r.width());
    EXPECT_LE(minimum.height(), r.height());
  }
}

// The form is placed on whatever screen it lands on, so its expected geometry and minimum are
// worked out from that screen's available area, not from a fixed rectangle.
TEST(WindowGeometry, NewWindowTakesItsNormalSizeNotATinyOne) {
  TempHome folder;
  FakeUi ui;
  app::TZalvarForm form(folder.path(), ui, ui);
  const QRect available = form.screen()->availableGeometry();
  EXPECT_EQ(form.geometry(), app::NormalWindowGeometry(available));
  EXPECT_EQ(form.minimumSize(), app::MinimumWindowSize(available));
  form.model().TrkChanged(false);
}

// home is declared before app, so the temporary folder is built first and destroyed last,
// outliving the driver that runs on its path; each test starts a 1024x740 window.
class SmallScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { app = std::make_unique<AppDriver>(home.path(), QSize(1024, 740)); }
  TempHome home;
  std::unique_ptr<AppDriver> app;
};

TEST_F(SmallScreenTest, ToolbarKeepsSexLanguageAndInformationInView) {
  app::TZalvarForm& f = *app->form;
  for (bool arabic : {true, false}) {
    // ArEnClick is a toggle, so it is only called when the current language differs from the one
    // wanted.
    if (app->model().Arabic() != arabic) f.ArEnClick();
    // Lets the toolbar lay itself out again after a language switch before any geometry is read.
    QApplication::processEvents();
    auto* tb = f.toolBar();
    for (QWidget* w : {static_cast<QWidget*>(tb->sexGroup()),
                       static_cast<QWidget*>(tb->languageButton()),
                       static_cast<QWidget*>(tb->infoButton())}) {
      EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString() << " arabic " << arabic;
      // A widget pushed past the toolbar's edge at this narrow width would fail here even while
      // isVisible is still true.
      EXPECT_TRUE(tb->rect().contains(w->geometry()))
          << w->objectName().toStdString() << " arabic " << arabic;
    }
  }
}

// The font is put on the fake UI before FontMClick, and the panel is shown again with
// WarthaShowClick so its labels are laid out in the new size.
TEST_F(SmallScreenTest, HeirLabelsAreWholeOnThePanelEvenWithALargeFont) {
  app::TZalvarForm& f = *app->form;
  for (int points : {10, 18}) {
    QFont font = f.font();
    font.setPointSize(points);
    app->ui.font = font;
    f.FontMClick();
    f.WarthaShowClick();
    QApplication::processEvents();
    for (int i = 1; i <= kInputCount; ++i) {
      QLabel* label = app->label(i);
      // Labels hidden on the form have no layout to check and are skipped.
      if (!label->isVisibleTo(&f)) continue;
      EXPECT_GE(label->geometry().top(), 0) << i << " at " << points << " points";
      EXPECT_GE(label->height(), label->fontMetrics().height()) << i;
      // A label's bottom may not pass its input's top, so the two never overlap.
      EXPECT_LE(label->geometry().bottom(), app->input(i)->geometry().top()) << i;
    }
  }
}

TEST_F(SmallScreenTest, GridRowsGrowWithTheFont) {
  app::TZalvarForm& f = *app->form;
  f.OneColMClick();
  app->EnterDaughters(2);
  // The row height is read before the font grows by 8 points and again after, so a grid that
  // ignores the font change fails the comparison.
  const int before = f.resultGrid()->verticalHeader()->defaultSectionSize();
  QFont font = f.font();
  font.setPointSize(font.pointSize() + 8);
  app->ui.font = font;
  f.FontMClick();
  const int after = f.resultGrid()->verticalHeader()->defaultSectionSize();
  EXPECT_GT(after, before);
  EXPECT_GE(after, f.resultGrid()->fontMetrics().height());
}

TEST(GridColumns, DefaultWidthsAreFittedAtStartEvenWhenTheFileExists) {
  // A program that was closed before its grid was ever shown stored the default
  // widths; the next start fits the columns to the first result.
  TempHome folder;
  // The options file is written before the driver starts, so the program starts with a file
  // already present and with the widths it holds.
  Options stored;
  stored.HeirsLayout = false;
  SaveOptions(PathIn(folder.path(), ProgramPath::OptionsFile), stored);
  AppDriver app(folder.path());
  app.EnterDaughters(2);
  app::ResultGrid* grid = app.form->resultGrid();
  const QFontMetrics metrics(grid->font());
  // The relation column holds its longest text, the amount column its header.
  EXPECT_GE(grid->columnWidth(7), QFontMetrics(grid->horizontalHeader()->font())
                                      .horizontalAdvance(QStringLiteral("الحصة النهائية")));
  // If all eight widths were still 64 pixels, the columns would not have been fitted to the first
  // result.
  EXPECT_NE(grid->ColumnWidths(), (std::array<int, 8>{64, 64, 64, 64, 64, 64, 64, 64}));
}

}  // namespace
}  // namespace zalvar::test

namespace zalvar::test {
namespace {

TEST_F(SmallScreenTest, AbsentRelativesTakeOneLineUntilShownInFull) {
  app::TZalvarForm& f = *app->form;
  f.OneColMClick();
  // A single wife makes the list of absent relatives long enough to need shortening; the assertion
  // at 134 checks this before anything else relies on it.
  app->Step(zojat, 1);
  for (int k = 0; k < 3; ++k) QApplication::processEvents();
  app::AbsentNote* note = f.absentNote();
  const QString whole = note->text();
  ASSERT_GT(note->fontMetrics().horizontalAdvance(whole), note->width());  // a long list
  const int line = note->fontMetrics().height();
  // Less than two line heights means the note shows one line, and the whole list is still kept in
  // its tooltip.
  EXPECT_LT(note->height(), 2 * line);
  EXPECT_EQ(note->toolTip(), whole);
  const int gridHeight = f.resultGrid()->height();
  // The grid must be taller than ten lines so that the half-height check after expanding tests
  // something real.
  ASSERT_GT(gridHeight, 10 * line);

  ASSERT_TRUE(note->expandButton()->isVisible());
  note->expandButton()->click();
  QApplication::processEvents();
  EXPECT_GT(note->height(), 2 * line);
  EXPECT_EQ(note->text(), whole);
  EXPECT_LT(f.resultGrid()->height(), gridHeight);
  // Even in full the note leaves the grid most of its room.
  EXPECT_GT(f.resultGrid()->height(), gridHeight / 2);

  note->expandButton()->click();
  QApplication::processEvents();
  EXPECT_LT(note->height(), 2 * line);
  // Collapsing must give the grid back exactly the height it had, not just about that height.
  EXPECT_EQ(f.resultGrid()->height(), gridHeight);
}

}  // namespace
}  // namespace zalvar::test
