// The reference books panel at the bottom of the main window: the Arabic and the
// English topic trees (only the interface language's is shown) and the rich-text
// area with its popup menu. What a topic shows and when the user notes are saved is
// the panel model's; this widget draws it and reports failures.
#pragma once

#include <QMenu>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/window_ui.h"
#include "files/books_panel.h"

namespace zalvar::app {

class BooksPanelView : public QWidget, private BooksTextArea {
  Q_OBJECT
 public:
  BooksPanelView(std::vector<std::filesystem::path> topicFolders, WindowUi& ui,
                 QWidget* parent = nullptr);

  BooksPanelModel& model() { return model_; }
  QTextEdit* textArea() const { return text_; }
  QTreeWidget* arabicTree() const { return arabic_; }
  QTreeWidget* englishTree() const { return english_; }
  QTreeWidget* shownTree() const { return arabic_->isVisibleTo(this) ? arabic_ : english_; }
  QMenu* popupMenu() const { return popup_; }
  // An item of the popup menu by its name ("N5" ... "N19").
  QAction* popupAction(const std::string& name) const { return actions_.at(name); }
  // The node of the shown tree whose topic code is `code` (the first such node).
  QTreeWidgetItem* NodeOf(int code) const;

  void ApplyLanguage(bool arabic);
  // A click on a node of the shown tree; a failed save of the user notes is shown and
  // the user notes stay.
  void OpenNode(QTreeWidgetItem* node);
  // The case notes, as the interface language shows them, replace the area's text.
  void ShowCaseNotes(const std::vector<std::string>& lines);
  void ShowStartText();
  // Closing the program: the user notes are saved; false (with a message) on failure.
  bool SaveAtClose();

  void SetBackground(const QColor& colour);
  QColor background() const;

 Q_SIGNALS:
  // The user chose another background colour for the text area.
  void backgroundChosen(const QColor& colour);

 private:
  // BooksTextArea
  RichDocument Text() const override;
  void Show(const RichDocument& document, RichAlignment alignment) override;
  void SetEditable(bool editable) override;

  void BuildTrees();
  void BuildPopup();
  void Report(const std::string& failure);
  void ChooseFont();
  void ChooseBackground();
  void CopySelection();
  void CopyAll();
  void Print();
  void Align(Qt::Alignment alignment);
  // Selects the node of both trees at the index of the current topic's node.
  void SelectNode(int index);

  WindowUi& ui_;
  QTreeWidget* arabic_ = nullptr;
  QTreeWidget* english_ = nullptr;
  QTextEdit* text_ = nullptr;
  QMenu* popup_ = nullptr;
  std::map<std::string, QAction*> actions_;
  std::vector<QTreeWidgetItem*> arabicNodes_, englishNodes_;
  bool arabicLanguage_ = true;
  int selected_ = -1;  // index of the node of the topic shown
  BooksPanelModel model_;
};

}  // namespace zalvar::app
