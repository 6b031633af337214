// The books-text print.
#include "reports/books_printing.h"

#include <QPagedPaintDevice>
#include <QTextDocumentFragment>

namespace zalvar {

// The source's default font and text options are copied first, so parts of the fragment without
// their own format print as in the panel. A cursor without a document leaves Qt's defaults.
std::unique_ptr<QTextDocument> BooksSelection(const QTextCursor& selection) {
  auto copy = std::make_unique<QTextDocument>();
  if (const QTextDocument* source = selection.document()) {
    copy->setDefaultFont(source->defaultFont());
    copy->setDefaultTextOption(source->defaultTextOption());
  }
  QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(selection));
  return copy;
}

// QTextDocument::print lays the text out and breaks it into pages on the device itself.
void PrintBooksText(const QTextDocument& text, QPagedPaintDevice& device) {
  text.print(&device);
}

}  // namespace zalvar
