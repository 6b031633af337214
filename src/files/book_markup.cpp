/*
 * Turns the marked-up book text into a rich document, line by line. MarkupReader gathers plain
 * lines into one pending paragraph, and every mark line, blank line or language switch first ends
 * that paragraph. Emit splits a paragraph's text at each "**" into runs, flipping bold at each
 * mark, and sets direction and alignment from the current language.
 */
#include "files/book_markup.h"

#include <string>
#include <utility>

#include "files/text_file.h"

namespace zalvar {
namespace {

constexpr int kTitleHalfPoints = 32;
constexpr int kHeadingHalfPoints = 26;
constexpr std::string_view kBullet = "\xE2\x80\xA2 ";  // U+2022 and a blank
constexpr std::string_view kBoldMark = "**";

class MarkupReader {
 public:
  RichDocument Read(std::string_view text) {
    for (const std::string& raw : SplitLines(text)) Line(raw);
    EndParagraph();
    return std::move(document_);
  }

 private:
  void Line(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.starts_with("%%")) return;
    if (line.empty()) {
      EndParagraph();
    } else if (line == "@ar" || line == "@en") {
      EndParagraph();
      arabic_ = line == "@ar";
    } else if (line.starts_with("## ")) {
      Single(line.substr(3), kHeadingHalfPoints, true);
    } else if (line.starts_with("# ")) {
      Single(line.substr(2), kTitleHalfPoints, true);
    } else if (line.starts_with("- ")) {
      Single(std::string(kBullet) + std::string(line.substr(2)), 0, false);
    } else if (line.starts_with("| ") || line == "|") {
      // A bare "|" gives a paragraph with no runs, which keeps an empty line.
      Single(line.size() > 2 ? line.substr(2) : std::string_view(), 0, false);
    } else {
      if (!pending_.empty()) pending_ += ' ';
      pending_ += line;
    }
  }

  // A paragraph of its own line: the open paragraph ends before it.
  void Single(std::string_view text, int halfPoints, bool bold) {
    EndParagraph();
    Emit(text, halfPoints, bold);
  }

  void EndParagraph() {
    if (pending_.empty()) return;
    std::string text = std::move(pending_);
    pending_.clear();
    Emit(text, 0, false);
  }

  void Emit(std::string_view text, int halfPoints, bool bold) {
    RichParagraph paragraph;
    paragraph.alignment = arabic_ ? RichAlignment::Right : RichAlignment::Left;
    paragraph.direction = arabic_ ? RichDirection::RightToLeft : RichDirection::LeftToRight;
    // Bold starts from the paragraph's own style: a heading "A **B** C" gives a bold "A ", a plain
    // "B" and a bold " C".
    bool on = bold;
    while (!text.empty()) {
      const size_t mark = text.find(kBoldMark);
      const std::string_view part = text.substr(0, mark);
      if (!part.empty()) {
        RichRun run;
        run.text = std::string(part);
        run.bold = on;
        run.halfPoints = halfPoints;
        paragraph.runs.push_back(std::move(run));
      }
      if (mark == std::string_view::npos) break;
      text.remove_prefix(mark + kBoldMark.size());
      on = !on;
    }
    document_.paragraphs.push_back(std::move(paragraph));
  }

  bool arabic_ = true;
  std::string pending_;
  RichDocument document_;
};

}  // namespace

// Each call uses a fresh reader, since Read moves its document out.
RichDocument ReadBookMarkup(std::string_view utf8) {
  return MarkupReader().Read(utf8);
}

}  // namespace zalvar
