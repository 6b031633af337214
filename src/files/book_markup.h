// The source form of the texts shipped with the books panel: plain UTF-8 text with a
// few line marks, turned into a rich-text document so that no topic file is written
// by hand.
#pragma once

#include <string_view>

#include "files/rich_text.h"

namespace zalvar {

// Reads the marked-up text. Lines are read in order:
//   "@ar" / "@en"  following paragraphs are Arabic (right to left, right-aligned) or
//                  English (left to right, left-aligned); the text starts in Arabic
//   "# title"      a title paragraph (bold, large)
//   "## heading"   a heading paragraph (bold)
//   "- item"       a list item, its own paragraph with a bullet
//   "| line"       a line kept as it is, its own paragraph (figures of an example)
//   "%% ..."       a remark of the source, not part of the text
//   empty line     ends a paragraph
// Any other line continues the current paragraph, joined by one blank. Inside a
// paragraph "**" switches bold on and off.
RichDocument ReadBookMarkup(std::string_view utf8);

}  // namespace zalvar
