// The kindred window's substitution page: the grid's reading columns and colours, and
// the input panels beside it.
#include "app/rhm_panels.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "app/qt_text.h"
#include "engine/catalogue.h"

namespace zalvar::app {

namespace {

// Substitution grid titles, in column order.
constexpr Pair kNzlTitles[nzl_col::kColumns] = {
    {"الرقم الأصلي", "No"},    {"القرابة", "Kind"},       {"ينزل مكان", "Inh. as"},
    {"العدد", "Count"},        {"تنزيل", "Tanzeel"},      {"الدرجة", "Degree"},
    {"الجهة", "Side"},         {"ملاحظات", "Notes"},      {"القرابة للمنزل", "To the heir"},
    {"ثم ينزل1", "Then as 1"}, {"ثم ينزل2", "Then as 2"}, {"يحجب", "Excludes"}};

// Each Pair holds an Arabic and an English text. ApplyLanguage picks one with In(arabic), so every
// caption from here down is set again whenever the case's language changes.
constexpr Pair kTreeBox = {"الفروع", "Descendants"};
constexpr Pair kSon = {"ابن", "son"};
constexpr Pair kDaughter = {"بنت", "dat"};
constexpr Pair kDelete = {"حذف", "Delete"};
constexpr Pair kSameLevel = {"بالمستوى نفسه:", "Same level:"};
constexpr Pair kLevelDown = {"بمستوى أدنى:", "One level down:"};
// The tool tips of the five tree buttons, in the same order as treeButtons_: son and daughter at
// the same level, son and daughter one level down, then delete. ApplyLanguage indexes them by
// button position.
constexpr Pair kHints[5] = {
    {"إضافة ابن بالمستوى نفسه", "Add a son at the same level"},
    {"إضافة بنت بالمستوى نفسه", "Add a daughter at the same level"},
    {"إضافة ابن بمستوى أدنى", "Add a son one level down"},
    {"إضافة بنت بمستوى أدنى", "Add a daughter one level down"},
    {"حذف الفرع المحدد مع فروعه", "Delete the selected node and its branch"}};
// The legend under the tree. It explains the black, red and blue that DrawTree gives the nodes
// through TreeColour.
constexpr Pair kColourKey = {
    "معنى ألوان الفروع: الأسود=ميت،    الأحمر=حي محجوب،   الأزرق=حي يرث،   اذا أدخلت أبناءً "
    "لأحد الفروع فسيعتبره ميتاً,   لذلك لا تدخل أبناء لأي شخص حي- حتماً سيكونون محجوبين",
    "Colors: black= Die,  Red= Live but Bloced,  Blue:live and inheritor;   Do not put child for "
    "lived person;   if you put child for a person, that mean this person is died"};

constexpr Pair kSiblingBox = {"الإخوة الميتون", "Dead siblings"};
constexpr Pair kDeadCount = {"عدد الميتين:", "Dead:"};
constexpr Pair kName = {"الاسم", "Name"};
constexpr Pair kCountTitle = {"العدد", "Count"};
constexpr Pair kChildSon = {"ابن", "son"};
constexpr Pair kChildDaughter = {"بنت", "dat"};
// The caption of the group grid's only row. DrawGroup writes it into column 0, in front of the
// editable counts.
constexpr Pair kModla = {"العدد", "Count"};
constexpr Pair kThroughTitle = {"يدلي بـ", "Through"};
constexpr Pair kGroupBox = {"المدلى بهم", "Intermediaries"};
constexpr Pair kQuestions = {"أسئلة", "Questions"};
constexpr Pair kMdlonBox = {"أظهر جدول المدلى بهم", "Show the intermediaries table"};
constexpr Pair kMdlonLine = {"الوارثون من الجدول الأيسر يدلون بالميتين من الجدول الأيمن .",
                             "The heirs of the table on the right inherit through the dead "
                             "persons of the table on the left."};
// Six titles, one for each cell DrawMdlon fills per line: MNo, NzlA, Waratha, CountD, the share
// written as HosaU/HosaD, and Count2.
constexpr Pair kMdlonTitles[6] = {{"م", "No"},
                                  {"ميتون يُدلى بهم", "Dead intermediary"},
                                  {"القرابة من المدلى به", "Relatives through him"},
                                  {"عدد الميتين", "Dead"},
                                  {"الحصة", "Share"},
                                  {"عدد الأحياء", "Living"}};
constexpr Pair kHelpButton = {"شرح عن تنزيل ذوي الأرحام في البرنامج",
                              "About the substitution table and its word codes"};
constexpr Pair kSideLegend = {"الجهة 1-بنوة 2-امومة 3- ابوة",
                              "Side 1-descent 2-mother's side 3-father's side"};
// The refusal CellCount throws, carrying both languages in one KindredInputError.
constexpr Pair kNotANumber = {"العدد يجب أن يكون رقماً صحيحاً", "The count must be a whole number"};

// Bounds in pixels for the input column's minimum width. FitColumn clamps its measured need into
// this range: a need of 500 becomes 440, and a need of 200 becomes 260.
constexpr int kNarrowest = 260, kWidest = 440;

// Cells built here can be selected but not edited. The itemChanged handlers below therefore only
// hear from the Editable cells beside them.
QTableWidgetItem* ReadOnly(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// The count is shown as text and read back through CellCount when the user edits the cell.
QTableWidgetItem* Editable(int value) {
  auto* item = new QTableWidgetItem(QString::number(value));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  return item;
}

// The common setup for the page's small grids. It hides the row header, makes rows the font height
// plus 8 pixels, sizes columns to their contents and stretches the last one. It allows a single
// selection and starts editing on a double click, on the edit key, or on any key typed.
QTableWidget* SmallGrid(QWidget* parent, const char* name, int columns) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setColumnCount(columns);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  // This is a floor for every small grid. The intermediaries grid raises it to 140, and the group
  // grid sets its own 64 to 80.
  grid->setMinimumHeight(90);
  return grid;
}

// A red, wrapping line. DrawSiblings and DrawGroup fill it with TableDataError and show it only
// while the case reports an error in that table.
QLabel* ErrorLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setStyleSheet(QStringLiteral("color: red"));
  l->setWordWrap(true);
  return l;
}

// A light colour of its own for each of n values.
QColor Tint(int value, int n) {
  // Zero or less means no value, so the cell stays white and looks unpainted.
  if (value <= 0) return QColor(Qt::white);
  // Integer arithmetic, with max guarding against n = 0. For value 3 and n 10: 3*360/10 = 108,
  // plus 291 gives 399, and 399 % 360 = 39. The added value*97 scatters neighbouring values over
  // the colour wheel.
  const int hue = (value * 360 / std::max(1, n) + value * 97) % 360;
  // Saturation cycles through 45, 65 and 85 with value % 3. The brightness is fixed at 250, which
  // keeps every tint light enough for black or red text.
  return QColor::fromHsv(hue, 45 + (value % 3) * 20, 250);
}

// The image of a tree node: its sex.
QIcon SexIcon(bool male) {
  // A transparent 12-by-12 image: a blue square for a male and a pink circle for a female.
  // Antialiasing smooths the circle's edge.
  QPixmap pixmap(12, 12);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(male ? QColor(0x4A, 0x7C, 0xC8) : QColor(0xD8, 0x5C, 0x9A));
  if (male)
    painter.drawRect(1, 1, 10, 10);
  else
    painter.drawEllipse(1, 1, 10, 10);
  return QIcon(pixmap);
}

// The text "Null" becomes an empty cell. Any other text is converted unchanged.
QString Shown(const std::string& text) {
  return text == "Null" ? QString() : Q(text);
}

// The whole number typed into a cell; the window shows the refusal in its language.
int CellCount(const QTableWidgetItem* item) {
  // Surrounding spaces are trimmed first. An empty cell or any non-number fails toInt and is
  // refused.
  bool ok = false;
  const int n = item->text().trimmed().toInt(&ok);
  // Every caller here evaluates CellCount inside the change it hands to Run. The throw therefore
  // happens within act_'s call and never reaches the Qt event loop.
  if (!ok) throw KindredInputError(kNotANumber.ar, kNotANumber.en);
  return n;
}
}  // namespace

// ---- The substitution grid's reading columns and colours.

void SetUpSubstitutionColumns(QTableWidget* grid, const KindredRelations& relations) {
  // Blocking the grid's signals keeps these writes from reaching its itemChanged handlers as if
  // they were user edits.
  QSignalBlocker block(grid);
  grid->setColumnCount(nzl_col::kColumns);
  for (int r = 0; r < grid->rowCount(); ++r) {
    // Each row's No cell must already exist and carry the substitution row id in UserRole. A row
    // whose id has no Nzl row keeps its old cells.
    const RhmNzlRow* row = relations.Nzl(grid->item(r, nzl_col::kNo)->data(Qt::UserRole).toInt());
    if (!row) continue;
    // Every reading column is read-only. Only the count column and the name column are edited
    // elsewhere.
    grid->setItem(r, nzl_col::kSortNo, ReadOnly(QString::number(row->SortNo)));
    grid->setItem(r, nzl_col::kDegree, ReadOnly(QString::number(row->DqrbaFather)));
    grid->setItem(r, nzl_col::kSide, ReadOnly(QString::number(row->Side2)));
    grid->setItem(r, nzl_col::kNote, ReadOnly(Shown(row->Note2)));
    grid->setItem(r, nzl_col::kQQrba, ReadOnly(Shown(row->QQrba)));
    grid->setItem(r, nzl_col::kNzlA2, ReadOnly(Shown(row->NzlA2)));
    grid->setItem(r, nzl_col::kQQrba2, ReadOnly(Shown(row->QQrba2)));
    grid->setItem(r, nzl_col::kHjb, ReadOnly(Shown(row->Hjb)));
  }
  // Fixed widths: sizing to the contents of 361 rows on every redraw costs far more than
  // the calculation.
  QHeaderView* header = grid->horizontalHeader();
  // The relation's name keeps a readable width; the reading columns scroll into view.
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(true);
  // Twelve widths, one per column in kNzlTitles order. The last column still stretches to fill the
  // rest of the grid.
  const int widths[nzl_col::kColumns] = {70, 170, 110, 50, 55, 55, 45, 110, 130, 90, 90, 120};
  for (int c = 0; c < nzl_col::kColumns; ++c) header->resizeSection(c, widths[c]);
}

void SubstitutionTitles(QTableWidget* grid, bool arabic) {
  QStringList titles;
  for (const Pair& t : kNzlTitles) titles << t.In(arabic);
  grid->setHorizontalHeaderLabels(titles);
}

// Does nothing when the id has no substitution row. Cells that do not exist are skipped.
void ColourSubstitutionRow(QTableWidget* grid, int r, const KindredCase& kase, int id) {
  const RhmNzlRow* row = kase.Relations().Nzl(id);
  if (!row) return;
  const auto paint = [&](int col, const QColor& c) {
    if (QTableWidgetItem* item = grid->item(r, col)) {
      // Colours are only set when they differ, so a redraw that changes nothing touches no item.
      if (item->background().color() != c) item->setBackground(c);
    }
  };
  // The heir substituted, the degree, the intermediary group and the class of the
  // relation each have their own colours, so rows that belong together stand together.
  const RhmRow* family = kase.Relations().Rhm(row->No2);
  paint(nzl_col::kNo, Tint(kase.GetGroup(row->No2), kAkMainRowCount));
  paint(nzl_col::kName, Tint(family ? family->group1 : 10, 10));
  // The Through and SortNo columns get the same tint, so a row's order and its intermediary read
  // as one colour.
  paint(nzl_col::kThrough, Tint(row->SortNo, 32));
  paint(nzl_col::kSortNo, Tint(row->SortNo, 32));
  // Degree and side are scaled before tinting to spread their few values around the wheel. Degree
  // 1 gives Tint(2, 8): 90 + 194 = hue 284, with saturation 85.
  paint(nzl_col::kDegree, Tint(row->DqrbaFather * 2, 8));
  paint(nzl_col::kSide, Tint(row->Side2 * 3, 9));
  // A relative the exclusion sets aside is written in red.
  const QColor ink = kase.Mahjob(id) ? QColor(Qt::red) : QColor(Qt::black);
  if (QTableWidgetItem* name = grid->item(r, nzl_col::kName)) {
    if (name->foreground().color() != ink) name->setForeground(ink);
  }
}

void ShowSubstitutionColumns(QTableWidget* grid, const KindredCase& kase) {
  // The Side column is shown only for the Hanbali school, the same condition under which Redraw
  // shows the side legend.
  grid->setColumnHidden(nzl_col::kSide, kase.School() != Hanbali);
}

// ---- The page.

TRhmPanels::TRhmPanels(KindredCase& kase, Act act, QTableWidget* grid, QWidget* parent)
    : QWidget(parent), kase_(kase), act_(std::move(act)), grid_(grid) {
  setObjectName(QStringLiteral("NzlPage"));
  // The page is a splitter without margins: the scrolling input column on one side, and the help
  // bar, grid and help text on the other.
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* split = new QSplitter(Qt::Horizontal, this);
  outer->addWidget(split);

  // The input column comes first: on the right in Arabic, on the left in English.
  auto* scroll = new QScrollArea(split);
  // The horizontal scroll bar is switched off. FitColumn widens the column instead, so panels are
  // not scrolled sideways.
  scroll->setObjectName(QStringLiteral("InputPanels"));
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area is kept as a plain widget and cast back in FitColumn.
  column_ = scroll;
  auto* inner = new QWidget(scroll);
  auto* col = new QVBoxLayout(inner);
  // All panels are built once here. Redraw decides on each drawing which ones are visible.
  treePanel_ = new QGroupBox(inner);
  treePanel_->setObjectName(QStringLiteral("TreePanel"));
  BuildTree(treePanel_);
  col->addWidget(treePanel_);
  siblingPanel_ = new QGroupBox(inner);
  siblingPanel_->setObjectName(QStringLiteral("SiblingPanel"));
  BuildSiblings(siblingPanel_);
  col->addWidget(siblingPanel_);
  groupPanel_ = new QGroupBox(inner);
  groupPanel_->setObjectName(QStringLiteral("GroupPanel"));
  BuildGroup(groupPanel_);
  col->addWidget(groupPanel_);

  questionPanel_ = new QGroupBox(inner);
  questionPanel_->setObjectName(QStringLiteral("QuestionPanel"));
  auto* qs = new QVBoxLayout(questionPanel_);
  // Each check box goes into questions_[i] and its label into questionCaptions_[i]. Redraw writes
  // the caption and the checked state from the case by the same index.
  for (int i = 0; i < kQuestionCount; ++i) {
    // A check box cannot wrap its caption; the caption is a wrapping label beside it.
    auto* line = new QWidget(questionPanel_);
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    auto* box = new QCheckBox(line);
    box->setObjectName(QStringLiteral("chk%1").arg(i));
    auto* caption = new QLabel(line);
    caption->setWordWrap(true);
    h->addWidget(box, 0, Qt::AlignTop);
    h->addWidget(caption, 1);
    qs->addWidget(line);
    questions_[static_cast<size_t>(i)] = box;
    questionCaptions_[static_cast<size_t>(i)] = caption;
    // Only a user's click is forwarded; Redraw's setChecked does not emit clicked. The index is
    // captured by value, and Run calls the inner change at once, so its reference captures stay
    // valid.
    connect(box, &QCheckBox::clicked, this,
            [this, i](bool checked) { Run([&] { kase_.SetQuestion(i, checked); }); });
  }
  col->addWidget(questionPanel_);

  mdlonBox_ = new QCheckBox(inner);
  mdlonBox_->setObjectName(QStringLiteral("ModlonChk"));
  col->addWidget(mdlonBox_);
  mdlonLine_ = new QLabel(inner);
  mdlonLine_->setWordWrap(true);
  col->addWidget(mdlonLine_);
  mdlonGrid_ = SmallGrid(inner, "MdlnGrid", 6);
  // The intermediaries grid only reports the case's Mdlon lines, so nothing in it can be edited.
  mdlonGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mdlonGrid_->setMinimumHeight(140);
  col->addWidget(mdlonGrid_);
  col->addStretch(1);
  // Toggling the box redraws only the intermediaries table, not the whole page.
  connect(mdlonBox_, &QCheckBox::toggled, this, [this] { DrawMdlon(); });
  scroll->setWidget(inner);
  scroll->setMinimumWidth(kNarrowest);

  auto* right = new QWidget(split);
  auto* rows = new QVBoxLayout(right);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  helpButton_ = new QPushButton(right);
  helpButton_->setObjectName(QStringLiteral("SpeedButton4"));
  // The help button stays pressed while the help text is open. Its toggled signal shows or hides
  // the text through DrawHelp.
  helpButton_->setCheckable(true);
  sideLegend_ = new QLabel(right);
  sideLegend_->setObjectName(QStringLiteral("SideLegend"));
  bar->addWidget(helpButton_);
  bar->addWidget(sideLegend_);
  bar->addStretch(1);
  rows->addLayout(bar);
  // The window's substitution grid moves into this page's layout. It takes three parts of the
  // height to the help text's two.
  grid_->setParent(right);
  rows->addWidget(grid_, 3);
  helpText_ = new QPlainTextEdit(right);
  helpText_->setObjectName(QStringLiteral("NzlHelp"));
  helpText_->setReadOnly(true);
  helpText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  helpText_->hide();
  rows->addWidget(helpText_, 2);
  connect(helpButton_, &QPushButton::toggled, this, [this] { DrawHelp(); });

  split->addWidget(scroll);
  split->addWidget(right);
  // Neither side can be collapsed away. Only the grid side grows when the page widens; the input
  // column keeps the width FitColumn sets. The sizes are the starting split.
  split->setChildrenCollapsible(false);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({380, 620});
}

void TRhmPanels::BuildTree(QWidget* box) {
  auto* v = new QVBoxLayout(box);
  tree_ = new QTreeWidget(box);
  tree_->setObjectName(QStringLiteral("TreeView1"));
  tree_->setHeaderHidden(true);
  tree_->setMinimumHeight(140);
  v->addWidget(tree_);
  auto* buttons = new QGridLayout;
  sameLevel_ = new QLabel(box);
  levelDown_ = new QLabel(box);
  buttons->addWidget(sameLevel_, 0, 0);
  buttons->addWidget(levelDown_, 1, 0);
  // The index i is cast to DescendantsTree::Button. The names, the treeButtons_ positions, kHints
  // and the captions in ApplyLanguage must all follow that enum's order.
  const char* names[5] = {"SonBtn", "DatBtn", "SonDownBtn", "DatDownBtn", "DelBranchBtn"};
  for (size_t i = 0; i < treeButtons_.size(); ++i) {
    auto* b = new QPushButton(box);
    b->setObjectName(QString::fromLatin1(names[i]));
    treeButtons_[i] = b;
    const auto button = static_cast<DescendantsTree::Button>(i);
    connect(b, &QPushButton::clicked, this, [this, button] { TreeClicked(button); });
  }
  // Layout: row 0 holds the same-level son and daughter, row 1 the level-down pair, and row 2 the
  // delete button across both columns. Labels sit in column 0.
  buttons->addWidget(treeButtons_[0], 0, 1);
  buttons->addWidget(treeButtons_[1], 0, 2);
  buttons->addWidget(treeButtons_[2], 1, 1);
  buttons->addWidget(treeButtons_[3], 1, 2);
  buttons->addWidget(treeButtons_[4], 2, 1, 1, 2);
  v->addLayout(buttons);
  colourKey_ = new QLabel(box);
  colourKey_->setObjectName(QStringLiteral("ColourKey"));
  colourKey_->setWordWrap(true);
  v->addWidget(colourKey_);

  // Ignored while drawing, and when there is no current item, as after the tree is cleared.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (drawing_ || !item) return;
    selectedNode_ = NodeOf(item);
    // Enabling follows the selected node.
    Redraw();
  });
  // The whole tree stays open.
  connect(tree_, &QTreeWidget::itemCollapsed, this,
          [this](QTreeWidgetItem* item) { tree_->expandItem(item); });
}

void TRhmPanels::BuildSiblings(QWidget* box) {
  auto* v = new QVBoxLayout(box);
  siblingPrompt_ = new QLabel(box);
  siblingPrompt_->setWordWrap(true);
  v->addWidget(siblingPrompt_);
  auto* row = new QHBoxLayout;
  siblingName_ = new QLabel(box);
  siblingName_->setObjectName(QStringLiteral("SiblingKind"));
  auto* deadLabel = new QLabel(box);
  deadLabel->setObjectName(QStringLiteral("DeadLabel"));
  deadSiblings_ = new QSpinBox(box);
  deadSiblings_->setObjectName(QStringLiteral("EBLEd"));
  // The dead count goes from 0 to kKindredCountMax. The spin box cannot produce a value outside
  // that range.
  deadSiblings_->setRange(0, kKindredCountMax);
  row->addWidget(siblingName_);
  row->addWidget(deadLabel);
  row->addWidget(deadSiblings_);
  row->addStretch(1);
  v->addLayout(row);
  siblingChildren_ = SmallGrid(box, "EBL2Grid", 2);
  grandchildren_ = SmallGrid(box, "EBL3Grid", 3);
  v->addWidget(siblingChildren_);
  v->addWidget(grandchildren_);
  siblingError_ = ErrorLabel(box, "EBL3Error");
  v->addWidget(siblingError_);

  // The count is sent for the sibling kind that PanelsForRow gives for the effective row, which is
  // the kind the panel currently shows.
  connect(deadSiblings_, &QSpinBox::valueChanged, this, [this](int n) {
    if (drawing_) return;
    const int kind = PanelsForRow(kase_, EffectiveRow()).siblingKind;
    Run([&] { kase_.SetDeadSiblings(kind, n); });
  });
  // Only the count column is edited; column 0 carries the child row's id. currentEbl2_ is set
  // before the change, so the next drawing keeps this child selected and shows its grandchildren.
  connect(siblingChildren_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (drawing_ || item->column() != 1) return;
    const int id = siblingChildren_->item(item->row(), 0)->data(Qt::UserRole).toInt();
    currentEbl2_ = id;
    Run([&] { kase_.SetSiblingChildren(id, CellCount(item)); });
  });
  // r is the new current row, or -1 when there is none. Selecting another child switches the
  // grandchildren grid to that child's rows.
  connect(siblingChildren_, &QTableWidget::currentCellChanged, this, [this](int r) {
    if (drawing_ || r < 0 || !siblingChildren_->item(r, 0)) return;
    SelectSiblingChild(siblingChildren_->item(r, 0)->data(Qt::UserRole).toInt());
  });
  // An edit in either count column sends both sons and daughters. A non-number in either cell
  // refuses the whole change.
  connect(grandchildren_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (drawing_ || item->column() < 1) return;
    const int r = item->row();
    const int id = grandchildren_->item(r, 0)->data(Qt::UserRole).toInt();
    Run([&] {
      kase_.SetGrandchildren(id, CellCount(grandchildren_->item(r, 1)),
                             CellCount(grandchildren_->item(r, 2)));
    });
  });
}

void TRhmPanels::BuildGroup(QWidget* box) {
  auto* v = new QVBoxLayout(box);
  // One row: column 0 is the caption, and columns 1 to kIntermediaryKinds hold the count of each
  // kind.
  groupGrid_ = SmallGrid(box, "akMainGrid", 1 + kIntermediaryKinds);
  groupGrid_->setRowCount(1);
  groupGrid_->setMinimumHeight(64);
  groupGrid_->setMaximumHeight(80);
  groupGrid_->horizontalHeader()->setStretchLastSection(false);
  v->addWidget(groupGrid_);
  groupChildren_ = SmallGrid(box, "akChildGrid", 3);
  v->addWidget(groupChildren_);
  groupError_ = ErrorLabel(box, "akError");
  v->addWidget(groupError_);

  connect(groupGrid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (drawing_ || item->column() < 1) return;
    // The group is the one DrawGroup last drew, and the column number is the kind, 1-based. The
    // edit therefore reaches the group and kind the user sees.
    const int g = shownGroup_;
    const int k = item->column();
    Run([&] { kase_.SetIntermediaries(g, k, CellCount(item)); });
  });
  connect(groupChildren_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (drawing_ || item->column() < 1) return;
    const int r = item->row();
    const int id = groupChildren_->item(r, 0)->data(Qt::UserRole).toInt();
    // Both the sons and daughters cells are sent together, so a bad entry in either refuses the
    // whole change.
    Run([&] {
      kase_.SetIntermediaryChildren(id, CellCount(groupChildren_->item(r, 1)),
                                    CellCount(groupChildren_->item(r, 2)));
    });
    // This runs after the change, on the case as changed. When RowAfterChildEntry names a
    // different substitution row, the grid moves to that row's count cell; when it names the same
    // row, nothing moves.
    const int next = RowAfterChildEntry(kase_, EffectiveRow());
    if (next == EffectiveRow()) return;
    for (int row = 0; row < grid_->rowCount(); ++row)
      if (grid_->item(row, nzl_col::kNo)->data(Qt::UserRole).toInt() == next) {
        grid_->setCurrentCell(row, nzl_col::kCount);
        break;
      }
  });
}

// Changes are dropped while drawing. Widget updates made during Redraw therefore never reach act_
// and start a second drawing inside the first.
void TRhmPanels::Run(const std::function<void()>& change) {
  if (drawing_) return;
  act_(change);
}

// Returns the current id while it is still a substitution row. Otherwise it falls back to the
// first grid row, or 0 when the grid has no rows.
int TRhmPanels::EffectiveRow() const {
  if (kase_.Relations().Nzl(currentId_)) return currentId_;
  const std::vector<int> rows = kase_.SubstitutionGridRows();
  return rows.empty() ? 0 : rows.front();
}

void TRhmPanels::SetCurrentRow(int id) {
  // The same id again does not redraw, so repeated cell moves inside one row cost nothing.
  if (id == currentId_) return;
  currentId_ = id;
  Redraw();
}

void TRhmPanels::SelectNode(int nodeId) {
  selectedNode_ = nodeId;
  Redraw();
}

void TRhmPanels::SelectSiblingChild(int ebl2Id) {
  if (ebl2Id == currentEbl2_) return;
  currentEbl2_ = ebl2Id;
  Redraw();
}

// A linear walk over every item in the tree. Returns null when the node is not shown.
QTreeWidgetItem* TRhmPanels::TreeItem(int nodeId) const {
  for (QTreeWidgetItemIterator it(tree_); *it; ++it)
    if (NodeOf(*it) == nodeId) return *it;
  return nullptr;
}

int TRhmPanels::NodeOf(const QTreeWidgetItem* item) {
  // The node id sits in column 0's UserRole. A null item gives 0, which is also the parent value
  // of a root and the selection DrawTree uses for an empty tree.
  return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void TRhmPanels::TreeClicked(DescendantsTree::Button b) {
  const DescendantsTree& t = kase_.Tree();
  const int node = selectedNode_;
  // Does nothing when the selected node is not in the tree, for example when nothing is selected.
  if (!t.Has(node)) return;
  if (b == DescendantsTree::Button::Delete) {
    // The selection moves to the parent, or for a root to the root before it.
    int next = t.At(node).parent;
    if (next == 0) {
      const auto& roots = t.Roots();
      const auto it = std::find(roots.begin(), roots.end(), node);
      if (it != roots.begin() && it != roots.end()) next = *(it - 1);
    }
    // The selection is assigned after the case's call inside the change. A refused deletion or
    // addition therefore leaves the selection as it was.
    Run([&] {
      kase_.TreeDelete(node);
      selectedNode_ = next;
    });
    return;
  }
  // TreeAdd returns the new node's id, so the node just added becomes the selection.
  Run([&] { selectedNode_ = kase_.TreeAdd(b, node); });
}

// ---- Drawing.

void TRhmPanels::Redraw() {
  // The flag stays set for the whole drawing, so the panels' signal handlers and Run ignore
  // everything the drawing itself writes into the widgets.
  if (drawing_) return;
  drawing_ = true;
  // PanelsForRow decides from the effective row which panels appear. A panel is only drawn when it
  // is shown.
  const SubstitutionPanels p = PanelsForRow(kase_, EffectiveRow());
  treePanel_->setVisible(p.tree);
  if (p.tree) DrawTree();
  siblingPanel_->setVisible(p.siblings);
  if (p.siblings) DrawSiblings(p);
  groupPanel_->setVisible(p.GroupShown());
  if (p.GroupShown()) DrawGroup(p);

  bool anyQuestion = false;
  const bool arabic = kase_.Language();
  // Captions are written on every redraw in the case's language. A question the case does not show
  // hides its whole line. The panel is hidden when no question is shown.
  for (int i = 0; i < kQuestionCount; ++i) {
    QCheckBox* box = questions_[static_cast<size_t>(i)];
    QSignalBlocker block(box);
    const QString caption = Q(QuestionCaption(i, arabic));
    questionCaptions_[static_cast<size_t>(i)]->setText(caption);
    box->setAccessibleName(caption);
    box->setChecked(kase_.Question(i));
    box->parentWidget()->setVisible(kase_.QuestionShown(i));
    anyQuestion = anyQuestion || kase_.QuestionShown(i);
  }
  questionPanel_->setVisible(anyQuestion);
  sideLegend_->setVisible(kase_.School() == Hanbali);
  DrawMdlon();
  DrawHelp();
  FitColumn();
  drawing_ = false;
}

void TRhmPanels::DrawTree() {
  const DescendantsTree& t = kase_.Tree();
  // A selection that left the tree falls back to the first root, or to 0 for an empty tree.
  if (!t.Has(selectedNode_)) selectedNode_ = t.Roots().empty() ? 0 : t.Roots().front();
  QSignalBlocker block(tree_);
  // The tree is rebuilt from nothing on every drawing, with its signals blocked.
  tree_->clear();
  static const QIcon maleIcon = SexIcon(true), femaleIcon = SexIcon(false);
  std::map<int, QTreeWidgetItem*> items;
  QTreeWidgetItem* selected = nullptr;
  // DepthFirst must give every parent before its children. If a parent came later, items[] would
  // give a null parent and the node would land at the top level.
  for (int id : t.DepthFirst()) {
    const DescendantsTree::Node& node = t.At(id);
    QTreeWidgetItem* parent = node.parent ? items[node.parent] : nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, Q(node.text));
    item->setData(0, Qt::UserRole, id);
    item->setIcon(0, node.male ? maleIcon : femaleIcon);
    QFont font = tree_->font();
    QColor ink(Qt::black);
    // Black keeps the tree's plain font. Silver, red and blue are also set in bold.
    switch (kase_.TreeColour(id)) {
      case DescendantsTree::Colour::Black:
        break;
      case DescendantsTree::Colour::Silver:
        ink = QColor(0xA0, 0xA0, 0xA0);
        font.setBold(true);
        break;
      case DescendantsTree::Colour::Red:
        ink = QColor(Qt::red);
        font.setBold(true);
        break;
      case DescendantsTree::Colour::Blue:
        ink = QColor(Qt::blue);
        font.setBold(true);
        break;
    }
    item->setForeground(0, ink);
    item->setFont(0, font);
    items[id] = item;
    if (id == selectedNode_) selected = item;
  }
  tree_->expandAll();
  // The current item is set while signals are still blocked, so currentItemChanged does not redraw
  // again.
  if (selected) tree_->setCurrentItem(selected);

  // When no node is selected, all five buttons follow a default-constructed Buttons value.
  const DescendantsTree::Buttons on =
      t.Has(selectedNode_) ? t.ButtonsFor(selectedNode_) : DescendantsTree::Buttons{};
  treeButtons_[0]->setEnabled(on.sonSameLevel);
  treeButtons_[1]->setEnabled(on.daughterSameLevel);
  treeButtons_[2]->setEnabled(on.sonBelow);
  treeButtons_[3]->setEnabled(on.daughterBelow);
  treeButtons_[4]->setEnabled(on.remove);
}

void TRhmPanels::DrawSiblings(const SubstitutionPanels& p) {
  const bool arabic = kase_.Language();
  const KindredInputTables& tables = kase_.Tables();
  siblingPrompt_->setText(Q(p.siblingPrompt));
  siblingName_->setText(Q(p.siblingName));
  {
    QSignalBlocker block(deadSiblings_);
    // siblingKind is 1-based: kind 1 reads EBL1[0].
    deadSiblings_->setValue(tables.EBL1[static_cast<size_t>(p.siblingKind - 1)].C);
  }
  std::vector<const Ebl2Row*> children;
  // The children listed are the EBL2 rows of this sibling kind whose Kind equals the panel's sex.
  for (const Ebl2Row& r : tables.EBL2)
    if (r.idL1 == p.siblingKind && r.Kind == p.siblingSex) children.push_back(&r);
  const bool anyDead = tables.EBL1[static_cast<size_t>(p.siblingKind - 1)].C > 0;
  siblingChildren_->setVisible(anyDead);
  // The selected child is kept while it is still listed. Otherwise the first listed child is
  // chosen, or 0 when there is none.
  if (std::none_of(children.begin(), children.end(),
                   [&](const Ebl2Row* r) { return r->id == currentEbl2_; }))
    currentEbl2_ = children.empty() ? 0 : children.front()->id;
  {
    QSignalBlocker block(siblingChildren_);
    siblingChildren_->setRowCount(static_cast<int>(children.size()));
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
      auto* name = ReadOnly(Q(children[static_cast<size_t>(i)]->NName));
      name->setData(Qt::UserRole, children[static_cast<size_t>(i)]->id);
      siblingChildren_->setItem(i, 0, name);
      siblingChildren_->setItem(i, 1, Editable(children[static_cast<size_t>(i)]->C));
      if (children[static_cast<size_t>(i)]->id == currentEbl2_)
        siblingChildren_->setCurrentCell(i, 1);
    }
  }
  std::vector<const Ebl3Row*> grand;
  // Only the selected child's grandchildren are listed, in id order. The grid is hidden when there
  // are no dead siblings or no grandchildren.
  for (const Ebl3Row& r : tables.EBL3)
    if (r.idL2 == currentEbl2_) grand.push_back(&r);
  std::sort(grand.begin(), grand.end(), [](auto* a, auto* b) { return a->id < b->id; });
  grandchildren_->setVisible(anyDead && !grand.empty());
  {
    QSignalBlocker block(grandchildren_);
    grandchildren_->setRowCount(static_cast<int>(grand.size()));
    for (int i = 0; i < static_cast<int>(grand.size()); ++i) {
      const Ebl3Row& r = *grand[static_cast<size_t>(i)];
      auto* name = ReadOnly(Q(r.NName));
      name->setData(Qt::UserRole, r.id);
      grandchildren_->setItem(i, 0, name);
      grandchildren_->setItem(i, 1, Editable(r.E));
      grandchildren_->setItem(i, 2, Editable(r.B));
    }
  }
  siblingError_->setText(Q(TableDataError(arabic)));
  // The message is always refreshed, but it is shown only while ChkErrorEB3 reports an error.
  siblingError_->setVisible(kase_.ChkErrorEB3());
}

void TRhmPanels::DrawGroup(const SubstitutionPanels& p) {
  const bool arabic = kase_.Language();
  const int g = p.group;
  // The group drawn is recorded for the group grid's edit handler.
  shownGroup_ = g;
  // Groups are 1-based: group 1 reads akMain[0].
  const AkMainRow& row = kase_.Tables().akMain[static_cast<size_t>(g - 1)];
  {
    QSignalBlocker block(groupGrid_);
    QStringList titles{Q(GroupTitle(g, arabic))};
    for (int k = 1; k <= kIntermediaryKinds; ++k) titles << Q(kase_.IntermediaryName(g, k));
    groupGrid_->setHorizontalHeaderLabels(titles);
    groupGrid_->setItem(0, 0, ReadOnly(kModla.In(arabic)));
    for (int k = 1; k <= kIntermediaryKinds; ++k) {
      groupGrid_->setItem(0, k, Editable(row.c[static_cast<size_t>(k - 1)]));
      // A kind that IntermediaryKindShown rejects for this group has its column hidden. The value
      // is still written, so the indexes stay aligned.
      groupGrid_->setColumnHidden(k, !IntermediaryKindShown(kase_, g, k));
    }
  }
  std::vector<const AkChildRow*> children;
  for (const AkChildRow& r : kase_.Tables().akChild)
    if (r.gId == g) children.push_back(&r);
  // The children are ordered by KId, then PSno. Each name shows FName followed by PSno, for
  // example "FName 2".
  std::sort(children.begin(), children.end(), [](auto* a, auto* b) {
    return std::pair(a->KId, a->PSno) < std::pair(b->KId, b->PSno);
  });
  {
    QSignalBlocker block(groupChildren_);
    groupChildren_->setRowCount(static_cast<int>(children.size()));
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
      const AkChildRow& r = *children[static_cast<size_t>(i)];
      auto* name = ReadOnly(Q(r.FName + " " + std::to_string(r.PSno)));
      name->setData(Qt::UserRole, r.id);
      groupChildren_->setItem(i, 0, name);
      groupChildren_->setItem(i, 1, Editable(r.S));
      groupChildren_->setItem(i, 2, Editable(r.D));
    }
    // A daughters-only group has no sons to enter.
    groupChildren_->setColumnHidden(1, IsDaughtersOnlyGroup(g));
  }
  groupChildren_->setVisible(!children.empty());
  groupError_->setText(Q(TableDataError(arabic)));
  // The error line is shown only while FindAmaError1 reports an error.
  groupError_->setVisible(kase_.FindAmaError1());
}

void TRhmPanels::DrawMdlon() {
  // When the box is unchecked, the table and its line are hidden and are not filled.
  const bool shown = mdlonBox_->isChecked();
  mdlonLine_->setVisible(shown);
  mdlonGrid_->setVisible(shown);
  if (!shown) return;
  const std::vector<MdlonLine>& lines = kase_.Mdlon();
  QSignalBlocker block(mdlonGrid_);
  mdlonGrid_->setRowCount(static_cast<int>(lines.size()));
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const MdlonLine& l = lines[static_cast<size_t>(i)];
    const QString cells[6] = {QString::number(l.MNo),
                              Q(l.NzlA),
                              Q(l.Waratha),
                              QString::number(l.CountD),
                              QStringLiteral("%1/%2").arg(l.HosaU).arg(l.HosaD),
                              QString::number(l.Count2)};
    for (int c = 0; c < 6; ++c) mdlonGrid_->setItem(i, c, ReadOnly(cells[c]));
  }
}

void TRhmPanels::DrawHelp() {
  const bool shown = helpButton_->isChecked();
  helpText_->setVisible(shown);
  if (!shown) return;
  QStringList lines;
  for (const std::string& l : SubstitutionHelp(kase_.Language())) lines << Q(l);
  const QString text = lines.join(QLatin1Char('\n'));
  // The text is replaced only when it changed. setPlainText would otherwise reset the reader's
  // scroll position on every redraw.
  if (helpText_->toPlainText() != text) helpText_->setPlainText(text);
}

void TRhmPanels::ApplyLanguage() {
  const bool arabic = kase_.Language();
  SubstitutionTitles(grid_, arabic);
  // The panels are stored as plain widgets but were built as group boxes, so these casts hold.
  static_cast<QGroupBox*>(treePanel_)->setTitle(kTreeBox.In(arabic));
  // Son and daughter captions appear twice. The same-level and level-down labels beside them tell
  // the two rows apart.
  const Pair captions[5] = {kSon, kDaughter, kSon, kDaughter, kDelete};
  for (size_t i = 0; i < treeButtons_.size(); ++i) {
    treeButtons_[i]->setText(captions[i].In(arabic));
    treeButtons_[i]->setToolTip(kHints[i].In(arabic));
  }
  sameLevel_->setText(kSameLevel.In(arabic));
  levelDown_->setText(kLevelDown.In(arabic));
  colourKey_->setText(kColourKey.In(arabic));
  static_cast<QGroupBox*>(siblingPanel_)->setTitle(kSiblingBox.In(arabic));
  // The dead label is not kept as a member, so it is found by the object name BuildSiblings gave
  // it.
  siblingPanel_->findChild<QLabel*>(QStringLiteral("DeadLabel"))->setText(kDeadCount.In(arabic));
  siblingChildren_->setHorizontalHeaderLabels({kName.In(arabic), kCountTitle.In(arabic)});
  grandchildren_->setHorizontalHeaderLabels(
      {kName.In(arabic), kChildSon.In(arabic), kChildDaughter.In(arabic)});
  static_cast<QGroupBox*>(groupPanel_)->setTitle(kGroupBox.In(arabic));
  groupChildren_->setHorizontalHeaderLabels(
      {kThroughTitle.In(arabic), kChildSon.In(arabic), kChildDaughter.In(arabic)});
  questionPanel_->setTitle(kQuestions.In(arabic));
  mdlonBox_->setText(kMdlonBox.In(arabic));
  mdlonLine_->setText(kMdlonLine.In(arabic));
  QStringList titles;
  for (const Pair& t : kMdlonTitles) titles << t.In(arabic);
  mdlonGrid_->setHorizontalHeaderLabels(titles);
  helpButton_->setText(kHelpButton.In(arabic));
  sideLegend_->setText(kSideLegend.In(arabic));
  // Caption widths change with the language, so the column is measured again.
  FitColumn();
}

// The input column is wide enough for every panel in the language's captions: nothing is
// cut off at the side.
void TRhmPanels::FitColumn() {
  auto* scroll = static_cast<QScrollArea*>(column_);
  // The need is the panels' smallest comfortable width, plus the vertical scroll bar, plus the
  // frame on both sides. For example, 300 + 15 + 2 gives 317, which is inside the bounds.
  const int need = scroll->widget()->minimumSizeHint().width() +
                   scroll->verticalScrollBar()->sizeHint().width() + 2 * scroll->frameWidth();
  scroll->setMinimumWidth(std::clamp(need, kNarrowest, kWidest));
}

}  // namespace zalvar::app
