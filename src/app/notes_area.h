// The text area at the bottom of the main window. Until the reference books are
// on offer it shows the notes of the current case, replaced whenever the case
// changes.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

namespace zalvar::app {

class NotesArea : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit NotesArea(QWidget* parent = nullptr);
  // The lines as the interface language shows them, in its direction.
  void ShowNotes(const std::vector<std::string>& lines, bool arabic);
  void SetBackground(const QColor& colour);
};

}  // namespace zalvar::app
