// The rich-text documents of the books panel in Qt's text documents: a document is
// put into the text area and read back from it, as the user may have edited it.
#pragma once

#include <QTextDocument>

#include "files/rich_text.h"

namespace zalvar::app {

// Replaces the contents of `target` by `document`. Paragraphs without an alignment or
// direction of their own follow the document's default text option.
void FillTextDocument(QTextDocument& target, const RichDocument& document);

// What `source` holds, in the terms the RTF writer knows (fonts other than the size
// are not kept).
RichDocument RichDocumentOf(const QTextDocument& source);

}  // namespace zalvar::app
