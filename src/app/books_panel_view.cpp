/*
 * Builds the reference books panel: a fixed-width Arabic topic tree and a fixed-width English
 * topic tree beside a rich-text area with a right-click menu. Only the tree of the interface
 * language is visible, but both are built from kBookTopics in the same order and kept on the same
 * selection. A click on a node hands the topic's code to the panel model, which fills the area
 * through Text, Show and SetEditable. Any failure the model returns is shown to the user with a
 * prefix in the current language. The menu sets the font, background and alignment, copies and
 * prints.
 */
#include "app/books_panel_view.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <utility>

#include "app/qt_text.h"
#include "app/rich_text_qt.h"
#include "files/captions.h"

namespace zalvar::app {
namespace {

// One entry of the right-click menu. The name is the action's object name and its key in actions_;
// the caption is applied by ApplyLanguage.
struct PopupItem {
  const char* name;
  BiText caption;
};
// Right-aligned in Arabic, as the text area reads.
constexpr PopupItem kPopupItems[] = {
    {"N5", {"الخط", "Font"}},
    {"N6", {"لون الخلفية", "Background colour"}},
    {"N8", {"نسخ التحديد", "Copy selection"}},
    {"N9", {"نسخ الكل", "Copy all"}},
    {"N15", {"طباعة", "Print"}},
    {"N16", {"لليمين", "Align right"}},
    {"N17", {"توسيط", "Centre"}},
    {"N19", {"لليسار", "Align left"}},
};
// Tooltip for the text area; ApplyLanguage picks the language.
constexpr BiText kAreaHint = {"المفتاح الأيمن لعرض قائمة", "Right-click for a menu"};
// Tooltip for the whole panel.
constexpr BiText kPanelHint = {"المفتاح الأيمن للفأرة لتغيير حجم هذه النافذة",
                               "Drag the bar above the panel to change its height"};
// Prefix put before each failure text that Report shows.
constexpr BiText kSaveFailed = {"تعذر حفظ ملاحظات المستخدم: ",
                                "The user notes could not be saved: "};
// Width in pixels of both trees; the text area takes the rest of the panel.
constexpr int kTreeWidth = 190;

// Maps the model's alignment to Qt's. AlignAbsolute keeps left on the left and right on the right
// even though the area reads right to left. Any value other than Centre or Left falls to the
// right.
Qt::Alignment QtAlignment(RichAlignment alignment) {
  switch (alignment) {
    case RichAlignment::Centre:
      return Qt::AlignHCenter;
    case RichAlignment::Left:
      return Qt::AlignLeft | Qt::AlignAbsolute;
    default:
      return Qt::AlignRight | Qt::AlignAbsolute;
  }
}

}  // namespace

// model_ is given this widget as its text area. The body then builds the widgets, starts the area
// read-only and empty, and starts in Arabic.
BooksPanelView::BooksPanelView(std::vector<std::filesystem::path> topicFolders, WindowUi& ui,
                               QWidget* parent)
    : QWidget(parent), ui_(ui), model_(std::move(topicFolders), *this) {
  setObjectName(QStringLiteral("BooksPanel"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  // English docked left, Arabic docked right, in both interface languages.
  setLayoutDirection(Qt::LeftToRight);
  // English is added first. In a left-to-right layout it therefore sits on the left and Arabic on
  // the right.
  english_ = new QTreeWidget(this);
  english_->setObjectName(QStringLiteral("BookOLE1"));
  english_->setLayoutDirection(Qt::LeftToRight);
  text_ = new QTextEdit(this);
  text_->setObjectName(QStringLiteral("BookMemo"));
  text_->setLayoutDirection(Qt::RightToLeft);
  text_->setAcceptRichText(true);
  text_->setContextMenuPolicy(Qt::CustomContextMenu);
  arabic_ = new QTreeWidget(this);
  arabic_->setObjectName(QStringLiteral("BookOL1"));
  arabic_->setLayoutDirection(Qt::RightToLeft);
  layout->addWidget(english_);
  // Stretch 1 gives the text area all width the two fixed-width trees leave.
  layout->addWidget(text_, 1);
  layout->addWidget(arabic_);
  BuildTrees();
  BuildPopup();
  SetEditable(false);
  // Starts with an empty, right-aligned document that is not marked modified.
  Show(RichDocument{}, RichAlignment::Right);
  // The requested position is in viewport coordinates, so it is mapped from the viewport to place
  // the menu under the mouse.
  connect(text_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(text_->viewport()->mapToGlobal(at)); });
  ApplyLanguage(true);
}

// Builds both trees from the same kBookTopics list, so the node at index i of arabicNodes_ and
// englishNodes_ is topic i. Each node stores i in Qt::UserRole for OpenNode.
void BooksPanelView::BuildTrees() {
  for (QTreeWidget* tree : {arabic_, english_}) {
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setFixedWidth(kTreeWidth);
    tree->setExpandsOnDoubleClick(true);
    const bool arabicTree = tree == arabic_;
    std::vector<QTreeWidgetItem*> parents;
    auto& nodes = arabicTree ? arabicNodes_ : englishNodes_;
    for (size_t i = 0; i < kBookTopics.size(); ++i) {
      const BookTopicNode& topic = kBookTopics[i];
      // parents holds the chain of open ancestors; resizing to the topic's level keeps just its
      // ancestors. For levels 0,1,1,0: the first is top-level; the second becomes a child of the
      // first; the third drops the second and is again a child of the first; the fourth is
      // top-level.
      parents.resize(static_cast<size_t>(topic.level));
      auto* item =
          parents.empty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parents.back());
      item->setText(0, Q(arabicTree ? topic.arabic : topic.english));
      item->setData(0, Qt::UserRole, static_cast<int>(i));
      nodes.push_back(item);
      parents.push_back(item);
    }
    connect(tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { OpenNode(node); });
    connect(tree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* node) { OpenNode(node); });
    // Expanding a node opens no topic; it asks the model's EmptyArea and reports any failure.
    connect(tree, &QTreeWidget::itemExpanded, this, [this] {
      if (auto failure = model_.EmptyArea()) Report(*failure);
    });
  }
}

// Actions are created without text; ApplyLanguage gives them their captions. The menu order is the
// order of kPopupItems.
void BooksPanelView::BuildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("RhbPM"));
  for (const PopupItem& item : kPopupItems) {
    QAction* a = popup_->addAction(QString());
    a->setObjectName(QString::fromLatin1(item.name));
    actions_[item.name] = a;
  }
  connect(actions_["N5"], &QAction::triggered, this, &BooksPanelView::ChooseFont);
  connect(actions_["N6"], &QAction::triggered, this, &BooksPanelView::ChooseBackground);
  connect(actions_["N8"], &QAction::triggered, this, &BooksPanelView::CopySelection);
  connect(actions_["N9"], &QAction::triggered, this, &BooksPanelView::CopyAll);
  connect(actions_["N15"], &QAction::triggered, this, &BooksPanelView::Print);
  connect(actions_["N16"], &QAction::triggered, this,
          [this] { Align(Qt::AlignRight | Qt::AlignAbsolute); });
  connect(actions_["N17"], &QAction::triggered, this, [this] { Align(Qt::AlignHCenter); });
  connect(actions_["N19"], &QAction::triggered, this,
          [this] { Align(Qt::AlignLeft | Qt::AlignAbsolute); });
}

// Both node lists share kBookTopics' order, so the first topic with a matching code gives the
// index into the visible tree's list. Returns null when no topic has that code.
QTreeWidgetItem* BooksPanelView::NodeOf(int code) const {
  const auto& nodes = shownTree() == arabic_ ? arabicNodes_ : englishNodes_;
  for (size_t i = 0; i < kBookTopics.size(); ++i)
    if (kBookTopics[i].code == code) return nodes[i];
  return nullptr;
}

// Switches the visible tree, the menu's captions and direction, and the tooltips. It also tells
// the model how case notes should read: default direction in Arabic, left to right otherwise.
void BooksPanelView::ApplyLanguage(bool arabic) {
  arabicLanguage_ = arabic;
  arabic_->setVisible(arabic);
  english_->setVisible(!arabic);
  for (const PopupItem& item : kPopupItems)
    actions_[item.name]->setText(Q(item.caption.In(arabic)));
  popup_->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  text_->setToolTip(Q(kAreaHint.In(arabic)));
  setToolTip(Q(kPanelHint.In(arabic)));
  model_.SetCaseNotesDirection(arabic ? RichDirection::Default : RichDirection::LeftToRight);
}

// The blockers keep the programmatic selection from emitting tree signals. An index of -1 clears
// the selection in both trees.
void BooksPanelView::SelectNode(int index) {
  for (auto* nodes : {&arabicNodes_, &englishNodes_}) {
    QTreeWidget* tree = nodes == &arabicNodes_ ? arabic_ : english_;
    const QSignalBlocker block(tree);
    if (index >= 0) {
      tree->setCurrentItem((*nodes)[static_cast<size_t>(index)]);
    } else {
      tree->clearSelection();
    }
  }
}

// The index comes from the node's UserRole data and is range-checked before kBookTopics is read.
// The model is told whether the node has children.
void BooksPanelView::OpenNode(QTreeWidgetItem* node) {
  if (!node) return;
  const int index = node->data(0, Qt::UserRole).toInt();
  if (index < 0 || index >= static_cast<int>(kBookTopics.size())) return;
  const std::optional<std::string> failure =
      model_.OpenTopic(kBookTopics[static_cast<size_t>(index)].code, node->childCount() > 0);
  if (failure) {
    // The user notes stay in the area, and their node stays the selected one.
    SelectNode(selected_);
    Report(*failure);
    return;
  }
  selected_ = index;
  SelectNode(index);
  raise();
  text_->setFocus(Qt::OtherFocusReason);
  // A newly opened topic is raised, focused and scrolled back to its start.
  text_->moveCursor(QTextCursor::Start);
}

void BooksPanelView::ShowCaseNotes(const std::vector<std::string>& lines) {
  if (auto failure = model_.ShowCaseNotes(lines)) Report(*failure);
}

void BooksPanelView::ShowStartText() {
  model_.ShowStartText();
}

bool BooksPanelView::SaveAtClose() {
  const std::optional<std::string> failure = model_.SaveAtClose();
  if (failure) Report(*failure);
  return !failure;
}

// The message uses the language last set by ApplyLanguage.
void BooksPanelView::Report(const std::string& failure) {
  ui_.Inform(this, Q(std::string(kSaveFailed.In(arabicLanguage_)) + failure));
}

RichDocument BooksPanelView::Text() const {
  return RichDocumentOf(*text_->document());
}

// Fills the area's document and sets its default direction and alignment. It marks the document
// unmodified, so filling it is not counted as a user edit, and puts the cursor at the start.
void BooksPanelView::Show(const RichDocument& document, RichAlignment alignment) {
  QTextDocument* doc = text_->document();
  FillTextDocument(*doc, document);
  // Paragraphs without an alignment or direction of their own read right to left,
  // aligned as the topic wants.
  QTextOption option = doc->defaultTextOption();
  option.setTextDirection(Qt::RightToLeft);
  option.setAlignment(QtAlignment(alignment));
  doc->setDefaultTextOption(option);
  doc->setModified(false);
  text_->moveCursor(QTextCursor::Start);
}

void BooksPanelView::SetEditable(bool editable) {
  text_->setReadOnly(!editable);
  // Only the read-only case narrows interaction to selecting by mouse and keyboard.
  if (!editable)
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void BooksPanelView::SetBackground(const QColor& colour) {
  QPalette p = text_->palette();
  p.setColor(QPalette::Base, colour);
  // The text is forced to black so that it stays readable on any chosen base colour.
  p.setColor(QPalette::Text, Qt::black);
  text_->setPalette(p);
}

QColor BooksPanelView::background() const {
  return text_->palette().color(QPalette::Base);
}

void BooksPanelView::ChooseFont() {
  // The dialog opens on the font at the cursor. A cancelled dialog changes nothing.
  const std::optional<QFont> chosen = ui_.AskFont(this, text_->currentCharFormat().font());
  if (!chosen) return;
  QTextCharFormat format;
  format.setFont(*chosen);
  // Merging sets only the font of the selection or of the text at the cursor, and leaves its other
  // character formatting as it is.
  text_->mergeCurrentCharFormat(format);
}

void BooksPanelView::ChooseBackground() {
  const std::optional<QColor> chosen = ui_.AskColour(this, background());
  if (!chosen) return;
  SetBackground(*chosen);
  text_->setFocus(Qt::OtherFocusReason);
  // Emitted after the colour is applied, so a listener can keep the chosen colour.
  Q_EMIT backgroundChosen(*chosen);
}

void BooksPanelView::CopySelection() {
  text_->copy();
}

// The cursor is saved before selecting all and put back without a selection after the copy. The
// user's position stays, but any earlier selection is dropped.
void BooksPanelView::CopyAll() {
  QTextCursor cursor = text_->textCursor();
  text_->selectAll();
  text_->copy();
  cursor.clearSelection();
  text_->setTextCursor(cursor);
}

void BooksPanelView::Print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  // The dialog offers to print only the selection when one exists.
  const bool selection = text_->textCursor().hasSelection();
  dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
  if (dialog.exec() != QDialog::Accepted) return;
  // The job is named after the topic's node in the Arabic tree.
  const QString topic = selected_ >= 0 ? arabicNodes_[static_cast<size_t>(selected_)]->text(0)
                                       : QStringLiteral(" نقاط");
  // The wait cursor covers the printing, and restoreOverrideCursor removes it on both branches.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (selection && printer.printRange() == QPrinter::Selection) {
    printer.setDocName(QStringLiteral("التحديد من") + topic);
    // The selection is copied into a separate document that has the area's default text option and
    // font, so it prints with the area's direction and alignment.
    QTextDocument part;
    part.setDefaultTextOption(text_->document()->defaultTextOption());
    part.setDefaultFont(text_->document()->defaultFont());
    QTextCursor(&part).insertFragment(text_->textCursor().selection());
    part.print(&printer);
  } else {
    printer.setDocName(topic + QStringLiteral(" كاملاً"));
    text_->document()->print(&printer);
  }
  QApplication::restoreOverrideCursor();
}

void BooksPanelView::Align(Qt::Alignment alignment) {
  text_->setAlignment(alignment);
}

}  // namespace zalvar::app
