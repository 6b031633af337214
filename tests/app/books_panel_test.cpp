// The books panel in the main window: topics opened from the trees, the user's
// notes kept across topics, refreshes and restarts, the case notes, the language
// switch, and the guide opened with F1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <fstream>

#include "app_fixture.h"
#include "files/shown_text.h"

namespace zalvar::test {
namespace {

namespace fs = std::filesystem;
using app::BooksPanelView;

// Creates any missing parent folders first, so a file can be written anywhere below a fresh
// temporary folder; binary mode writes the bytes exactly as given, including the "\r\n" line ends.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Shipped texts of the test's own: two topics and a guide in both languages.
class ShippedFixture {
 public:
  // Writes two topics under RTF: "ayat" as RTF with code-page escapes and "rahbya" as plain text
  // with CRLF lines. It then writes one guide page per language.
  ShippedFixture() {
    Write(folder_.path() / "RTF" / "ayat", "{\\rtf1\\ansi\\ansicpg1256 \\'c7\\'e1\\'e1\\'e5\\par}");
    Write(folder_.path() / "RTF" / "rahbya", "first line of the poem\r\nsecond line\r\n");
    for (const char* lang : {"ar", "en"}) {
      std::string page = "<html><body><h1>guide " + std::string(lang) + "</h1>";
      // Each section has an id ctx4, ctx6, ctx7 or ctx8, which are the fragments the F1 test
      // expects. The 3000 filler characters make the page long enough that a later section needs
      // scrolling.
      for (int ctx : {4, 6, 7, 8})
        page += "<h2 id=\"ctx" + std::to_string(ctx) + "\">section " + std::to_string(ctx) +
                "</h2>" + std::string(3000, 'x') + "<p>.</p>";
      Write(folder_.path() / "help" / lang / "index.html", page + "</body></html>");
    }
  }
  // The folder passed to AppDriver as the shipped data, apart from the user's home.
  const fs::path& path() const { return folder_.path(); }

 private:
  // Owns the folder for as long as the fixture lives.
  TempHome folder_;
};

// Each test gets its own home and shipped folder. app is declared after both, so it is destroyed
// before them.
class BooksPanelTest : public ::testing::Test {
 protected:
  // Start is kept apart from SetUp so a test can build the window again on the same home and see
  // what a restart keeps.
  void SetUp() override { Start(); }
  void Start() { app = std::make_unique<AppDriver>(home.path(), QSize{1280, 900}, shipped.path()); }
  // Closes the window as the user does, without the question about the case.
  void CloseWindow() {
    // Clears the changed flag so closing brings up no question that would block the test.
    app->model().TrkChanged(false);
    app->form->close();
    // Destroying the driver lets the next Start build a new window from what the closed one left
    // in home.
    app.reset();
  }
  app::TZalvarForm& form() { return *app->form; }
  BooksPanelView& books() { return *app->form->booksPanel(); }
  // Plain text, so a two-line topic compares as "a\nb" whatever the paragraph formats are.
  QString Area() { return books().textArea()->toPlainText(); }

  // A click on the node of the shown tree, as the user makes it.
  void Click(QTreeWidgetItem* node) {
    // In a void helper, a failing ASSERT returns from Click only; the test is marked failed and no
    // click is made.
    ASSERT_NE(node, nullptr);
    QTreeWidget* tree = node->treeWidget();
    // Only the tree of the current language is visible; a node of the hidden tree cannot be
    // clicked.
    ASSERT_TRUE(tree->isVisibleTo(&form()));
    // Every ancestor is expanded because a node under a collapsed parent has an empty visual rect,
    // and the click would miss it.
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
    tree->scrollToItem(node);
    // visualItemRect is in viewport coordinates, which is why the click goes to the viewport and
    // not to the tree.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
  }
  void Open(int code) { Click(books().NodeOf(code)); }
  QTreeWidgetItem* Node(const QString& text) {
    // Matches the first column exactly, at any depth. It returns the first match or nullptr, and
    // Click then fails on nullptr.
    const auto found = books().shownTree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  void Type(const QString& text) {
    // Focus first, then the cursor to the end, so the keys go in after whatever the area already
    // holds.
    books().textArea()->setFocus();
    books().textArea()->moveCursor(QTextCursor::End);
    AppDriver::Type(books().textArea(), text);
  }
  // The case notes as the area shows them in the interface language.
  QString CaseNotes() {
    QStringList lines;
    // Each note line goes through ShownText in the interface language and is joined with '\n',
    // which is the form toPlainText gives back.
    for (const auto& line : app->model().Notes())
      lines << QString::fromStdString(ShownText(line, app->model().Arabic()));
    return lines.join(QLatin1Char('\n'));
  }
  Qt::Alignment DefaultAlignment() {
    // The document's default option, not one paragraph's alignment; this is what opening a topic
    // sets.
    return books().textArea()->document()->defaultTextOption().alignment();
  }

  TempHome home;
  ShippedFixture shipped;
  std::unique_ptr<AppDriver> app;
};

// Topic codes given to NodeOf for the two shipped topics.
constexpr int kAyat = 10;
constexpr int kRahbya = 20;

TEST_F(BooksPanelTest, UserNotesSurviveAnotherTopicARefreshAndARestart) {
  Open(kUserNotesTopic);
  EXPECT_FALSE(books().textArea()->isReadOnly());
  Type(QStringLiteral("ملاحظتي الأولى"));
  Open(kAyat);
  EXPECT_EQ(Area(), QStringLiteral("الله"));
  Open(kUserNotesTopic);
  EXPECT_EQ(Area(), QStringLiteral("ملاحظتي الأولى"));

  // A refresh puts the case notes in the area; the notes are kept all the same.
  Type(QStringLiteral(" و"));
  // Changing a count refreshes the case, which replaces the notes on view by the case notes.
  app->Step(zojat, 1);
  EXPECT_EQ(Area(), CaseNotes());
  EXPECT_TRUE(books().textArea()->isReadOnly());
  // A second change while the case notes are on view must not write them over the user's notes.
  app->Step(zojat, 1);
  Open(kAyat);
  Open(kUserNotesTopic);
  // The text typed before the refresh is what was kept.
  EXPECT_EQ(Area(), QStringLiteral("ملاحظتي الأولى و"));

  Type(QStringLiteral("!"));
  CloseWindow();
  Start();
  // After the restart the area does not open on the notes; they come back only when the topic is
  // chosen.
  EXPECT_NE(Area(), QStringLiteral("ملاحظتي الأولى و!"));
  Open(kUserNotesTopic);
  EXPECT_EQ(Area(), QStringLiteral("ملاحظتي الأولى و!"));
}

TEST_F(BooksPanelTest, ACountChangeReplacesAnyTopicByTheCaseNotes) {
  // Includes the case-notes topic itself and code 14, so each kind of topic is tried.
  for (int code : {kAyat, kRahbya, 14, static_cast<int>(kCaseNotesTopic)}) {
    Open(code);
    // The box is flipped from its present state, so each round is a real change.
    app->Check(zoj, !app->form->heirPanel()->overlay(zoj)->box()->isChecked());
    EXPECT_EQ(Area(), CaseNotes()) << code;
    EXPECT_TRUE(Area().startsWith(QStringLiteral("ملاحظات المسألة"))) << code;
    // Only the area changes; the current topic code stays the one opened.
    EXPECT_EQ(books().model().CurrentTopicCode(), code);
  }
  // Moving through the panel changes nothing in the case, and the topic stays.
  Open(kAyat);
  // Focus moves alone change no count, so the topic text must stay.
  app->input(jd)->setFocus(Qt::TabFocusReason);
  app->input(ab)->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Area(), QStringLiteral("الله"));
}

TEST_F(BooksPanelTest, HeadingsEmptyTheArea) {
  const char* const headings[] = {"القرطبي", "البخاري",    "كتاب الوصايا",   "مسلم",
                                  "Qurtobi", "Farth Book", "Mogny Al Mohtaj"};
  for (const char* heading : headings) {
    // A heading that starts below U+0600, outside the Arabic block, lives in the English tree. The
    // Arabic headings come first in the list, so one switch is enough.
    if (QString::fromUtf8(heading).front().unicode() < 0x600 && app->model().Arabic())
      form().ArEnClick();
    Open(kAyat);
    // The area must hold text first, so an empty area afterwards shows that the click emptied it.
    ASSERT_FALSE(Area().isEmpty());
    Click(Node(QString::fromUtf8(heading)));
    EXPECT_EQ(Area(), QString()) << heading;
    // Expanding a node empties the area too.
    Open(kRahbya);
    // Collapsing first makes the next line a real expansion even if the node was open.
    Node(QString::fromUtf8(heading))->setExpanded(false);
    Node(QString::fromUtf8(heading))->setExpanded(true);
    EXPECT_EQ(Area(), QString()) << heading;
  }
}

TEST_F(BooksPanelTest, TheLanguageSwitchShowsTheOtherTreeAndKeepsTheTopic) {
  Open(kRahbya);
  ASSERT_EQ(Area(), QStringLiteral("first line of the poem\nsecond line"));
  // The window starts in Arabic, so the first click goes to English and the second comes back.
  for (bool arabic : {false, true}) {
    form().ArEnClick();
    EXPECT_EQ(books().arabicTree()->isVisibleTo(&form()), arabic);
    EXPECT_EQ(books().englishTree()->isVisibleTo(&form()), !arabic);
    EXPECT_EQ(Area(), QStringLiteral("first line of the poem\nsecond line")) << arabic;
    // The tree's current item follows the topic into the other language.
    EXPECT_EQ(books().shownTree()->currentItem()->text(0),
              arabic ? QStringLiteral("الرحبية") : QStringLiteral("Al Rahbia"));
  }
  // English docked left, Arabic right.
  EXPECT_LT(books().englishTree()->x(), books().textArea()->x());
  // The two trees sit on opposite sides of the text area.
  EXPECT_GT(books().arabicTree()->x(), books().textArea()->x());
  // Case notes on view come back in the other language.
  app->Step(zojat, 1);
  form().ArEnClick();
  EXPECT_EQ(Area(), CaseNotes());
  EXPECT_TRUE(Area().startsWith(QStringLiteral("Case notes"))) << Area().toStdString();
  // The English case notes run left to right.
  EXPECT_EQ(books().textArea()->document()->begin().blockFormat().layoutDirection(),
            Qt::LeftToRight);
}

TEST_F(BooksPanelTest, ThePointsTopicShowsTheCaseNotesReadOnly) {
  // A count of 2 gives the case something to show as notes.
  app->Step(zojat, 2);
  Open(kUserNotesTopic);
  Click(Node(QStringLiteral("نقاط")));
  EXPECT_EQ(Area(), CaseNotes());
  // The points node shows the case notes and locks the area.
  EXPECT_TRUE(books().textArea()->isReadOnly());
  // Typed keys are refused, so the text stays the case notes.
  QTest::keyClicks(books().textArea(), QStringLiteral("typed"));
  EXPECT_EQ(Area(), CaseNotes());
}

TEST_F(BooksPanelTest, TheRahbyaIsCentredAndOtherTopicsAreRight) {
  const std::pair<int, Qt::Alignment> cases[] = {
      {kRahbya, Qt::AlignHCenter},
      {kAyat, Qt::AlignRight | Qt::AlignAbsolute},
      {kUserNotesTopic, Qt::AlignRight | Qt::AlignAbsolute},
  };
  for (const auto& [code, alignment] : cases) {
    Open(code);
    EXPECT_EQ(DefaultAlignment(), alignment) << code;
    // The model also reports the file name that belongs to each code.
    EXPECT_EQ(books().model().CurrentTopic(), TopicFileName(code));
  }
  // The popup's alignment items act on the current paragraph.
  Open(kRahbya);
  // QTextEdit::alignment reports the paragraph at the cursor, which N16 sets while the default
  // option stays centred.
  books().popupAction("N16")->trigger();
  EXPECT_EQ(books().textArea()->alignment(), Qt::AlignRight | Qt::AlignAbsolute);
}

TEST_F(BooksPanelTest, AFailedSaveShowsAMessageAndKeepsTheUserNotes) {
  const fs::path rtf = home.path() / "RTF";
  // A read-only folder; where the test may write there all the same (as root), the
  // notes' file name is taken by a folder.
  fs::create_directories(rtf);
  ::chmod(rtf.c_str(), 0555);
  // Root can write whatever the mode says; the folder named like the notes' file still makes the
  // write fail.
  if (::access(rtf.c_str(), W_OK) == 0) fs::create_directories(rtf / "user notes");
  Open(kUserNotesTopic);
  Type(QStringLiteral("لا تضيع"));
  // Counted before the topic change, so the one new message comes from the failed save.
  const size_t messages = app->ui.messages.size();
  Open(kAyat);
  ASSERT_EQ(app->ui.messages.size(), messages + 1);
  EXPECT_NE(app->ui.messages.back().find("تعذر حفظ ملاحظات المستخدم"), std::string::npos);
  // The area keeps the typed notes, editable, and the tree stays on the notes topic, so nothing
  // typed is lost.
  EXPECT_EQ(Area(), QStringLiteral("لا تضيع"));
  EXPECT_FALSE(books().textArea()->isReadOnly());
  EXPECT_EQ(books().model().CurrentTopicCode(), kUserNotesTopic);
  EXPECT_EQ(books().shownTree()->currentItem()->text(0), QStringLiteral("ملاحظات المستخدم"));
  ::chmod(rtf.c_str(), 0755);
}

TEST_F(BooksPanelTest, TheStartGuideIsShownAtStartUntilTheCaseChanges) {
  // The first window is closed, so the start guide is written before any window reads home.
  CloseWindow();
  Write(home.path() / "RTF" / "dalil", "how to begin\r\n");
  Start();
  EXPECT_EQ(Area(), QStringLiteral("how to begin"));
  // The first change of the case replaces the start guide with the case notes.
  app->Step(zojat, 1);
  EXPECT_EQ(Area(), CaseNotes());
}

TEST_F(BooksPanelTest, ShownFlagHeightAndBackgroundAreKeptAcrossAStart) {
  // The colour the picker will return when N6 asks for one.
  app->ui.colour = QColor(Qt::cyan);
  books().popupAction("N6")->trigger();
  EXPECT_EQ(books().background(), QColor(Qt::cyan));
  // Hides the panel; the menu item changes its label to offer showing it.
  form().BooksMClick();
  EXPECT_FALSE(books().isVisibleTo(&form()));
  EXPECT_EQ(form().commands().action("BooksM")->text(), QStringLiteral("عرض الكتب"));
  CloseWindow();
  Start();
  EXPECT_FALSE(books().isVisibleTo(&form()));
  // Hidden state and background are both read back after the restart.
  EXPECT_EQ(books().background(), QColor(Qt::cyan));
  form().BooksMClick();
  EXPECT_TRUE(books().isVisibleTo(&form()));
  EXPECT_EQ(form().commands().action("BooksM")->text(), QStringLiteral("اخفاء الكتب"));
  // Shown again, the panel has a usable height and does not come back collapsed.
  EXPECT_GE(books().height(), 50);
}

TEST_F(BooksPanelTest, CopyAllCopiesTheWholeTextAndLeavesNothingSelected) {
  Open(kRahbya);
  // N9 copies the whole text; afterwards the cursor must have no selection.
  books().popupAction("N9")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("first line of the poem\nsecond line"));
  EXPECT_FALSE(books().textArea()->textCursor().hasSelection());
}

// F1 opens the guide of the interface language at the section of the place in focus.
TEST_F(BooksPanelTest, F1OpensTheGuideAtTheSectionOfThePlace) {
  // The guide page as a local-file URL, compared against the source with its fragment removed.
  const auto page = [&](const char* lang) {
    return QUrl::fromLocalFile(
        QString::fromStdString((shipped.path() / "help" / lang / "index.html").string()));
  };
  app::HelpWindow* help = form().helpWindow();
  app->input(ebn)->setFocus();
  QTest::keyClick(app->input(ebn), Qt::Key_F1);
  ASSERT_TRUE(help->isVisible());
  EXPECT_EQ(help->browser()->source().adjusted(QUrl::RemoveFragment), page("ar"));
  // ctx4 belongs to the input in focus.
  EXPECT_EQ(help->browser()->source().fragment(), QStringLiteral("ctx4"));

  // The one-column view brings up the result grid that takes the focus next.
  form().OneColMClick();
  form().resultGrid()->setFocus();
  QTest::keyClick(form().resultGrid(), Qt::Key_F1);
  EXPECT_EQ(help->browser()->source().fragment(), QStringLiteral("ctx6"));
  // The section is on view, not the top of the page.
  EXPECT_GT(help->browser()->verticalScrollBar()->value(), 0);

  form().ArEnClick();
  // Brings the main window forward again before the key, since the help window was shown on top of
  // it.
  form().activateWindow();
  app->input(ebn)->setFocus();
  QTest::keyClick(app->input(ebn), Qt::Key_F1);
  EXPECT_EQ(help->browser()->source().adjusted(QUrl::RemoveFragment), page("en"));
  EXPECT_EQ(help->browser()->source().fragment(), QStringLiteral("ctx4"));

  form().RhmBtnClick();
  app::TRhmForm* kindred = form().rhmForm();
  // The kindred window's grid gives a different section for each school.
  for (const auto& [school, context] : {std::pair{Hanafi, "ctx7"}, std::pair{Maliki, "ctx8"}}) {
    kindred->schoolBox()->setCurrentIndex(school);
    // setCurrentIndex does not emit activated, which only a user's choice does, so the test emits
    // it itself.
    Q_EMIT kindred->schoolBox()->activated(school);
    kindred->activateWindow();
    // Offscreen, the window may never report itself active; setting the focus directly lets the
    // key still reach it.
    if (!QTest::qWaitForWindowActive(kindred, 1000)) kindred->setFocus();
    kindred->resultGrid()->setFocus();
    QTest::keyClick(kindred->resultGrid(), Qt::Key_F1);
    EXPECT_EQ(help->browser()->source().fragment(), QString::fromLatin1(context)) << school;
  }
  kindred->close();
}

TEST_F(BooksPanelTest, AMissingGuideSaysWhereItWasLookedFor) {
  // A folder that does not exist, so the guide cannot be found.
  form().SetShippedData(home.path() / "nowhere");
  form().commands().action("HelpM")->trigger();
  app::HelpWindow* help = form().helpWindow();
  ASSERT_TRUE(help->isVisible());
  EXPECT_FALSE(help->GuideFound());
  const QString shown = help->browser()->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("لم يُعثر على دليل المستخدم"))) << shown.toStdString();
  // The message names the folder that was searched.
  EXPECT_TRUE(shown.contains(QString::fromStdString((home.path() / "nowhere").string())));
}

}  // namespace
}  // namespace zalvar::test
