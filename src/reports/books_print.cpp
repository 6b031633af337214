// Job titles of the books-text print.
#include "reports/books_print.h"

#include "reports/report_texts.h"

namespace zalvar {

// Without a selected node the no-node text stands in; a selection puts its lead before the name,
// and a whole print puts the whole-text suffix after it.
std::string BooksPrintJobTitle(bool selectionOnly, std::optional<std::string_view> nodeText) {
  const std::string node(nodeText ? *nodeText : report_text::kBooksNoNode);
  if (selectionOnly) return std::string(report_text::kBooksSelectionFrom) + node;
  return node + std::string(report_text::kBooksWhole);
}

}  // namespace zalvar
