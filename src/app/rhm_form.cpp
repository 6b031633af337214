// The kindred window: its parts, the drawing of the kindred case and the forwarding
// of the user's changes to it.
#include "app/rhm_form.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "app/qt_text.h"
#include "app/report_preview.h"
#include "app/tool_icons.h"
#include "engine/catalogue.h"
#include "reports/kindred_report.h"
#include "reports/report_export.h"

namespace zalvar::app {

namespace {
// Interface captions for both languages; `In` picks one by the current language.
constexpr Pair kTitle = {"توريث ذوي الأرحام", "Relatives-Maternal"};
constexpr Pair kProximityMethod = {"قرابة", "Qaraba"};
constexpr Pair kSubstitutionMethod = {"تنزيل", "Tanzeel"};
constexpr Pair kMale = {"الميت ذكر", "Male "};
constexpr Pair kWives = {"الزوجات", "Wives"};
constexpr Pair kHusband = {"زوج", "Husband"};
constexpr Pair kAllZero = {"حذف الكل", "All=0 "};
constexpr Pair kHideZeros = {"اخفاء الأصفار", "Hide 0 "};
constexpr Pair kCalc = {"احسب", "Calc"};
constexpr Pair kSave = {"حفظ التركة", "Save"};
constexpr Pair kOpen = {"تحميل تركة", "Open"};
constexpr Pair kClose = {"رجوع", "Close "};
constexpr Pair kNew = {"ملف جديد", "New File"};
constexpr Pair kPrint = {"طباعة التركة", "Print"};
constexpr Pair kPreview = {"عرض التركة", "Preview"};
constexpr Pair kPdf = {"pdf", "pdf"};
constexpr Pair kCopy = {"نسخ لإكسل", "Copy to Excel"};
constexpr Pair kCopyCaption = {"نسخ", "Copy"};
constexpr Pair kLanguage = {"عربي", "Arabic"};
constexpr Pair kSearch = {"بحث برقم أو اسم", "Search: number or name"};
constexpr Pair kNumber = {"الرقم", "No."};
constexpr Pair kRelation = {"القرابة", "Relation"};
constexpr Pair kThrough = {"المنزلة", "Place of"};
constexpr Pair kCount = {"العدد", "Count"};
// Thrown inside Act when a typed count is not an integer, so it reaches the error line like any
// engine error.
constexpr Pair kNotANumber = {"العدد يجب أن يكون رقماً صحيحاً", "The count must be a whole number"};

// Column indices shared by both input grids. The No column's UserRole holds the row's key, which
// is No1 in the proximity grid and the relation id in the substitution grid.
constexpr int kNoCol = 0, kNameCol = 1, kThroughCol = 2, kCountCol = 3;

// An empty four-column grid; FillGrids adds the rows.
QTableWidget* MakeInputGrid(QWidget* parent, const char* name) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setColumnCount(4);
  grid->verticalHeader()->hide();
  // Rows as high as a line of text: the window shows as many relations as it can.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
  // The relation's name takes the room; the count needs only a few digits.
  grid->horizontalHeader()->setSectionResizeMode(kNameCol, QHeaderView::Stretch);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the grid for the next control; the arrows move within it.
  grid->setTabKeyNavigation(false);
  // Typing starts an edit only on cells that allow it. Every cell except the count cells is built
  // read-only.
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  return grid;
}

// A cell the user cannot edit: its flags leave out ItemIsEditable.
QTableWidgetItem* ReadOnly(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// Writes only text that differs. A cell without an item is left alone.
void SetText(QTableWidget* grid, int row, int col, const QString& text) {
  if (QTableWidgetItem* item = grid->item(row, col)) {
    if (item->text() != text) item->setText(text);
  }
}

// A positive count gets a pale green; zero or a negative count gets yellow.
QColor CountColour(int count) {
  return count > 0 ? QColor(0xC0, 0xDC, 0xC0) : QColor(Qt::yellow);
}
}  // namespace

// FillGrids runs before SetUpSubstitutionColumns and Redraw, because the draw functions read each
// row's key from the grid items it creates.
TRhmForm::TRhmForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("RhmForm"));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* bar = new QWidget(central);
  BuildToolBar(bar);
  layout->addWidget(bar);

  result_ = new QTableWidget(central);
  result_->setObjectName(QStringLiteral("RhmRes"));
  result_->horizontalHeader()->hide();
  result_->verticalHeader()->hide();
  // Compact rows leave the room below to the input grids and panels.
  result_->verticalHeader()->setDefaultSectionSize(result_->fontMetrics().height() + 8);
  // The result grid has a fixed number of rows; DrawResult sets its columns.
  result_->setRowCount(kRhmResRows);
  result_->setTabKeyNavigation(false);
  result_->setMinimumHeight(kRhmResRows * 24);
  layout->addWidget(result_, 2);

  class_ = new QLabel(central);
  class_->setObjectName(QStringLiteral("mgCount"));
  class_->setWordWrap(true);
  layout->addWidget(class_);
  error_ = new QLabel(central);
  error_->setObjectName(QStringLiteral("ErrorLine"));
  error_->setStyleSheet(QStringLiteral("color: red"));
  error_->setWordWrap(true);
  layout->addWidget(error_);

  grids_ = new QStackedWidget(central);
  proximity_ = MakeInputGrid(grids_, "QrbGrid");
  substitution_ = MakeInputGrid(grids_, "NzlGrid");
  grids_->addWidget(proximity_);
  // Panel edits go through Act, so they get the same error handling and redraw. substitution_ is
  // handed to the panels instead of being added to the stack, which switches between proximity_
  // and panels_.
  panels_ = new TRhmPanels(
      case_, [this](const std::function<void()>& change) { Act(change); }, substitution_, grids_);
  grids_->addWidget(panels_);
  layout->addWidget(grids_, 3);
  setCentralWidget(central);

  // itemChanged fires for every column; CountEdited keeps only the count column.
  connect(proximity_, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* item) { CountEdited(item, true); });
  connect(substitution_, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* item) { CountEdited(item, false); });
  connect(result_, &QTableWidget::itemChanged, this, &TRhmForm::NameEdited);
  // The current row of the substitution grid decides which input panel is shown.
  connect(substitution_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (row >= 0)
      panels_->SetCurrentRow(substitution_->item(row, kNoCol)->data(Qt::UserRole).toInt());
  });

  // F1 opens help topic 7 in proximity mode and 8 otherwise, through the optional onHelp callback.
  auto* help = new QAction(this);
  help->setShortcut(QKeySequence(Qt::Key_F1));
  connect(help, &QAction::triggered, this, [this] {
    if (onHelp) onHelp(case_.IsProximity() ? 7 : 8);
  });
  addAction(help);

  FillGrids();
  SetUpSubstitutionColumns(substitution_, case_.Relations());
  resize(1000, 760);
  Redraw();
}

void TRhmForm::BuildToolBar(QWidget* bar) {
  // Two rows: the file and report commands with the case's settings, then the
  // commands on the relation grids.
  auto* rows = new QVBoxLayout(bar);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  auto* gridRow = new QHBoxLayout;
  rows->addLayout(row);
  rows->addLayout(gridRow);
  // The close button has no icon; ApplyLanguage sets its text.
  close_ = new QPushButton(bar);
  close_->setObjectName(QStringLiteral("CloseBtn"));
  const auto iconButton = [bar](const char* name, ToolIcon icon) {
    auto* b = new QPushButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(MakeToolIcon(icon));
    b->setIconSize(QSize(20, 20));
    return b;
  };
  new_ = iconButton("NewBtn", ToolIcon::New);
  open_ = iconButton("OpenBtn", ToolIcon::Open);
  save_ = iconButton("SaveBtn", ToolIcon::Save);
  print_ = iconButton("PrintBtn1", ToolIcon::Print);
  print_->setShortcut(QKeySequence::Print);
  preview_ = iconButton("PreviewBtn1", ToolIcon::Preview);
  pdf_ = new QPushButton(QStringLiteral("PDF"), bar);
  pdf_->setObjectName(QStringLiteral("PdfBtn"));
  copy_ = new QPushButton(bar);
  copy_->setObjectName(QStringLiteral("CopyBtn"));
  language_ = new QCheckBox(bar);
  language_->setObjectName(QStringLiteral("ArabicChk"));
  school_ = new QComboBox(bar);
  school_->setObjectName(QStringLiteral("spMthbRhm"));
  // Four empty entries that ApplyLanguage fills with the school names. An entry's index is the
  // school number passed to SetSchool.
  for (int i = 0; i < 4; ++i) school_->addItem(QString());
  // The school names change length with the language.
  school_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  method_ = new QLabel(bar);
  method_->setObjectName(QStringLiteral("MethodLabel"));
  male_ = new QCheckBox(bar);
  male_->setObjectName(QStringLiteral("WC"));
  wivesLabel_ = new QLabel(bar);
  wives_ = new QSpinBox(bar);
  wives_->setObjectName(QStringLiteral("WifCount"));
  wives_->setRange(0, kMaxWives);
  husband_ = new QCheckBox(bar);
  husband_->setObjectName(QStringLiteral("ZojChk"));
  allZero_ = new QPushButton(bar);
  allZero_->setObjectName(QStringLiteral("DelAllBtn"));
  hideZeros_ = new QCheckBox(bar);
  hideZeros_->setObjectName(QStringLiteral("DelZeroChk"));
  search_ = new QLineEdit(bar);
  search_->setObjectName(QStringLiteral("SearchED"));
  search_->setClearButtonEnabled(true);
  search_->setMinimumWidth(220);
  calc_ = new QPushButton(bar);
  calc_->setObjectName(QStringLiteral("NzlCalc"));
  for (QWidget* w : std::initializer_list<QWidget*>{close_, new_, open_, save_, print_, preview_,
                                                    pdf_, copy_, language_, school_, method_, male_,
                                                    wivesLabel_, wives_, husband_})
    row->addWidget(w);
  row->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{search_, hideZeros_, allZero_, calc_})
    gridRow->addWidget(w);
  gridRow->addStretch(1);
  // The keyboard goes through the bar in the order it is read.
  QWidget* const order[] = {close_,   new_,    open_,      save_,    print_, preview_,
                            pdf_,     copy_,   language_,  school_,  male_,  wives_,
                            husband_, search_, hideZeros_, allZero_, calc_};
  // The labels method_ and wivesLabel_ are left out of the tab chain because they take no focus.
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  // onNew is optional. Running it inside Act shows its exceptions on the error line and redraws
  // afterwards.
  connect(new_, &QPushButton::clicked, this, [this] {
    Act([&] {
      if (onNew) onNew();
    });
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    // The file holds the result as it is now.
    Act([&] {
      // In substitution mode the case is calculated first so the saved file holds a fresh result;
      // proximity mode saves as it stands.
      if (!case_.IsProximity()) case_.Calculate();
      if (onSave) onSave();
    });
  });
  connect(print_, &QPushButton::clicked, this, &TRhmForm::PrintBtn1Click);
  connect(preview_, &QPushButton::clicked, this, &TRhmForm::PreviewBtn1Click);
  connect(pdf_, &QPushButton::clicked, this, &TRhmForm::PdfBtnClick);
  connect(copy_, &QPushButton::clicked, this, &TRhmForm::CopyBtnClick);
  // An external onLanguage handler takes precedence over SetLanguage. Either way the box is reset
  // to the case's language with its signals blocked, so a refused switch leaves it unchanged.
  connect(language_, &QCheckBox::clicked, this, [this](bool checked) {
    if (onLanguage)
      onLanguage();
    else
      SetLanguage(checked);
    // The box shows the language in force, whatever the switch did.
    QSignalBlocker block(language_);
    language_->setChecked(case_.Language());
  });
  connect(open_, &QPushButton::clicked, this, [this] {
    Act([&] {
      if (onOpen) onOpen();
    });
  });
  // `activated` fires only for the user's choice, never for setCurrentIndex in Redraw. Search runs
  // again so the found row is looked up among the rows the new school shows.
  connect(school_, &QComboBox::activated, this, [this](int index) {
    Act([&] { case_.SetSchool(index); });
    Search();
  });
  connect(male_, &QCheckBox::clicked, this,
          [this](bool checked) { Act([&] { case_.SetMale(checked); }); });
  // Redraw calls setValue, which fires this handler. The drawing_ check keeps that value from
  // being written back into the case.
  connect(wives_, &QSpinBox::valueChanged, this, [this](int n) {
    if (!drawing_) Act([&] { case_.SetWives(n); });
  });
  connect(husband_, &QCheckBox::clicked, this,
          [this](bool checked) { Act([&] { case_.SetHusband(checked); }); });
  connect(hideZeros_, &QCheckBox::clicked, this,
          [this](bool checked) { Act([&] { case_.SetHideZeros(checked); }); });
  // Searches on every keystroke.
  connect(search_, &QLineEdit::textChanged, this, &TRhmForm::Search);
  connect(allZero_, &QPushButton::clicked, this, [this] { Act([&] { case_.DelAllBtnClick(); }); });
  connect(calc_, &QPushButton::clicked, this, [this] { Act([&] { case_.Calculate(); }); });
}

// Every relation of both lists gets its row once; the school, the exclusion and the
// hidden zeros only hide rows, so an edit never removes the row being edited.
void TRhmForm::FillGrids() {
  // Signals are blocked so creating the items does not reach CountEdited. Each row gets
  // placeholder texts and a count of "0"; the draw functions fill in the real values.
  const KindredRelations& rel = case_.Relations();
  QSignalBlocker a(proximity_), b(substitution_);
  proximity_->setRowCount(static_cast<int>(rel.RhmRows().size()));
  int r = 0;
  for (const RhmRow& row : rel.RhmRows()) {
    auto* no = ReadOnly(QString::number(row.No1));
    no->setData(Qt::UserRole, row.No1);
    proximity_->setItem(r, kNoCol, no);
    proximity_->setItem(r, kNameCol, ReadOnly({}));
    proximity_->setItem(r, kThroughCol, ReadOnly({}));
    proximity_->setItem(r, kCountCol, new QTableWidgetItem(QStringLiteral("0")));
    ++r;
  }
  const std::vector<int>& order = rel.NzlGridOrder();
  substitution_->setRowCount(static_cast<int>(order.size()));
  r = 0;
  // Rows follow NzlGridOrder. Each row shows No2 but is keyed by its id.
  for (int id : order) {
    const RhmNzlRow* row = rel.Nzl(id);
    auto* no = ReadOnly(QString::number(row->No2));
    no->setData(Qt::UserRole, id);
    substitution_->setItem(r, kNoCol, no);
    substitution_->setItem(r, kNameCol, ReadOnly({}));
    substitution_->setItem(r, kThroughCol, ReadOnly({}));
    substitution_->setItem(r, kCountCol, new QTableWidgetItem(QStringLiteral("0")));
    ++r;
  }
}

// A linear scan for the row keyed by `no1`; returns -1 when there is none.
int TRhmForm::ProximityRow(int no1) const {
  for (int r = 0; r < proximity_->rowCount(); ++r)
    if (proximity_->item(r, kNoCol)->data(Qt::UserRole).toInt() == no1) return r;
  return -1;
}

// A linear scan for the row keyed by relation id `id`; returns -1 when there is none.
int TRhmForm::SubstitutionRow(int id) const {
  for (int r = 0; r < substitution_->rowCount(); ++r)
    if (substitution_->item(r, kNoCol)->data(Qt::UserRole).toInt() == id) return r;
  return -1;
}

// All the case changes run in one Act. A male deceased gets no wives, a female one no husband. A
// school outside Hanafi..Hanbali falls back to Hanafi; for example, 9 becomes Hanafi.
void TRhmForm::OpenFrom(int school, bool male, bool arabic, const std::string& estate) {
  Act([&] {
    case_.MakeArEn(arabic);
    case_.SetEstate(estate);
    case_.SetMale(male);
    if (male)
      case_.SetWives(0);
    else
      case_.SetHusband(false);
    case_.SetSchool(school < Hanafi || school > Hanbali ? Hanafi : school);
    // The proximity counts never survive a reopening.
    if (case_.IsProximity()) case_.DelAllBtnClick();
  });
  // The error line is emptied and drawn again after the Act has redrawn.
  lastError_.clear();
  Redraw();
}

void TRhmForm::SetServices(WindowUi* ui, std::filesystem::path exportFolder,
                           std::function<KindredDb*()> database) {
  ui_ = ui;
  exportFolder_ = std::move(exportFolder);
  database_ = std::move(database);
}

// Without services, a function-static QtWindowUi is used. That one instance is shared by every
// form that falls back to it.
WindowUi& TRhmForm::Ui() {
  static QtWindowUi qtUi;
  return ui_ ? *ui_ : qtUi;
}

// When the language is unchanged the window is only redrawn. Otherwise the case switches language
// and the search runs again.
void TRhmForm::SetLanguage(bool arabic) {
  if (arabic == case_.Language()) {
    Redraw();
    return;
  }
  Act([&] { case_.MakeArEn(arabic); });
  Search();
}

// quietClose_ is true only during this close(), so closeEvent skips the mayClose question but
// still calls onClosed.
void TRhmForm::CloseWithoutQuestion() {
  quietClose_ = true;
  close();
  quietClose_ = false;
}

// Builds report_ from the case, using the database when one is supplied. A compute error or an
// exception becomes the failure text. Returns true only with no failure and a printable case; a
// case that is not printable, with no failure, returns false without a message.
bool TRhmForm::PrepareReport() {
  std::string failure;
  try {
    KindredDb* db = database_ ? database_() : nullptr;
    failure = RhmRepForPrint(case_, report_, db).computeError;
  } catch (const KindredInputError& e) {
    failure = e.Text(case_.Language());
  } catch (const std::exception& e) {
    failure = e.what();
  }
  Redraw();
  if (failure.empty() && case_.Printable()) return true;
  if (!failure.empty()) Ui().Inform(this, Q(failure));
  return false;
}

void TRhmForm::PrintBtn1Click() {
  if (!PrepareReport()) return;
  // The report is painted only after the print dialog is accepted.
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) PaintReport(report_, printer);
}

void TRhmForm::PreviewBtn1Click() {
  if (!PrepareReport()) return;
  // A modal preview. Only the caption feeds the file stem, so without a caption the proposed name
  // is "Zalvar".
  ReportPreview preview(report_, Ui(), exportFolder_, ReportFileStem("", caption_),
                        case_.Language(), this);
  preview.exec();
}

void TRhmForm::PdfBtnClick() {
  if (!PrepareReport()) return;
  // The current time in the locale's short format goes to PdfBeginExport, and the message it
  // returns becomes the save dialog's title.
  const QString stamp = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  const PdfExportName name = PdfBeginExport(S(stamp));
  const auto chosen = Ui().AskPdfPath(this, Q(name.message),
                                      exportFolder_ / (ReportFileStem("", caption_) + ".pdf"));
  if (!chosen) return;
  QString error;
  if (!ExportReportPdf(report_, *chosen, &error)) Ui().Inform(this, error);
}

void TRhmForm::CopyBtnClick() {
  QGuiApplication::clipboard()->setText(Q(KindredClipboardText(case_)));
}

void TRhmForm::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  ApplyLanguage();
}

// Changes that arrive while drawing are ignored. Success clears the last error; a failure keeps
// its text in the case's language, or "?" for an exception of unknown type. The window is redrawn
// in every case.
void TRhmForm::Act(const std::function<void()>& change) {
  if (drawing_) return;
  try {
    change();
    lastError_.clear();
  } catch (const KindredInputError& e) {
    lastError_ = e.Text(case_.Language());
  } catch (const std::exception& e) {
    lastError_ = e.what();
  } catch (...) {
    lastError_ = "?";
  }
  Redraw();
}

// The key comes from the row's No column and the text is trimmed, so " 3 " gives 3. "abc" throws
// inside Act, and the error line shows kNotANumber. Proximity rows go to SetCount1, substitution
// rows to SetCount2.
void TRhmForm::CountEdited(QTableWidgetItem* item, bool proximity) {
  if (drawing_ || item->column() != kCountCol) return;
  QTableWidget* grid = proximity ? proximity_ : substitution_;
  const int key = grid->item(item->row(), kNoCol)->data(Qt::UserRole).toInt();
  bool ok = false;
  const int count = item->text().trimmed().toInt(&ok);
  Act([&] {
    if (!ok) throw KindredInputError(kNotANumber.ar, kNotANumber.en);
    if (proximity)
      case_.SetCount1(key, count);
    else
      case_.SetCount2(key, count);
  });
}

void TRhmForm::NameEdited(QTableWidgetItem* item) {
  // Only the names row, and only from column 1 on, because column 0 holds the captions.
  if (drawing_ || item->row() != rhm_row::kName || item->column() < 1) return;
  // A name is only a label of its column: it never recalculates.
  try {
    case_.SetName(item->column(), S(item->text()));
  } catch (const KindredInputError& e) {
    lastError_ = e.Text(case_.Language());
    Redraw();
  } catch (const std::exception& e) {
    lastError_ = e.what();
    Redraw();
  }
}

// A key of 0 means no match, and then nothing moves. The current cell goes to the count column, so
// typing next edits the count. In substitution mode this also switches the input panel through
// currentCellChanged.
void TRhmForm::Search() {
  try {
    const int key = case_.SearchRow(S(search_->text()));
    if (key == 0) return;
    QTableWidget* grid = case_.IsProximity() ? proximity_ : substitution_;
    const int row = case_.IsProximity() ? ProximityRow(key) : SubstitutionRow(key);
    if (row < 0) return;
    grid->setCurrentCell(row, kCountCol);
    grid->scrollToItem(grid->item(row, kCountCol));
  } catch (const std::exception& e) {
    lastError_ = e.what();
    Redraw();
  }
}

void TRhmForm::Redraw() {
  // While drawing_ is true, handlers fired by setChecked and setValue below are ignored by Act,
  // CountEdited, NameEdited and the wives handler.
  drawing_ = true;
  try {
    ApplyLanguage();
    const bool arabic = case_.Language();
    {
      QSignalBlocker block(school_);
      school_->setCurrentIndex(case_.School());
    }
    method_->setText((case_.IsProximity() ? kProximityMethod : kSubstitutionMethod).In(arabic));
    male_->setChecked(case_.IsMale());
    // The wives spinner is shown only for a male deceased and the husband box only for a female
    // one; the wives value is 0 otherwise.
    wives_->setValue(case_.IsMale() ? case_.WifCount() : 0);
    wives_->setVisible(case_.IsMale());
    wivesLabel_->setVisible(case_.IsMale());
    husband_->setChecked(case_.ZojChk());
    husband_->setVisible(!case_.IsMale());
    hideZeros_->setChecked(case_.HideZeros());
    // Nothing to print without a kindred column: print, preview and PDF wait for one.
    const bool printable = case_.Printable();
    for (QPushButton* b : {print_, preview_, pdf_}) b->setEnabled(printable);
    DrawResult();
    // The class line is hidden while ClassNumber is 0.
    class_->setVisible(case_.ClassNumber() != 0);
    class_->setText(Q(case_.ClassText() + "    " + case_.ClassDescription()));
    // The case's own errors come first and the last error comes last. The line is hidden when
    // there are none.
    std::vector<std::string> lines = case_.Errors();
    if (!lastError_.empty()) lines.push_back(lastError_);
    QStringList shown;
    for (const std::string& l : lines) shown << Q(l);
    error_->setText(shown.join(QLatin1Char('\n')));
    error_->setVisible(!shown.isEmpty());
    // The stacked page follows the method: the proximity grid, or the substitution panels.
    if (case_.IsProximity()) {
      grids_->setCurrentWidget(proximity_);
      DrawProximity();
    } else {
      grids_->setCurrentWidget(panels_);
      DrawSubstitution();
      panels_->Redraw();
    }
  } catch (const std::exception& e) {
    error_->setText(Q(e.what()));
    error_->setVisible(true);
  }
  drawing_ = false;
}

void TRhmForm::ApplyLanguage() {
  const bool arabic = case_.Language();
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  // The caption, when set, replaces the default title.
  setWindowTitle(caption_.empty() ? kTitle.In(arabic) : Q(caption_));
  for (int i = 0; i < 4; ++i)
    school_->setItemText(i, Q(arabic ? kMadhhabNamesAr[i] : kMadhhabNamesEn[i]));
  male_->setText(kMale.In(arabic));
  wivesLabel_->setText(kWives.In(arabic));
  husband_->setText(kHusband.In(arabic));
  allZero_->setText(kAllZero.In(arabic));
  hideZeros_->setText(kHideZeros.In(arabic));
  calc_->setText(kCalc.In(arabic));
  close_->setText(kClose.In(arabic));
  close_->setToolTip(kClose.In(arabic));
  // The icon buttons get their label as a tooltip and an accessible name.
  const std::pair<QPushButton*, Pair> hints[] = {
      {new_, kNew},         {open_, kOpen}, {save_, kSave}, {print_, kPrint},
      {preview_, kPreview}, {pdf_, kPdf},   {copy_, kCopy}};
  for (const auto& [button, hint] : hints) {
    button->setToolTip(hint.In(arabic));
    button->setAccessibleName(hint.In(arabic));
  }
  copy_->setText(kCopyCaption.In(arabic));
  language_->setText(kLanguage.In(arabic));
  language_->setChecked(arabic);
  search_->setPlaceholderText(kSearch.In(arabic));
  const QStringList titles = {kNumber.In(arabic), kRelation.In(arabic), kThrough.In(arabic),
                              kCount.In(arabic)};
  // Only the proximity grid's headers are set here.
  proximity_->setHorizontalHeaderLabels(titles);
  panels_->ApplyLanguage();
}

void TRhmForm::DrawResult() {
  QSignalBlocker block(result_);
  const std::vector<RhmColumn>& columns = case_.RhmRes();
  const RhmColumn captions = RhmResCaptions(case_.Language());
  // At least one column. With no result columns, column 0 shows the row captions; for example, an
  // empty result gives one caption column.
  const int count = std::max<int>(1, static_cast<int>(columns.size()));
  result_->setColumnCount(count);
  for (int c = 0; c < count; ++c) {
    for (int r = 0; r < kRhmResRows; ++r) {
      const std::string& text = c < static_cast<int>(columns.size()) ? columns[c][r] : captions[r];
      // Items are created once and then reused. Signals are blocked, so setting their text does
      // not reach NameEdited.
      QTableWidgetItem* item = result_->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        result_->setItem(r, c, item);
      }
      item->setText(Q(text));
      // Only the names row, from column 1 on, is editable.
      const bool editable = r == rhm_row::kName && c >= 1;
      item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                              : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
  }
  FitResultGrid();
}

void TRhmForm::FitResultGrid() {
  // The captions are read whole, and all eleven rows are on view without scrolling
  // (the names row is the last one), with room for the scroll bar of many persons.
  result_->resizeColumnToContents(0);
  // Two frame widths, the scroll bar's hint and every row's height. The scroll bar is counted even
  // when it is not shown, so all rows stay visible.
  int height = 2 * result_->frameWidth() + result_->horizontalScrollBar()->sizeHint().height();
  for (int r = 0; r < kRhmResRows; ++r) height += result_->rowHeight(r);
  result_->setFixedHeight(height);
}

void TRhmForm::DrawProximity() {
  QSignalBlocker block(proximity_);
  const KindredRelations& rel = case_.Relations();
  const bool arabic = case_.Language();
  // Indexed by No1. Row keys outside the vector are ignored, and a grid row whose key is not
  // listed stays hidden.
  std::vector<bool> shown(rel.RhmRows().size() + 1, false);
  for (int no1 : case_.ProximityGridRows())
    if (no1 >= 0 && no1 < static_cast<int>(shown.size())) shown[no1] = true;
  for (int r = 0; r < proximity_->rowCount(); ++r) {
    const int no1 = proximity_->item(r, kNoCol)->data(Qt::UserRole).toInt();
    const RhmRow* row = rel.Rhm(no1);
    SetText(proximity_, r, kNameCol, Q(arabic ? row->Qa : row->Qe));
    SetText(proximity_, r, kThroughCol, Q(ShownText(arabic ? row->NzlA : row->NzlE)));
    const int count = case_.Count1(no1);
    SetText(proximity_, r, kCountCol, QString::number(count));
    proximity_->item(r, kCountCol)
        ->setBackground(row->group1 % 2 ? QColor(Qt::cyan) : QColor(0xA6, 0xCA, 0xF0));
    const QColor other = CountColour(count);
    for (int c : {kNoCol, kNameCol, kThroughCol}) proximity_->item(r, c)->setBackground(other);
    // Rows are hidden, never removed, so an edit cannot remove the row being edited.
    proximity_->setRowHidden(r, !shown[no1]);
  }
}

void TRhmForm::DrawSubstitution() {
  QSignalBlocker block(substitution_);
  const KindredRelations& rel = case_.Relations();
  const bool arabic = case_.Language();
  // Indexed by relation id. Ids outside the vector are ignored.
  std::vector<bool> shown(rel.NzlRows().size() + 1, false);
  for (int id : case_.SubstitutionGridRows())
    if (id >= 0 && id < static_cast<int>(shown.size())) shown[id] = true;
  for (int r = 0; r < substitution_->rowCount(); ++r) {
    const int id = substitution_->item(r, kNoCol)->data(Qt::UserRole).toInt();
    const RhmNzlRow* row = rel.Nzl(id);
    SetText(substitution_, r, kNameCol, Q(arabic ? row->Qa2 : row->Qe2));
    SetText(substitution_, r, kThroughCol, Q(ShownText(arabic ? row->NzlA : row->NzlE)));
    const int count = case_.Count2(id);
    QTableWidgetItem* cell = substitution_->item(r, kCountCol);
    SetText(substitution_, r, kCountCol, QString::number(count));
    // A count the tree, the branches or the groups derive is not typed here.
    cell->setFlags(case_.IsDerivedCount2(id)
                       ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                       : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    cell->setBackground(CountColour(count));
    ColourSubstitutionRow(substitution_, r, case_, id);
    substitution_->setRowHidden(r, !shown[id]);
  }
  ShowSubstitutionColumns(substitution_, case_);
}

void TRhmForm::closeEvent(QCloseEvent* event) {
  // mayClose is asked unless the close is quiet. An exception from it records the error and lets
  // the window close. A refusal keeps the window open and redraws it to show any error.
  if (!quietClose_ && mayClose) {
    bool may = true;
    try {
      may = mayClose();
    } catch (const std::exception& e) {
      lastError_ = e.what();
    }
    if (!may) {
      event->ignore();
      Redraw();
      return;
    }
  }
  event->accept();
  // onClosed receives the school in force. Its exceptions are recorded, not passed on.
  if (onClosed) {
    try {
      onClosed(case_.School());
    } catch (const std::exception& e) {
      lastError_ = e.what();
    }
  }
}

}  // namespace zalvar::app
