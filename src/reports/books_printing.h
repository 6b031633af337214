// Printing the text of the books panel, whole or a selected part with its formatting,
// onto a printer or any paged device; the window asks for the printer and names the
// job (BooksPrintJobTitle).
#pragma once

#include <QTextCursor>
#include <QTextDocument>
#include <memory>

class QPagedPaintDevice;

namespace zalvar {

// A document holding a copy of the cursor's selection with its formatting. The copy
// does not pass through the clipboard, so the user's clipboard is left alone.
std::unique_ptr<QTextDocument> BooksSelection(const QTextCursor& selection);

void PrintBooksText(const QTextDocument& text, QPagedPaintDevice& device);

}  // namespace zalvar
