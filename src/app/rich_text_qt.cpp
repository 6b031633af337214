/*
 * Converts between the app's RichDocument model and a Qt text document in both directions.
 * FillTextDocument clears the target and writes each paragraph as a block with its alignment and
 * direction, and each run as text with its bold, italic, underline, size and colour.
 * RichDocumentOf walks the blocks and their fragments back into paragraphs and runs, merging
 * neighbouring fragments of equal format into one run. Newlines in run text become the Unicode
 * line separator on the way in and newlines again on the way out, so a run's line breaks stay
 * inside its paragraph.
 */
#include "app/rich_text_qt.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <cmath>

#include "app/qt_text.h"

namespace zalvar::app {
namespace {

// A line break inside a paragraph is the Unicode line separator in a Qt document.
constexpr char16_t kLineSeparator = 0x2028;

// A Default alignment or direction leaves the property unset; AlignmentOf and DirectionOf read an
// unset property back as Default, so it survives a round trip.
QTextBlockFormat BlockFormatOf(const RichParagraph& paragraph) {
  QTextBlockFormat format;
  switch (paragraph.alignment) {
    case RichAlignment::Left:
      // AlignAbsolute makes Left the physical left even in a right-to-left paragraph, which Qt
      // would otherwise mirror.
      format.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
      break;
    case RichAlignment::Centre:
      format.setAlignment(Qt::AlignHCenter);
      break;
    case RichAlignment::Right:
      format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
      break;
    case RichAlignment::Default:
      break;
  }
  switch (paragraph.direction) {
    case RichDirection::RightToLeft:
      format.setLayoutDirection(Qt::RightToLeft);
      break;
    case RichDirection::LeftToRight:
      format.setLayoutDirection(Qt::LeftToRight);
      break;
    case RichDirection::Default:
      break;
  }
  return format;
}

QTextCharFormat CharFormatOf(const RichRun& run) {
  QTextCharFormat format;
  format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(run.italic);
  format.setFontUnderline(run.underline);
  // Sizes are kept in half points: 21 gives 10.5 points; zero or less leaves the size unset.
  if (run.halfPoints > 0) format.setFontPointSize(run.halfPoints / 2.0);
  if (run.colour) {
    format.setForeground(QColor(run.colour->red, run.colour->green, run.colour->blue));
  }
  return format;
}

RichAlignment AlignmentOf(const QTextBlockFormat& format) {
  if (!format.hasProperty(QTextFormat::BlockAlignment)) return RichAlignment::Default;
  const Qt::Alignment alignment = format.alignment();
  // Only the bits are tested, so Right|AlignAbsolute written by BlockFormatOf reads back as Right.
  if (alignment & Qt::AlignHCenter) return RichAlignment::Centre;
  if (alignment & Qt::AlignLeft) return RichAlignment::Left;
  if (alignment & Qt::AlignRight) return RichAlignment::Right;
  return RichAlignment::Default;
}

RichDirection DirectionOf(const QTextBlockFormat& format) {
  if (!format.hasProperty(QTextFormat::LayoutDirection)) return RichDirection::Default;
  switch (format.layoutDirection()) {
    case Qt::RightToLeft:
      return RichDirection::RightToLeft;
    case Qt::LeftToRight:
      return RichDirection::LeftToRight;
    default:
      return RichDirection::Default;
  }
}

RichRun RunOf(const QTextCharFormat& format, const QString& text) {
  RichRun run;
  QString shown = text;
  shown.replace(QChar(kLineSeparator), QLatin1Char('\n'));
  run.text = S(shown);
  // Any weight above Medium counts as bold, so DemiBold reads back as bold while Normal and Medium
  // do not.
  run.bold = format.fontWeight() > QFont::Medium;
  run.italic = format.fontItalic();
  run.underline = format.fontUnderline();
  if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0) {
    // The inverse of CharFormatOf, rounded to the nearest: 10.5 points gives 21 half points.
    run.halfPoints = static_cast<int>(std::lround(format.fontPointSize() * 2));
  }
  // Only an explicit foreground brush yields a colour, so text in the default colour keeps none.
  if (format.hasProperty(QTextFormat::ForegroundBrush)) {
    const QColor colour = format.foreground().color();
    run.colour =
        RichColour{static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
                   static_cast<uint8_t>(colour.blue())};
  }
  return run;
}

}  // namespace

void FillTextDocument(QTextDocument& target, const RichDocument& document) {
  target.clear();
  QTextCursor cursor(&target);
  // One edit block makes the whole fill a single undo step.
  cursor.beginEditBlock();
  bool first = true;
  for (const RichParagraph& paragraph : document.paragraphs) {
    // The cleared document already holds one block; the first paragraph reuses it, or the result
    // would begin with an empty paragraph.
    if (first) {
      cursor.setBlockFormat(BlockFormatOf(paragraph));
      first = false;
    } else {
      cursor.insertBlock(BlockFormatOf(paragraph), QTextCharFormat());
    }
    for (const RichRun& run : paragraph.runs) {
      QString text = Q(run.text);
      text.replace(QLatin1Char('\n'), QChar(kLineSeparator));
      cursor.insertText(text, CharFormatOf(run));
    }
  }
  cursor.endEditBlock();
}

RichDocument RichDocumentOf(const QTextDocument& source) {
  RichDocument document;
  // An empty Qt document still has one block; it stands for no paragraph at all.
  if (source.isEmpty()) return document;
  // Every block becomes a paragraph, empty ones included.
  for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
    RichParagraph paragraph;
    paragraph.alignment = AlignmentOf(block.blockFormat());
    paragraph.direction = DirectionOf(block.blockFormat());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || fragment.text().isEmpty()) continue;
      RichRun run = RunOf(fragment.charFormat(), fragment.text());
      if (!paragraph.runs.empty()) {
        RichRun& last = paragraph.runs.back();
        // Copying the run with the last run's text makes the comparison test every field but the
        // text; bold "ab" then bold "cd" give one run "abcd".
        RichRun sameFormat = run;
        sameFormat.text = last.text;
        if (sameFormat == last) {
          last.text += run.text;
          continue;
        }
      }
      paragraph.runs.push_back(std::move(run));
    }
    document.paragraphs.push_back(std::move(paragraph));
  }
  return document;
}

}  // namespace zalvar::app
