// The case notes shown under the panel.
#include "app/notes_area.h"

#include "files/shown_text.h"

#include <QTextDocument>
#include <QTextOption>

#include "app/qt_text.h"

namespace zalvar::app {

NotesArea::NotesArea(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("BookMemo"));
  setReadOnly(true);
  setLayoutDirection(Qt::RightToLeft);
  // The notes read right to left whatever their first character.
  QTextOption option = document()->defaultTextOption();
  option.setTextDirection(Qt::RightToLeft);
  option.setAlignment(Qt::AlignRight);
  document()->setDefaultTextOption(option);
}

void NotesArea::ShowNotes(const std::vector<std::string>& lines, bool arabic) {
  QTextOption option = document()->defaultTextOption();
  const Qt::LayoutDirection direction = arabic ? Qt::RightToLeft : Qt::LeftToRight;
  // The direction changes only when the language has changed. clear() then empties the text, so
  // the comparison below always sets the notes again in the new direction.
  if (option.textDirection() != direction) {
    option.setTextDirection(direction);
    option.setAlignment(arabic ? Qt::AlignRight : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
    setLayoutDirection(direction);
    clear();
  }
  QString text;
  for (const auto& line : lines) {
    // Lines are joined with a newline between them and none after the last, so an empty list gives
    // an empty text.
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += Q(ShownText(line, arabic));
  }
  // Unchanged notes are not set again, so a redraw keeps the scroll position.
  if (text != toPlainText()) setPlainText(text);
}

void NotesArea::SetBackground(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Base, colour);
  // The text colour is set to black together with the background, rather than left to the style.
  p.setColor(QPalette::Text, Qt::black);
  setPalette(p);
}

}  // namespace zalvar::app
