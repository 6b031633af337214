// The case notes shown under the panel.
#include "app/notes_area.h"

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

void NotesArea::ShowNotes(const std::vector<std::string>& lines) {
  QString text;
  for (const auto& line : lines) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += Q(line);
  }
  if (text != toPlainText()) setPlainText(text);
}

void NotesArea::SetBackground(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Base, colour);
  p.setColor(QPalette::Text, Qt::black);
  setPalette(p);
}

}  // namespace zalvar::app
