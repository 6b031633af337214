// Switching the language there and back: every text of the window and the dialogs
// and the direction of the window follow it.
#include <QComboBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTableView>
#include <algorithm>

#include "app_fixture.h"
#include "files/shown_text.h"

namespace zalvar::test {
namespace {

using LanguageTest = AppTest;

// A list of displayed texts taken in a fixed order; the defaulted comparison matches them position
// by position, so two snapshots are equal only when every text in the same slot is the same.
struct Snapshot {
  std::vector<QString> texts;
  bool operator==(const Snapshot&) const = default;
};

// Reads each heir input's label and tooltip, the captions of the named actions, the toolbar's
// texts, a few panel and option captions, and the five detail windows' titles, always in the same
// order; the round-trip test depends on that order staying fixed between calls.
Snapshot Take(app::TZalvarForm& f) {
  Snapshot s;
  // Inputs are numbered from 1 up to and including kInputCount, so the loop does not start at 0.
  for (int i = 1; i <= kInputCount; ++i) {
    s.texts.push_back(f.heirPanel()->label(i)->text());
    s.texts.push_back(f.heirPanel()->input(i)->toolTip());
  }
  // Each name is looked up through commands(), and only the action's main text is recorded, not
  // its tooltip.
  for (const char* c : {"FileM", "NewM", "SaveAsM", "WarthaShow", "TrkaShow", "OptM", "ChgLngM",
                        "AboutM", "BooksM"})
    s.texts.push_back(f.commands().action(c)->text());
  auto* tb = f.toolBar();
  // Only the first four entries of the school box are recorded.
  for (int i = 0; i < 4; ++i) s.texts.push_back(tb->madhhabBox()->itemText(i));
  s.texts.push_back(tb->allZeroButton()->text());
  s.texts.push_back(tb->nameLabel()->text());
  s.texts.push_back(tb->estateLabel()->text());
  s.texts.push_back(tb->sexGroup()->title());
  s.texts.push_back(tb->languageButton()->text());
  s.texts.push_back(f.heirPanel()->kindredButton()->text());
  s.texts.push_back(f.heirPanel()->siblingsBox()->text());
  s.texts.push_back(f.optForm()->lastCaseBox()->text());
  // The static_casts put five windows of different types into one initializer list of QWidget
  // pointers.
  for (QWidget* w :
       {static_cast<QWidget*>(f.descendantsWindow()), static_cast<QWidget*>(f.unclesWindow()),
        static_cast<QWidget*>(f.nephewsWindow()), static_cast<QWidget*>(f.grandmothersWindow()),
        static_cast<QWidget*>(f.grandfathersWindow())})
    s.texts.push_back(w->windowTitle());
  return s;
}

// Enters a case first, two daughters and an uncle chosen through his dialog, so that labels the
// case rewrites are also in the snapshot. The test switches to English with the toolbar button and
// back with the menu action, so both ways of switching must lead to the same state.
TEST_F(LanguageTest, RoundTripRestoresEveryTextAndDirection) {
  d().EnterDaughters(2);
  d().ClickInput(amshg);
  // Choosing row 10 and confirming changes the uncle input's label, which Take then records.
  form().unclesWindow()->row(10)->click();
  form().unclesWindow()->okButton()->click();
  // The window starts in Arabic, and the right-to-left direction confirms it before the snapshot
  // is used as the reference.
  const Snapshot arabic = Take(form());
  ASSERT_EQ(form().layoutDirection(), Qt::RightToLeft);

  // The first switch goes through the toolbar button.
  form().toolBar()->languageButton()->click();
  EXPECT_FALSE(m().Arabic());
  EXPECT_EQ(form().layoutDirection(), Qt::LeftToRight);
  // The direction is checked on the menu bar, the result grid and a dialog separately, not only on
  // the form.
  EXPECT_EQ(form().menuBar()->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(form().resultGrid()->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(form().descendantsWindow()->layoutDirection(), Qt::LeftToRight);
  // A different snapshot here shows that the texts really changed, so the equality at the end is
  // not trivially true.
  EXPECT_NE(Take(form()), arabic);

  // The return trip uses the menu action instead of the button; every recorded text must come back
  // exactly as it was in Arabic.
  form().commands().action("ChgLngM")->trigger();
  EXPECT_TRUE(m().Arabic());
  EXPECT_EQ(form().layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(Take(form()), arabic);
}

// Switches to English once, then compares each caption with its expected string. Every actual
// value is read while the array is being built, which happens after the switch.
TEST_F(LanguageTest, EnglishCaptionsOfTheWindowAndItsDialogs) {
  form().ArEnClick();
  struct Case {
    QString actual;
    const char* expected;
  };
  auto* tb = form().toolBar();
  const Case cases[] = {
      {form().commands().action("FileM")->text(), "&File"},
      {form().commands().action("SaveAsM")->text(), "Save &As"},
      {form().commands().action("NewM")->toolTip(), "New File"},
      {form().commands().action("TrkaShow")->toolTip(), " Legacy "},
      {form().commands().action("BooksM")->text(), "Books"},
      {tb->madhhabBox()->itemText(Hanbali), "Hanbly Doctring"},
      {tb->allZeroButton()->text(), "All Zero"},
      {tb->nameLabel()->text(), " Dead: "},
      {tb->estateLabel()->text(), " Patrimony "},
      {tb->sexGroup()->title(), "Sex"},
      {tb->femaleButton()->text(), "&Female"},
      {tb->languageButton()->text(), "E"},
      {form().heirPanel()->kindredButton()->text(), "Relatives-Maternal"},
      {form().heirPanel()->siblingsBox()->text(), "Many brothers"},
      {form().optForm()->lastCaseBox()->text(), "Save Last Case"},
      {form().optForm()->saveAskBox()->text(), "Ask to save on exit"},
      {form().unclesWindow()->windowTitle(), "Uncles and their sons"},
      {form().grandfathersWindow()->windowTitle(), "Grandfather (male line only)"},
      {form().descendantsWindow()->okButton()->text(), "&Ok"},
      {d().label(jd)->text(), "Grandfather (male line only)"},
      {form().commands().action("N2")->text(), "&Copy"},
      {form().commands().action("OneColM")->text(), "Inheritors and &Legacy"},
      {tb->nameEdit()->placeholderText(), "Name of the deceased"},
      {d().label(ebnshg)->text(), "son-brother"},
  };
  // Both sides are converted to std::string so that a failure prints readable text.
  for (const auto& c : cases) EXPECT_EQ(c.actual.toStdString(), c.expected);
  // The dialogs' rows follow the word pairs.
  d().ClickInput(ebn);
  // The expected row text ends in a space, and the comparison is exact, spaces included.
  EXPECT_EQ(form().descendantsWindow()->maleRow(2)->text().toStdString(), "son son ");
  form().descendantsWindow()->cancelButton()->click();
  // The messages read as English sentences, not as their keys.
  EXPECT_EQ(form().statusPanels()->panel(2)->text().toStdString(), EnglishMessage(28));
}

// A dialog that is open during the switch is hidden by it. When reopened it shows English rows,
// and choosing a row writes that English row text into the input's label.
TEST_F(LanguageTest, OpenDialogClosesOnASwitchAndComesBackInTheNewLanguage) {
  d().ClickInput(bnt);
  ASSERT_TRUE(form().descendantsWindow()->isVisible());
  form().ArEnClick();
  EXPECT_FALSE(form().descendantsWindow()->isVisible());
  d().ClickInput(bnt);
  // The row text ends in a space, and the label checked below must match it exactly.
  EXPECT_EQ(form().descendantsWindow()->femaleRow(1)->text().toStdString(), "daughter ");
  form().descendantsWindow()->femaleRow(1)->click();
  form().descendantsWindow()->okButton()->click();
  EXPECT_EQ(d().label(bnt)->text().toStdString(), "daughter ");
}

}  // namespace
}  // namespace zalvar::test

namespace zalvar::test {
namespace {

// Returns true at the first UTF-16 unit that falls in the Arabic, Arabic Supplement, Arabic
// Presentation Forms-A or Arabic Presentation Forms-B blocks; an empty string gives false.
bool HasArabic(const QString& text) {
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) ||
        (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF))
      return true;
  }
  return false;
}

// Every text a window shows: captions, titles, placeholders, hints, items, the
// grid's headers and cells, the texts of its menus and actions.
void CollectTexts(QWidget* window, std::vector<std::pair<QString, QString>>& out) {
  // Records a text only when it contains Arabic, under the key objectName.what; an object with no
  // name is recorded as ".what".
  auto add = [&](QObject* o, const QString& what, const QString& text) {
    if (HasArabic(text)) out.emplace_back(o->objectName() + QLatin1Char('.') + what, text);
  };
  add(window, QStringLiteral("windowTitle"), window->windowTitle());
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  // The window itself is put in the list so that its own tooltip and actions are checked along
  // with its children's.
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    // Hidden widgets are skipped because nothing they hold is on screen. Menus are kept even
    // though they stay hidden until opened, because their texts appear whenever they are opened.
    if (!w->isVisibleTo(window) && !qobject_cast<QMenu*>(w)) continue;
    add(w, QStringLiteral("toolTip"), w->toolTip());
    if (auto* l = qobject_cast<QLabel*>(w)) add(w, QStringLiteral("text"), l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add(w, QStringLiteral("text"), b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) add(w, QStringLiteral("title"), g->title());
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      add(w, QStringLiteral("placeholder"), e->placeholderText());
      // The text of a free field is the user's own; a read-only one is the program's.
      if (e->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        add(w, QStringLiteral("text"), e->text());
    }
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) add(w, QStringLiteral("item"), c->itemText(i));
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) add(w, QStringLiteral("text"), e->toPlainText());
    if (auto* e = qobject_cast<QTextEdit*>(w)) add(w, QStringLiteral("text"), e->toPlainText());
    // Tables are read through their models, so each header and each cell is checked whatever model
    // backs the view.
    if (auto* t = qobject_cast<QTableView*>(w)) {
      QAbstractItemModel* m = t->model();
      for (int c = 0; c < m->columnCount(); ++c) {
        add(w, QStringLiteral("header"), m->headerData(c, Qt::Horizontal).toString());
        // The header of column 1 has already been added above; only that column's cells are
        // skipped.
        if (c == 1) continue;  // the names the user typed
        for (int r = 0; r < m->rowCount(); ++r)
          add(w, QStringLiteral("cell"), m->index(r, c).data().toString());
      }
    }
    if (auto* menu = qobject_cast<QMenu*>(w)) add(w, QStringLiteral("title"), menu->title());
    // The same action can be reached from several widgets, so one text may be recorded more than
    // once; the duplicates are removed in the test that reads the list.
    for (QAction* a : w->actions()) {
      add(a, QStringLiteral("action"), a->text());
      add(a, QStringLiteral("actionTip"), a->toolTip());
    }
  }
}

// Types an Arabic name while still in Arabic, switches to English, and enters a case that fills
// the grid, the notes and the status line. It then collects Arabic texts from the three views,
// four input dialogs, the grandfather window, the options form and the info form. Anything left
// after the allowed entries are removed fails the test.
TEST_F(LanguageTest, EnglishModeShowsNoArabicOutsideTheUsersData) {
  // The name is typed before the switch; it is user data that must stay, and it is filtered out
  // below.
  d().Type(form().toolBar()->nameEdit(), QStringLiteral("أحمد"));
  form().ArEnClick();
  ASSERT_FALSE(m().Arabic());
  // A case that fills the grid, the notes and the status line.
  d().Step(zojat, 1);
  d().EnterDaughters(2);
  d().Check(om, true);
  d().Step(shg, 1);
  std::vector<std::pair<QString, QString>> found;
  // Pointers to member functions let one loop call each view command before collecting texts from
  // the form.
  for (auto view : {&app::TZalvarForm::WarthaShowClick, &app::TZalvarForm::OneColMClick,
                    &app::TZalvarForm::TrkaShowClick}) {
    (form().*view)();
    CollectTexts(&form(), found);
  }
  form().OneColMClick();
  // Each input is paired with a function that returns its dialog; the lambdas capture nothing, so
  // they convert to plain function pointers.
  const std::pair<int, app::DetailWindow* (*)(app::TZalvarForm&)> dialogs[] = {
      {bnt, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.descendantsWindow(); }},
      {jda, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.grandmothersWindow(); }},
      {ebnshg, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.nephewsWindow(); }},
      {amshg, [](app::TZalvarForm& f) -> app::DetailWindow* { return f.unclesWindow(); }},
  };
  // Each dialog is opened through its input, read, and then cancelled, so the case is the same for
  // the next dialog.
  for (const auto& [input, window] : dialogs) {
    d().ClickInput(input);
    CollectTexts(window(form()), found);
    window(form())->cancelButton()->click();
  }
  // The grandfather window is opened through the release on its box rather than through
  // ClickInput.
  d().ReleaseOnGrandfatherBox();
  CollectTexts(form().grandfathersWindow(), found);
  form().grandfathersWindow()->cancelButton()->click();
  form().optForm()->ShowWindow();
  CollectTexts(form().optForm(), found);
  form().optForm()->close();
  form().infoForm()->ShowInFront();
  CollectTexts(form().infoForm(), found);
  form().infoForm()->close();

  // Allowed: the user's own name, and the language switch naming the other
  // language by its own letter.
  std::vector<std::string> wrong;
  // A text is allowed when it contains the user's name, or when it comes from an object named
  // ChgLngM or ArEn.
  for (const auto& [where, text] : found) {
    if (text.contains(QStringLiteral("أحمد"))) continue;
    if (where.startsWith(QStringLiteral("ChgLngM.")) || where.startsWith(QStringLiteral("ArEn.")))
      continue;
    wrong.push_back(where.toStdString() + ": " + text.toStdString());
  }
  // Sorting and then unique drop the repeats that come from reading the same widget in several
  // views.
  std::sort(wrong.begin(), wrong.end());
  wrong.erase(std::unique(wrong.begin(), wrong.end()), wrong.end());
  // The lambda is called at once and builds a one-per-line list for the failure message.
  EXPECT_TRUE(wrong.empty()) << [&] {
    std::string all;
    for (const auto& w : wrong) all += w + "\n";
    return all;
  }();
}

}  // namespace
}  // namespace zalvar::test

namespace zalvar::test {
namespace {

// Qt's own dialogs follow the interface language: a text of Qt's file dialog and
// of its message box buttons are Arabic in Arabic and English in English.
TEST_F(LanguageTest, QtsOwnDialogsSpeakTheInterfaceLanguage) {
  // Without qtbase_ar.qm in Qt's translations path, Qt's own strings stay in English in both
  // languages, so the test is skipped.
  const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFileInfo::exists(translations + QStringLiteral("/qtbase_ar.qm")))
    GTEST_SKIP() << "Qt's Arabic translation is not installed (qt6-translations-l10n)";
  // Reads Qt's translation of its standard Cancel button text, so the result shows which Qt
  // translator is currently installed.
  auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  ASSERT_TRUE(m().Arabic());
  EXPECT_TRUE(HasArabic(cancel())) << cancel().toStdString();
  // The English side must give exactly "Cancel", and switching back must give Arabic again, so the
  // translator is replaced in both directions.
  form().ArEnClick();
  EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
  form().ArEnClick();
  EXPECT_TRUE(HasArabic(cancel())) << cancel().toStdString();
}

}  // namespace
}  // namespace zalvar::test
