// Switching the language there and back: every text of the window and the dialogs
// and the direction of the window follow it.
#include <QMenuBar>

#include "app_fixture.h"

namespace zalvar::test {
namespace {

using LanguageTest = AppTest;

struct Snapshot {
  std::vector<QString> texts;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(app::TZalvarForm& f) {
  Snapshot s;
  for (int i = 1; i <= kInputCount; ++i) {
    s.texts.push_back(f.heirPanel()->label(i)->text());
    s.texts.push_back(f.heirPanel()->input(i)->toolTip());
  }
  for (const char* c : {"FileM", "NewM", "SaveAsM", "WarthaShow", "TrkaShow", "OptM", "ChgLngM",
                        "AboutM", "BooksM"})
    s.texts.push_back(f.commands().action(c)->text());
  auto* tb = f.toolBar();
  for (int i = 0; i < 4; ++i) s.texts.push_back(tb->madhhabBox()->itemText(i));
  s.texts.push_back(tb->allZeroButton()->text());
  s.texts.push_back(tb->nameLabel()->text());
  s.texts.push_back(tb->estateLabel()->text());
  s.texts.push_back(tb->sexGroup()->title());
  s.texts.push_back(tb->languageButton()->text());
  s.texts.push_back(f.heirPanel()->kindredButton()->text());
  s.texts.push_back(f.heirPanel()->siblingsBox()->text());
  s.texts.push_back(f.optForm()->lastCaseBox()->text());
  for (QWidget* w :
       {static_cast<QWidget*>(f.descendantsWindow()), static_cast<QWidget*>(f.unclesWindow()),
        static_cast<QWidget*>(f.nephewsWindow()), static_cast<QWidget*>(f.grandmothersWindow()),
        static_cast<QWidget*>(f.grandfathersWindow())})
    s.texts.push_back(w->windowTitle());
  return s;
}

TEST_F(LanguageTest, RoundTripRestoresEveryTextAndDirection) {
  d().EnterDaughters(2);
  d().ClickInput(amshg);
  form().unclesWindow()->row(10)->click();
  form().unclesWindow()->okButton()->click();
  const Snapshot arabic = Take(form());
  ASSERT_EQ(form().layoutDirection(), Qt::RightToLeft);

  form().toolBar()->languageButton()->click();
  EXPECT_FALSE(m().Language);
  EXPECT_EQ(form().layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(form().menuBar()->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(form().resultGrid()->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(form().descendantsWindow()->layoutDirection(), Qt::LeftToRight);
  EXPECT_NE(Take(form()), arabic);

  form().commands().action("ChgLngM")->trigger();
  EXPECT_TRUE(m().Language);
  EXPECT_EQ(form().layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(Take(form()), arabic);
}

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
      {form().optForm()->saveAskBox()->text(), "سؤال الحفظ عند الخروج"},
      {form().unclesWindow()->windowTitle(), "Uncles and ther Sons"},
      {form().grandfathersWindow()->windowTitle(), "Grandfather(mail to mail anly)"},
      {form().descendantsWindow()->okButton()->text(), "&Ok"},
      {d().label(jd)->text(), "Grandfather(mail to mail anly)"},
      {d().label(ebnshg)->text(), "son-brother"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual.toStdString(), c.expected);
  // The dialogs' rows follow the word pairs.
  d().ClickInput(ebn);
  EXPECT_EQ(form().descendantsWindow()->maleRow(2)->text().toStdString(), "son son ");
  form().descendantsWindow()->cancelButton()->click();
  EXPECT_EQ(form().statusPanels()->panel(2)->text().left(1), QStringLiteral("M"));
}

TEST_F(LanguageTest, OpenDialogClosesOnASwitchAndComesBackInTheNewLanguage) {
  d().ClickInput(bnt);
  ASSERT_TRUE(form().descendantsWindow()->isVisible());
  form().ArEnClick();
  EXPECT_FALSE(form().descendantsWindow()->isVisible());
  d().ClickInput(bnt);
  EXPECT_EQ(form().descendantsWindow()->femaleRow(1)->text().toStdString(), "daughter ");
  form().descendantsWindow()->femaleRow(1)->click();
  form().descendantsWindow()->okButton()->click();
  EXPECT_EQ(d().label(bnt)->text().toStdString(), "daughter ");
}

}  // namespace
}  // namespace zalvar::test
