// The kindred window: its parts, the drawing of the kindred case and the forwarding
// of the user's changes to it.
#include "app/rhm_form.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "app/qt_text.h"
#include "engine/catalogue.h"

namespace zalvar::app {

namespace {
struct Pair {
  const char* ar;
  const char* en;
  QString In(bool arabic) const { return QString::fromUtf8(arabic ? ar : en); }
};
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
constexpr Pair kNumber = {"الرقم", "No."};
constexpr Pair kRelation = {"القرابة", "Relation"};
constexpr Pair kThrough = {"المنزلة", "Place of"};
constexpr Pair kCount = {"العدد", "Count"};
constexpr Pair kNotANumber = {"العدد يجب أن يكون رقماً صحيحاً", "The count must be a whole number"};

constexpr int kNoCol = 0, kNameCol = 1, kThroughCol = 2, kCountCol = 3;

QTableWidget* MakeInputGrid(QWidget* parent, const char* name) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setColumnCount(4);
  grid->verticalHeader()->hide();
  // The relation's name takes the room; the count needs only a few digits.
  grid->horizontalHeader()->setSectionResizeMode(kNameCol, QHeaderView::Stretch);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  return grid;
}

QTableWidgetItem* ReadOnly(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

void SetText(QTableWidget* grid, int row, int col, const QString& text) {
  if (QTableWidgetItem* item = grid->item(row, col)) {
    if (item->text() != text) item->setText(text);
  }
}

QColor CountColour(int count) {
  return count > 0 ? QColor(0xC0, 0xDC, 0xC0) : QColor(Qt::yellow);
}
}  // namespace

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
  result_->setRowCount(kRhmResRows);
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
  panels_ = new TRhmPanels(
      case_, [this](const std::function<void()>& change) { Act(change); }, substitution_, grids_);
  grids_->addWidget(panels_);
  layout->addWidget(grids_, 3);
  setCentralWidget(central);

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

  FillGrids();
  SetUpSubstitutionColumns(substitution_, case_.Relations());
  resize(1000, 760);
  Redraw();
}

void TRhmForm::BuildToolBar(QWidget* bar) {
  auto* row = new QHBoxLayout(bar);
  close_ = new QPushButton(bar);
  close_->setObjectName(QStringLiteral("CloseBtn"));
  open_ = new QPushButton(bar);
  open_->setObjectName(QStringLiteral("OpenBtn"));
  save_ = new QPushButton(bar);
  save_->setObjectName(QStringLiteral("SaveBtn"));
  school_ = new QComboBox(bar);
  school_->setObjectName(QStringLiteral("spMthbRhm"));
  for (int i = 0; i < 4; ++i) school_->addItem(QString());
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
  calc_ = new QPushButton(bar);
  calc_->setObjectName(QStringLiteral("NzlCalc"));
  for (QWidget* w :
       std::initializer_list<QWidget*>{close_, open_, save_, school_, method_, male_, wivesLabel_,
                                       wives_, husband_, search_, hideZeros_, allZero_, calc_})
    row->addWidget(w);
  row->addStretch(1);

  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(save_, &QPushButton::clicked, this, [this] {
    std::string caption;
    // The file holds the result as it is now.
    Act([&] {
      case_.Calculate();
      if (onSave) caption = onSave();
    });
    if (!caption.empty()) SetCaption(caption);
  });
  connect(open_, &QPushButton::clicked, this, [this] {
    Act([&] {
      if (onOpen) onOpen();
    });
  });
  connect(school_, &QComboBox::activated, this, [this](int index) {
    Act([&] { case_.SetSchool(index); });
    Search();
  });
  connect(male_, &QCheckBox::clicked, this,
          [this](bool checked) { Act([&] { case_.SetMale(checked); }); });
  connect(wives_, &QSpinBox::valueChanged, this, [this](int n) {
    if (!drawing_) Act([&] { case_.SetWives(n); });
  });
  connect(husband_, &QCheckBox::clicked, this,
          [this](bool checked) { Act([&] { case_.SetHusband(checked); }); });
  connect(hideZeros_, &QCheckBox::clicked, this,
          [this](bool checked) { Act([&] { case_.SetHideZeros(checked); }); });
  connect(search_, &QLineEdit::textChanged, this, &TRhmForm::Search);
  connect(allZero_, &QPushButton::clicked, this, [this] { Act([&] { case_.DelAllBtnClick(); }); });
  connect(calc_, &QPushButton::clicked, this, [this] { Act([&] { case_.Calculate(); }); });
}

// Every relation of both lists gets its row once; the school, the exclusion and the
// hidden zeros only hide rows, so an edit never removes the row being edited.
void TRhmForm::FillGrids() {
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

int TRhmForm::ProximityRow(int no1) const {
  for (int r = 0; r < proximity_->rowCount(); ++r)
    if (proximity_->item(r, kNoCol)->data(Qt::UserRole).toInt() == no1) return r;
  return -1;
}

int TRhmForm::SubstitutionRow(int id) const {
  for (int r = 0; r < substitution_->rowCount(); ++r)
    if (substitution_->item(r, kNoCol)->data(Qt::UserRole).toInt() == id) return r;
  return -1;
}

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
  lastError_.clear();
  Redraw();
}

void TRhmForm::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  ApplyLanguage();
}

void TRhmForm::Act(const std::function<void()>& change) {
  if (drawing_) return;
  try {
    change();
    lastError_.clear();
  } catch (const std::exception& e) {
    lastError_ = e.what();
  } catch (...) {
    lastError_ = "?";
  }
  Redraw();
}

void TRhmForm::CountEdited(QTableWidgetItem* item, bool proximity) {
  if (drawing_ || item->column() != kCountCol) return;
  QTableWidget* grid = proximity ? proximity_ : substitution_;
  const int key = grid->item(item->row(), kNoCol)->data(Qt::UserRole).toInt();
  bool ok = false;
  const int count = item->text().trimmed().toInt(&ok);
  Act([&] {
    if (!ok) throw KindredInputError(S(kNotANumber.In(case_.Language())));
    if (proximity)
      case_.SetCount1(key, count);
    else
      case_.SetCount2(key, count);
  });
}

void TRhmForm::NameEdited(QTableWidgetItem* item) {
  if (drawing_ || item->row() != rhm_row::kName || item->column() < 1) return;
  // A name is only a label of its column: it never recalculates.
  try {
    case_.SetName(item->column(), S(item->text()));
  } catch (const std::exception& e) {
    lastError_ = e.what();
    Redraw();
  }
}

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
    wives_->setValue(case_.IsMale() ? case_.WifCount() : 0);
    wives_->setVisible(case_.IsMale());
    wivesLabel_->setVisible(case_.IsMale());
    husband_->setChecked(case_.ZojChk());
    husband_->setVisible(!case_.IsMale());
    hideZeros_->setChecked(case_.HideZeros());
    DrawResult();
    class_->setVisible(case_.ClassNumber() != 0);
    class_->setText(Q(case_.ClassText() + "    " + case_.ClassDescription()));
    std::vector<std::string> lines = case_.Errors();
    if (!lastError_.empty()) lines.push_back(lastError_);
    QStringList shown;
    for (const std::string& l : lines) shown << Q(l);
    error_->setText(shown.join(QLatin1Char('\n')));
    error_->setVisible(!shown.isEmpty());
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
  save_->setText(kSave.In(arabic));
  open_->setText(kOpen.In(arabic));
  const QStringList titles = {kNumber.In(arabic), kRelation.In(arabic), kThrough.In(arabic),
                              kCount.In(arabic)};
  proximity_->setHorizontalHeaderLabels(titles);
  panels_->ApplyLanguage();
}

void TRhmForm::DrawResult() {
  QSignalBlocker block(result_);
  const std::vector<RhmColumn>& columns = case_.RhmRes();
  const RhmColumn captions = RhmResCaptions(case_.Language());
  const int count = std::max<int>(1, static_cast<int>(columns.size()));
  result_->setColumnCount(count);
  for (int c = 0; c < count; ++c) {
    for (int r = 0; r < kRhmResRows; ++r) {
      const std::string& text = c < static_cast<int>(columns.size()) ? columns[c][r] : captions[r];
      QTableWidgetItem* item = result_->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        result_->setItem(r, c, item);
      }
      item->setText(Q(text));
      const bool editable = r == rhm_row::kName && c >= 1;
      item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                              : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
  }
}

void TRhmForm::DrawProximity() {
  QSignalBlocker block(proximity_);
  const KindredRelations& rel = case_.Relations();
  const bool arabic = case_.Language();
  std::vector<bool> shown(rel.RhmRows().size() + 1, false);
  for (int no1 : case_.ProximityGridRows())
    if (no1 >= 0 && no1 < static_cast<int>(shown.size())) shown[no1] = true;
  for (int r = 0; r < proximity_->rowCount(); ++r) {
    const int no1 = proximity_->item(r, kNoCol)->data(Qt::UserRole).toInt();
    const RhmRow* row = rel.Rhm(no1);
    SetText(proximity_, r, kNameCol, Q(arabic ? row->Qa : row->Qe));
    SetText(proximity_, r, kThroughCol, Q(arabic ? row->NzlA : row->NzlE));
    const int count = case_.Count1(no1);
    SetText(proximity_, r, kCountCol, QString::number(count));
    proximity_->item(r, kCountCol)
        ->setBackground(row->group1 % 2 ? QColor(Qt::cyan) : QColor(0xA6, 0xCA, 0xF0));
    const QColor other = CountColour(count);
    for (int c : {kNoCol, kNameCol, kThroughCol}) proximity_->item(r, c)->setBackground(other);
    proximity_->setRowHidden(r, !shown[no1]);
  }
}

void TRhmForm::DrawSubstitution() {
  QSignalBlocker block(substitution_);
  const KindredRelations& rel = case_.Relations();
  const bool arabic = case_.Language();
  std::vector<bool> shown(rel.NzlRows().size() + 1, false);
  for (int id : case_.SubstitutionGridRows())
    if (id >= 0 && id < static_cast<int>(shown.size())) shown[id] = true;
  for (int r = 0; r < substitution_->rowCount(); ++r) {
    const int id = substitution_->item(r, kNoCol)->data(Qt::UserRole).toInt();
    const RhmNzlRow* row = rel.Nzl(id);
    SetText(substitution_, r, kNameCol, Q(arabic ? row->Qa2 : row->Qe2));
    SetText(substitution_, r, kThroughCol, Q(arabic ? row->NzlA : row->NzlE));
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
  event->accept();
  if (onClosed) {
    try {
      onClosed(case_.School());
    } catch (const std::exception& e) {
      lastError_ = e.what();
    }
  }
}

}  // namespace zalvar::app
