// Printing the books text: a selection keeps its formatting and prints alone.
#include "reports/books_printing.h"

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>

#include "report_fixture.h"

namespace zalvar::testing {
namespace {

TEST(BooksPrinting, SelectionKeepsItsFormattingAndPrintsAlone) {
  QTextDocument text;
  text.setHtml(QString::fromUtf8(
      "<p dir='rtl'>قال تعالى <b>يوصيكم الله</b> في أولادكم</p><p>second paragraph</p>"));
  const QString chosen = QString::fromUtf8("يوصيكم الله");
  // find returns a cursor whose selection covers the first match of the phrase; the assert stops
  // the test if the HTML did not keep the phrase as one contiguous run of text.
  QTextCursor selection = text.find(chosen);
  ASSERT_TRUE(selection.hasSelection());

  const auto copy = BooksSelection(selection);
  EXPECT_EQ(copy->toPlainText(), chosen);
  QTextCursor inside(copy.get());
  // Position 2 lies inside the bold run's first word, so its character format shows whether
  // BooksSelection carried the bold weight into the copied document.
  inside.setPosition(2);
  EXPECT_EQ(inside.charFormat().fontWeight(), QFont::Bold);

  QTemporaryDir dir;
  {
    QPdfWriter writer(dir.filePath("books.pdf"));
    PrintBooksText(*copy, writer);
  }
  const std::vector<QString> pages = PageTexts(dir.filePath("books.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].contains(Normalised(chosen))) << pages[0].toStdString();
  // The second paragraph must be missing from the page, which shows that only the selection was
  // printed.
  EXPECT_FALSE(pages[0].contains("second")) << pages[0].toStdString();
}

}  // namespace
}  // namespace zalvar::testing
