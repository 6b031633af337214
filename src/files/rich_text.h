// The reference texts and the user's notes: a small document model of paragraphs
// of formatted runs, read from the subset of RTF such files use (or from plain
// Windows-1256 text) and written back as RTF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zalvar {

struct RichColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const RichColour&, const RichColour&) = default;
};

// A stretch of UTF-8 text in one format. A line break inside a paragraph is '\n'.
struct RichRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 0;                // font size in half points; 0 keeps the area's size
  std::optional<RichColour> colour;  // nullopt keeps the area's text colour
  friend bool operator==(const RichRun&, const RichRun&) = default;
};

enum class RichAlignment { Default, Left, Centre, Right };
enum class RichDirection { Default, LeftToRight, RightToLeft };

struct RichParagraph {
  std::vector<RichRun> runs;
  RichAlignment alignment = RichAlignment::Default;
  RichDirection direction = RichDirection::Default;
  friend bool operator==(const RichParagraph&, const RichParagraph&) = default;
};

struct RichDocument {
  std::vector<RichParagraph> paragraphs;
  friend bool operator==(const RichDocument&, const RichDocument&) = default;
};

// True when the bytes start (after blanks) with "{\rtf".
bool LooksLikeRtf(std::string_view bytes);

// Reads RTF: groups, the character set \ansicpg1256 with \'hh bytes, \uN with its
// fallback characters, \par, \pard, \plain, \b, \i, \ul, \fs, \cf with the colour
// table, \qc/\qr/\ql/\qj, \rtlpar/\ltrpar, \line and \tab. The font table, the
// other known destinations and every \* destination are skipped, as are unknown
// control words. Broken input never fails: what could be read is returned.
RichDocument ReadRtf(std::string_view bytes);

// Plain text: one paragraph of one run per line. Windows-1256, or UTF-8 after a
// UTF-8 byte order mark.
RichDocument ReadPlainText(std::string_view bytes);

// RTF when the bytes look like RTF, plain text otherwise.
RichDocument ReadRichOrPlainText(std::string_view bytes);

// The document as RTF that ReadRtf reads back to an equal document (runs of equal
// format merged, empty runs dropped). Characters of Windows-1256 are written as
// \'hh, others as \uN with '?' for readers that do not know them.
std::string WriteRtf(const RichDocument& document);

// The document's text, paragraphs joined by '\n'.
std::string PlainTextOf(const RichDocument& document);

// A document of one unformatted paragraph per line.
RichDocument DocumentOfLines(const std::vector<std::string>& lines);

}  // namespace zalvar
