// The job title of a print of the books text: the selection of a topic or the whole
// of it, named after the topic chosen in the books tree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zalvar {

// `nodeText` is the text of the selected node of the books tree; nothing when no node
// is selected.
std::string BooksPrintJobTitle(bool selectionOnly, std::optional<std::string_view> nodeText);

}  // namespace zalvar
