// English sentences of the message catalogue and of the fixed notes.
#include "files/shown_text.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/messages.h"
#include "files/case_session.h"

namespace zalvar {

namespace {
// Indexed by message number, so keys 1..28 fit in 29 entries. Index 0 is never returned, and entry
// 7 is empty, so key 7 shows as no text.
const std::array<std::string_view, 29> kEnglishMessages = {
    "",
    "In the mushtaraka the full sisters inherit as the full brothers do, the male without a "
    "double share",
    "A full sister who is residuary with female descendants excludes the paternal half-siblings, "
    "the sons of full and half brothers, the full and half uncles and their sons, the "
    "emancipator and the treasury",
    "A paternal half-sister who is residuary with female descendants excludes the sons of full "
    "and half brothers, the full and half uncles and their sons, the emancipator and the treasury",
    "Paternal half-brothers inherit nothing beside full brothers, but their number is needed for "
    "the mu'ada",
    "Paternal half-sisters inherit nothing beside full sisters or brothers, but their number is "
    "needed for the mu'ada",
    "Daughters exclude the son's daughters only when there is no son's son",
    "",
    "A blessed son: the son's son makes the son's daughters residuaries with him",
    "A blessed brother: the paternal half-brother makes the half-sisters residuaries with him",
    "Two or more full sisters exclude the paternal half-sisters unless there is a paternal "
    "half-brother",
    "Special case: husband, mother and father (one of the two 'umariyya cases)",
    "Special case: wife (or wives), mother and father (one of the two 'umariyya cases)",
    "Special case: husband, mother, full brothers (or brothers and sisters) and maternal "
    "siblings (the mushtaraka)",
    "Special case: husband, mother, grandfather and a full (or paternal) sister (the akdariyya)",
    "Mu'ada: grandfather with full and paternal brothers (a limited number)",
    "Increase ('awl)",
    "Special case",
    "Return (radd)",
    "The grandfather takes the better share: a third of the remainder",
    "The grandfather takes the better share: a sixth of the estate",
    "The grandfather takes the better share: sharing with the siblings",
    "The grandfather takes the better share: a third of the estate",
    "The true grandfather is one whose line to the deceased passes through no woman",
    "A husband who inherits in two ways (as a cousin, say) is entered with the uncles' sons too, "
    "and both shares are his",
    "This program's school: nothing returns to the sharers",
    "This program's school: the remainder returns to the sharers",
    "This program's school: distant kindred come before the treasury",
    "This program's school: the treasury comes before distant kindred",
};

// Whole fixed texts: a note line, the untitled case's caption, the grandfather's hint.
const std::array<std::pair<std::string_view, std::string_view>, 3> kWholeTexts = {{
    {note::kNotesTitle, "Case notes"},
    {kUntitledCaption, "Untitled"},
    {"أب أب", "Father's father"},
}};

// Fixed notes that the engine composes into longer lines, longest first so that no
// part is taken for a whole.
const std::array<std::pair<std::string_view, std::string_view>, 7> kNoteParts = {{
    {note::kMushtarakaShared, "Mushtaraka: the siblings share in the Maliki and Shafii schools"},
    {note::kMushtarakaNotShared,
     "Mushtaraka: the siblings do not share in the Hanafi and Hanbali schools"},
    {note::kHanbaliAkdariyya, "In the akdariyya the Hanbali school gives the sister nothing"},
    {note::kWithoutFarth, " without sharers"},
    {note::kWithFarth, " with sharers"},
    {note::kJdOneKind, "Grandfather and one kind of siblings"},
    {note::kJdTwoKinds, "Grandfather and two kinds of siblings"},
}};

// The number of a message key "M<n>" that is the whole of `text`, else 0.
int MessageKey(std::string_view text) {
  // Keys are "M" and then one or two digits: "M4" gives 4 and "M28" gives 28, while "M", "M123"
  // and "Mx" give 0.
  if (text.size() < 2 || text.size() > 3 || text[0] != 'M') return 0;
  int n = 0;
  for (const char ch : text.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return 0;
    n = n * 10 + (ch - '0');
  }
  return n;
}
}  // namespace

std::string_view EnglishMessage(int x) {
  // Numbers out of range give an empty view.
  if (x < 1 || x >= static_cast<int>(kEnglishMessages.size())) return {};
  return kEnglishMessages[static_cast<size_t>(x)];
}

std::string ShownText(std::string_view text, bool arabicLanguage) {
  // Arabic text is shown as it is stored.
  if (arabicLanguage) return std::string(text);
  // A numbered note "3-M4" or a bare key.
  size_t start = 0;
  while (start < text.size() && std::isdigit(static_cast<unsigned char>(text[start]))) ++start;
  // Example: in "3-M4" the digit prefix ends at 1 and is followed by '-', so start becomes 2 and
  // MessageKey("M4") is 4, which gives "3-" and then message 4. In "3M4", or in "12" made only of
  // digits, no '-' follows the digits, so start falls back to 0.
  if (start > 0 && start < text.size() && text[start] == '-')
    ++start;
  else
    start = 0;
  if (const int key = MessageKey(text.substr(start)); key >= 1 && key <= 28)
    return std::string(text.substr(0, start)) + std::string(EnglishMessage(key));
  // Whole texts match only when they are the entire text.
  for (const auto& [arabic, english] : kWholeTexts)
    if (text == arabic) return std::string(english);
  std::string out(text);
  // Text that is neither a key nor a whole text has each part replaced wherever it occurs, in list
  // order. Text containing none of them comes back unchanged.
  for (const auto& [arabic, english] : kNoteParts) {
    for (size_t at = out.find(arabic); at != std::string::npos; at = out.find(arabic, at))
      out.replace(at, arabic.size(), english);
  }
  return out;
}

}  // namespace zalvar
