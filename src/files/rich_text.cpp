/*
 * Turns RTF or plain-text bytes into the RichDocument model and writes that model back as RTF.
 * RtfReader walks the bytes once, keeping a stack of GroupState that is copied on every '{' and
 * popped on every '}', so changes to format, alignment and destination end with their group. Text
 * flows through Byte, CodePoint and Text into the paragraph being built, and EndParagraph moves
 * that paragraph into the document. The colour table, a pending high surrogate and the count of
 * fallback characters to drop belong to the reader as a whole, not to any group. WriteRtf writes a
 * header whose tables the reader parses or skips, then per-run control words that the reader
 * handles.
 */
#include "files/rich_text.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "files/codepage.h"
#include "files/message_text.h"
#include "files/text_file.h"

namespace zalvar {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Groups nested deeper than this are read as part of their parent, so that a
// file of opening braces cannot take the memory.
constexpr size_t kMaxDepth = 512;
// \fs values above this are cut down to it.
constexpr int kMaxHalfPoints = 3276;  // the largest size RTF writers produce
constexpr int kMaxFallback = 16;

// Text is left out, so two runs merge when everything except their text matches.
bool SameFormat(const RichRun& a, const RichRun& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.halfPoints == b.halfPoints && a.colour == b.colour;
}

// Empty text adds nothing, so this never creates an empty run. A new run copies `format` with its
// text cleared, so only the formatting is taken from it.
void AppendToParagraph(RichParagraph& paragraph, const RichRun& format, std::string_view text) {
  if (text.empty()) return;
  if (paragraph.runs.empty() || !SameFormat(paragraph.runs.back(), format)) {
    RichRun run = format;
    run.text.clear();
    paragraph.runs.push_back(std::move(run));
  }
  paragraph.runs.back().text += text;
}

// ASCII letters only, the characters RTF control words are made of.
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// -1 for a non-hex character, which is how Symbol stops reading the digits of \'hh.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Destinations whose text is not part of the document.
bool IsSkippedDestination(std::string_view word) {
  // Linear search. A match makes the current group Skipped, and because nested groups copy that
  // state, their text is dropped too until the group closes.
  static constexpr std::array<std::string_view, 36> kSkipped = {"fonttbl",
                                                                "stylesheet",
                                                                "info",
                                                                "pict",
                                                                "object",
                                                                "header",
                                                                "headerl",
                                                                "headerr",
                                                                "headerf",
                                                                "footer",
                                                                "footerl",
                                                                "footerr",
                                                                "footerf",
                                                                "footnote",
                                                                "fldinst",
                                                                "listtable",
                                                                "listoverridetable",
                                                                "rsidtbl",
                                                                "generator",
                                                                "xmlnstbl",
                                                                "themedata",
                                                                "colorschememapping",
                                                                "latentstyles",
                                                                "datastore",
                                                                "filetbl",
                                                                "revtbl",
                                                                "pntext",
                                                                "pntxta",
                                                                "pntxtb",
                                                                "template",
                                                                "comment",
                                                                "userprops",
                                                                "docvar",
                                                                "shp",
                                                                "nonshppict",
                                                                "bkmkstart"};
  return std::find(kSkipped.begin(), kSkipped.end(), word) != kSkipped.end();
}

// Text feeds the paragraph; ColourTable collects \red, \green, \blue and ';'; Skipped drops
// everything except the nesting of groups.
enum class Destination { Text, ColourTable, Skipped };

// Copied on each '{' and dropped on each '}', so a setting changed inside a group reverts when the
// group closes.
struct GroupState {
  RichRun format;
  RichAlignment alignment = RichAlignment::Default;
  RichDirection direction = RichDirection::Default;
  int fallback = 1;  // characters that follow a \uN for readers that do not know it
  Destination destination = Destination::Text;
};

class RtfReader {
 public:
  explicit RtfReader(std::string_view bytes) : in_(bytes) {}

  RichDocument Read() {
    // The bottom state belongs to the document's outer group. CloseGroup never pops it; the '}'
    // that would pop it ends reading, even if bytes remain.
    states_.push_back(GroupState{});
    size_t pos = in_.find('{');
    // Input with no '{' gives an empty document.
    if (pos == std::string_view::npos) return {};
    pos_ = pos + 1;
    bool closed = false;
    while (pos_ < in_.size() && !closed) {
      const char c = in_[pos_++];
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        closed = CloseGroup();
      } else if (c == '\\') {
        Control();
      } else if (c == '\r' || c == '\n') {
        // Line ends in RTF source are not text.
      } else {
        Byte(static_cast<unsigned char>(c));
      }
    }
    // A high surrogate still pending at the end becomes U+FFFD. Text after the last paragraph mark
    // still forms a paragraph, but an empty trailing paragraph is not added.
    FlushSurrogate();
    if (!paragraph_.runs.empty()) EndParagraph();
    return std::move(document_);
  }

 private:
  GroupState& State() { return states_.back(); }

  void OpenGroup() {
    // A brace ends any fallback still being dropped.
    skipFallback_ = 0;
    // Past kMaxDepth no state is pushed; overflow_ counts these braces so that their closing '}'
    // pops nothing.
    if (states_.size() >= kMaxDepth) {
      ++overflow_;
    } else {
      states_.push_back(states_.back());
    }
  }

  // True when the document's outer group closes.
  bool CloseGroup() {
    skipFallback_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return false;
    }
    if (states_.size() <= 1) return true;
    states_.pop_back();
    return false;
  }

  // Drops one fallback character of a \uN; true when it was dropped.
  bool SkippedAsFallback() {
    if (skipFallback_ == 0) return false;
    --skipFallback_;
    return true;
  }

  void Byte(unsigned char b) {
    // The fallback check comes before any destination check, so the count runs down the same way
    // in every kind of group.
    if (SkippedAsFallback()) return;
    if (State().destination == Destination::ColourTable) {
      // In the colour table only ';' matters; it ends one entry.
      if (b == ';') EndColour();
      return;
    }
    if (State().destination != Destination::Text) return;
    // Control bytes other than tab are dropped. Every other byte is decoded on its own as
    // Windows-1256.
    if (b < 0x20 && b != '\t') return;
    Text(Cp1256ToUtf8(std::string_view(reinterpret_cast<const char*>(&b), 1)));
  }

  void Text(std::string_view utf8) {
    // Text arriving between the halves means the low half never came, so a pending high surrogate
    // is written out first as U+FFFD.
    FlushSurrogate();
    AppendToParagraph(paragraph_, State().format, utf8);
  }

  void CodePoint(char32_t c) {
    if (State().destination != Destination::Text) return;
    // A high half is held until the next code point. A second high half flushes the first as
    // U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF) {
      FlushSurrogate();
      highSurrogate_ = c;
      return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
      if (highSurrogate_ == 0) {
        c = kReplacement;
      } else {
        c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
        highSurrogate_ = 0;
      }
    }
    // Control characters other than tab and the '\n' from \line are dropped.
    if (c < 0x20 && c != '\t' && c != '\n') return;
    std::string utf8;
    AppendUtf8(utf8, c);
    Text(utf8);
  }

  // A high surrogate without its low half becomes the replacement character.
  void FlushSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    std::string utf8;
    AppendUtf8(utf8, kReplacement);
    AppendToParagraph(paragraph_, State().format, utf8);
  }

  void EndColour() {
    // Each ';' adds one entry, so indexes follow the table's order. An entry with no colour words,
    // like the empty one before the first ';' in "\colortbl ;", is nullopt, and \cf maps that to
    // the area's own colour.
    if (colourGiven_) {
      colours_.push_back(pendingColour_);
    } else {
      colours_.push_back(std::nullopt);
    }
    pendingColour_ = {};
    colourGiven_ = false;
  }

  void EndParagraph() {
    FlushSurrogate();
    // Alignment and direction come from the state at the paragraph mark, so a \qc anywhere before
    // \par sets the whole paragraph.
    paragraph_.alignment = State().alignment;
    paragraph_.direction = State().direction;
    document_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = {};
  }

  void Control() {
    // A backslash at the very end of the input is dropped.
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    // A non-letter after the backslash is a one-character control symbol.
    if (!IsLetter(c)) {
      ++pos_;
      Symbol(c);
      return;
    }
    const size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_]) && pos_ - start < 32) ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    // Skip letters past the longest known word so that they are not read as text.
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    // The parameter is an optional '-' and then digits. Once the value reaches 1,000,000,000,
    // further digits are consumed but not added, so a long number cannot overflow. A '-' with no
    // digits after it is consumed and gives no parameter.
    bool negative = false;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    std::optional<long> parameter;
    long value = 0;
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      if (value < 1'000'000'000L) value = value * 10 + (in_[pos_] - '0');
      parameter = value;
      ++pos_;
    }
    if (parameter && negative) parameter = -*parameter;
    // One space after a control word is its delimiter, not text.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    Word(word, parameter);
  }

  void Symbol(char c) {
    // Handled before the fallback check because Byte makes that check itself, so a dropped
    // fallback byte still consumes its two hex digits.
    if (c == '\'') {
      // A byte cut short loses its digits rather than showing them as text.
      int value = 0;
      int digits = 0;
      while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
        value = value * 16 + HexValue(in_[pos_++]);
        ++digits;
      }
      if (digits == 2) Byte(static_cast<unsigned char>(value));
      return;
    }
    if (SkippedAsFallback()) return;
    // Marks the current group, normally the one just opened, as an ignorable destination. The mark
    // ends when that group closes.
    if (c == '*') {
      State().destination = Destination::Skipped;
      return;
    }
    if (State().destination != Destination::Text) return;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Text(std::string_view(&c, 1));
        break;
      case '~':
        // \~ is a non-breaking space and \_ a non-breaking hyphen.
        CodePoint(0x00A0);
        break;
      case '_':
        CodePoint(0x2011);
        break;
      case '\r':
      case '\n':
        EndParagraph();  // a backslash before a line end is a paragraph mark
        break;
      default:
        break;  // \- and unknown symbols
    }
  }

  void Word(std::string_view word, std::optional<long> parameter) {
    // Handled before the fallback check. The given number of bytes is skipped, stopping at the end
    // of the input; a missing, zero or negative length skips nothing.
    if (word == "bin") {
      // Binary data of the given length follows; it is never text.
      const long length = parameter.value_or(0);
      if (length > 0) {
        pos_ = std::min(in_.size(), pos_ + static_cast<size_t>(length));
      }
      return;
    }
    if (word == "u") {
      if (SkippedAsFallback()) return;
      if (!parameter) return;
      long n = *parameter;
      if (n < 0) n += 65536;
      if (n < 0 || n > 0xFFFF) n = kReplacement;
      CodePoint(static_cast<char32_t>(n));
      skipFallback_ = State().fallback;
      return;
    }
    // Every other control word also counts as one fallback character.
    if (SkippedAsFallback()) return;
    GroupState& state = State();
    if (word == "colortbl") {
      state.destination = Destination::ColourTable;
      // A new table starts with no pending entry.
      pendingColour_ = {};
      colourGiven_ = false;
      return;
    }
    if (IsSkippedDestination(word)) {
      state.destination = Destination::Skipped;
      return;
    }
    if (state.destination == Destination::ColourTable) {
      // Levels are clamped to 0..255, and a missing parameter gives 0. Any of the three words
      // marks the entry as given.
      const auto level = static_cast<uint8_t>(std::clamp(parameter.value_or(0), 0L, 255L));
      if (word == "red") pendingColour_.red = level, colourGiven_ = true;
      if (word == "green") pendingColour_.green = level, colourGiven_ = true;
      if (word == "blue") pendingColour_.blue = level, colourGiven_ = true;
      return;
    }
    // The formatting words below act only in Text groups.
    if (state.destination != Destination::Text) return;
    // A bare toggle turns a format on and a zero parameter turns it off: \b turns bold on, \b0
    // turns it off.
    const bool on = parameter.value_or(1) != 0;
    if (word == "par" || word == "page" || word == "sect") {
      EndParagraph();
    } else if (word == "line") {
      CodePoint('\n');
    } else if (word == "tab") {
      CodePoint('\t');
    } else if (word == "uc") {
      state.fallback = static_cast<int>(std::clamp(parameter.value_or(1), 0L, long{kMaxFallback}));
    } else if (word == "pard") {
      // \pard resets only paragraph properties and keeps the character format; \plain does the
      // reverse.
      state.alignment = RichAlignment::Default;
      state.direction = RichDirection::Default;
    } else if (word == "plain") {
      state.format = RichRun{};
    } else if (word == "b") {
      state.format.bold = on;
    } else if (word == "i") {
      state.format.italic = on;
    } else if (word == "ul") {
      state.format.underline = on;
    } else if (word == "ulnone") {
      state.format.underline = false;
    } else if (word == "fs") {
      // With no parameter the size is 24 half points. Zero or less becomes 0, which keeps the
      // area's size; for example \fs28 gives 28 and \fs-5 gives 0.
      const long size = parameter.value_or(24);
      state.format.halfPoints =
          size > 0 ? static_cast<int>(std::min(size, long{kMaxHalfPoints})) : 0;
    } else if (word == "cf") {
      // Only colours read so far can be found. Index 0 of a table that starts "\colortbl ;", and
      // any index out of range, give nullopt.
      const long index = parameter.value_or(0);
      state.format.colour = index >= 0 && static_cast<size_t>(index) < colours_.size()
                                ? colours_[static_cast<size_t>(index)]
                                : std::nullopt;
    } else if (word == "ql") {
      state.alignment = RichAlignment::Left;
    } else if (word == "qr") {
      state.alignment = RichAlignment::Right;
    } else if (word == "qc") {
      state.alignment = RichAlignment::Centre;
    } else if (word == "rtlpar") {
      state.direction = RichDirection::RightToLeft;
    } else if (word == "ltrpar") {
      state.direction = RichDirection::LeftToRight;
    } else if (word == "emdash") {
      CodePoint(0x2014);
    } else if (word == "endash") {
      CodePoint(0x2013);
    } else if (word == "bullet") {
      CodePoint(0x2022);
    } else if (word == "lquote") {
      CodePoint(0x2018);
    } else if (word == "rquote") {
      CodePoint(0x2019);
    } else if (word == "ldblquote") {
      CodePoint(0x201C);
    } else if (word == "rdblquote") {
      CodePoint(0x201D);
    }
  }

  // Only a view is kept, so the bytes must stay alive while Read runs.
  std::string_view in_;
  size_t pos_ = 0;
  std::vector<GroupState> states_;
  // Braces opened past kMaxDepth that are not yet closed.
  size_t overflow_ = 0;
  int skipFallback_ = 0;
  // 0 when no high surrogate is pending.
  char32_t highSurrogate_ = 0;
  // Indexed by \cf. There is one table for the whole document, not one per group.
  std::vector<std::optional<RichColour>> colours_;
  RichColour pendingColour_;
  bool colourGiven_ = false;
  RichParagraph paragraph_;
  RichDocument document_;
};

// Writes each UTF-8 character in a form that ReadRtf decodes back to that character.
void WriteText(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = 0;
    size_t length = NextUtf8(text, pos, c);
    // An invalid byte becomes one replacement byte, and reading moves on by a single byte.
    if (length == 0) {
      out += kCp1256Replacement;
      ++pos;
      continue;
    }
    const std::string_view character = text.substr(pos, length);
    pos += length;
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      // The trailing space ends the control word, so a letter that follows is not read as part of
      // it.
      out += "\\tab ";
    } else if (c == '\n') {
      out += "\\line ";
    } else if (c < 0x20) {
      // Other control characters have no place in a text area.
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      const std::string byte = Utf8ToCp1256(character);
      if (byte.size() == 1 && byte[0] != kCp1256Replacement) {
        const auto b = static_cast<unsigned char>(byte[0]);
        out += "\\'";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
        continue;
      }
      const auto writeUnit = [&out](char32_t unit) {
        const long n = unit > 0x7FFF ? static_cast<long>(unit) - 65536 : static_cast<long>(unit);
        out += "\\u" + std::to_string(n) + kCp1256Replacement;
      };
      // Above 0xFFFF the character is written as two surrogate units. U+1F600 gives 0xD83D
      // (-10179) and 0xDE00 (-8704), which CodePoint joins again.
      if (c > 0xFFFF) {
        writeUnit(0xD800 + ((c - 0x10000) >> 10));
        writeUnit(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        writeUnit(c);
      }
    }
  }
}

}  // namespace

bool LooksLikeRtf(std::string_view bytes) {
  // Only space, tab, CR and LF are skipped. Empty or all-blank input is not RTF.
  const size_t start = bytes.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && bytes.substr(start).starts_with("{\\rtf");
}

RichDocument ReadRtf(std::string_view bytes) {
  return RtfReader(bytes).Read();
}

RichDocument ReadPlainText(std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  std::vector<std::string> lines;
  // The rest is read as UTF-8 only when a byte order mark is present and everything after it is
  // valid UTF-8. Otherwise the whole input, including any mark, is read as Windows-1256.
  if (bytes.starts_with(kUtf8Mark) && IsValidUtf8(bytes.substr(kUtf8Mark.size()))) {
    lines = SplitLines(bytes.substr(kUtf8Mark.size()));
  } else {
    lines = SplitLines(Cp1256ToUtf8(bytes));
  }
  RichDocument document;
  for (const std::string& line : lines) {
    RichParagraph paragraph;
    std::string text;
    for (char c : line) {
      // Bytes below 0x20 other than tab are dropped. Bytes of multi-byte UTF-8 characters are 0x80
      // or above, so they are kept. An empty line gives a paragraph with no runs.
      if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') text += c;
    }
    AppendToParagraph(paragraph, RichRun{}, text);
    document.paragraphs.push_back(std::move(paragraph));
  }
  return document;
}

RichDocument ReadRichOrPlainText(std::string_view bytes) {
  return LooksLikeRtf(bytes) ? ReadRtf(bytes) : ReadPlainText(bytes);
}

std::string WriteRtf(const RichDocument& document) {
  // Distinct colours in order of first use. They become table entries 1..n after an empty entry 0,
  // which is why \cf is written as index + 1.
  std::vector<RichColour> colours;
  for (const RichParagraph& paragraph : document.paragraphs) {
    for (const RichRun& run : paragraph.runs) {
      if (run.colour && std::find(colours.begin(), colours.end(), *run.colour) == colours.end()) {
        colours.push_back(*run.colour);
      }
    }
  }
  // \ansicpg1256 matches the \'hh bytes WriteText writes. The reader skips the font table.
  std::string out = "{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}}";
  out += "{\\colortbl ;";
  for (const RichColour& colour : colours) {
    out += "\\red" + std::to_string(colour.red) + "\\green" + std::to_string(colour.green) +
           "\\blue" + std::to_string(colour.blue) + ";";
  }
  out += "}\\uc1\r\n";
  for (const RichParagraph& paragraph : document.paragraphs) {
    // \pard resets alignment and direction for each paragraph, so Default is written as nothing.
    out += "\\pard";
    switch (paragraph.direction) {
      case RichDirection::RightToLeft:
        out += "\\rtlpar";
        break;
      case RichDirection::LeftToRight:
        out += "\\ltrpar";
        break;
      case RichDirection::Default:
        break;
    }
    switch (paragraph.alignment) {
      case RichAlignment::Left:
        out += "\\ql";
        break;
      case RichAlignment::Centre:
        out += "\\qc";
        break;
      case RichAlignment::Right:
        out += "\\qr";
        break;
      case RichAlignment::Default:
        break;
    }
    for (const RichRun& run : paragraph.runs) {
      // An empty run would read back as nothing, so it is left out.
      if (run.text.empty()) continue;
      // \plain resets every format, so a run does not inherit the previous run's; only the
      // properties that are set follow it.
      out += "\\plain";
      if (run.bold) out += "\\b";
      if (run.italic) out += "\\i";
      if (run.underline) out += "\\ul";
      if (run.halfPoints > 0) out += "\\fs" + std::to_string(run.halfPoints);
      if (run.colour) {
        const auto index = std::find(colours.begin(), colours.end(), *run.colour) - colours.begin();
        out += "\\cf" + std::to_string(index + 1);
      }
      // The space ends the last control word, so text that starts with a letter or digit is not
      // taken as part of it.
      out += ' ';
      WriteText(out, run.text);
    }
    // Every paragraph ends with \par, empty ones too, so they read back as empty paragraphs.
    out += "\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

// A '\n' from a line break inside a run looks the same here as a break between paragraphs. An
// empty document gives "".
std::string PlainTextOf(const RichDocument& document) {
  std::string text;
  for (size_t i = 0; i < document.paragraphs.size(); ++i) {
    if (i > 0) text += '\n';
    for (const RichRun& run : document.paragraphs[i].runs) text += run.text;
  }
  return text;
}

// An empty line gives a paragraph with no runs.
RichDocument DocumentOfLines(const std::vector<std::string>& lines) {
  RichDocument document;
  for (const std::string& line : lines) {
    RichParagraph paragraph;
    AppendToParagraph(paragraph, RichRun{}, line);
    document.paragraphs.push_back(std::move(paragraph));
  }
  return document;
}

}  // namespace zalvar
