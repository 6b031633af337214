// The result table model and its view.
#include "app/result_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "app/qt_text.h"

namespace zalvar::app {

ResultTableModel::ResultTableModel(CaseModel& model, QObject* parent)
    : QAbstractTableModel(parent), model_(model) {}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 8;
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
  const size_t row = static_cast<size_t>(index.row()) + 1;
  if (!index.isValid() || row >= model_.Table().size()) return {};
  if (amountsHidden_ && index.column() == 7) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
    return Q(model_.Table()[row][static_cast<size_t>(index.column())]);
  return {};
}

void ResultTableModel::SetAmountsHidden(bool hidden) {
  if (hidden == amountsHidden_) return;
  amountsHidden_ = hidden;
  if (rows_ > 0) Q_EMIT dataChanged(index(0, 7), index(rows_ - 1, 7));
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (model_.Table().empty() || section < 0 || section >= 8) return {};
  return Q(model_.Table()[0][static_cast<size_t>(section)]);
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.column() == 1 && model_.NameEditable(static_cast<size_t>(index.row()) + 1))
    f |= Qt::ItemIsEditable;
  return f;
}

bool ResultTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || index.column() != 1) return false;
  const size_t row = static_cast<size_t>(index.row()) + 1;
  if (!model_.NameEditable(row)) return false;
  model_.SetName(row, S(value.toString()));
  Q_EMIT dataChanged(index, index);
  Q_EMIT nameTyped();
  return true;
}

void ResultGrid::Reload() {
  table_->Reload();
  KeepHeadersWhole();
}

void ResultTableModel::Reload() {
  const int rows = model_.Table().empty() ? 0 : static_cast<int>(model_.Table().size()) - 1;
  if (rows == rows_) {
    // Same shape: repaint the cells without tearing down the view's state.
    if (rows_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, 7));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 7);
    return;
  }
  beginResetModel();
  rows_ = rows;
  endResetModel();
}

ResultGrid::ResultGrid(CaseModel& model, QWidget* parent)
    : QTableView(parent), model_(model), table_(new ResultTableModel(model, this)) {
  setObjectName(QStringLiteral("ResTd"));
  setModel(table_);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setMinimumSectionSize(10);
  horizontalHeader()->setDefaultSectionSize(64);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the grid for the next control, as everywhere else in the window.
  setTabKeyNavigation(false);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  connect(table_, &ResultTableModel::nameTyped, this, &ResultGrid::nameTyped);
}

void ResultGrid::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  // Rows follow the font: a larger font gets taller rows.
  if (event->type() == QEvent::FontChange)
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void ResultGrid::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  model_.FillNamesMemo();
}

std::array<int, 8> ResultGrid::ColumnWidths() const {
  std::array<int, 8> w{};
  for (int c = 0; c < 8; ++c) w[static_cast<size_t>(c)] = columnWidth(c);
  return w;
}

void ResultGrid::FitColumns() {
  // The closing row of the case label is left out: its rows of stars would make
  // every column as wide as they are.
  const auto& rows = model_.Table();
  const size_t last = rows.empty() ? 0 : rows.size() - 1;
  const QFontMetrics cells(font());
  for (int c = 0; c < 8; ++c) {
    const size_t col = static_cast<size_t>(c);
    int width = 0;
    for (size_t r = 1; r < last; ++r) {
      const std::string& text = rows[r][col];
      // Group rows fill the name with a row of X's; it need not be shown whole.
      if (text.find_first_not_of('X') == std::string::npos) continue;
      width = std::max(width, cells.horizontalAdvance(Q(text)));
    }
    // Room for the names the user types.
    if (c == 1) width = std::max(width, 100);
    const int header = rows.empty() ? 0 : HeaderWidth(c);
    setColumnWidth(c, std::clamp(std::max(width + 16, header), 40, 260));
  }
}

int ResultGrid::HeaderWidth(int column) const {
  // The header's own measure: its text in bold, as it is drawn over the column of
  // the current cell, inside the style's margins.
  return horizontalHeader()->sectionSizeHint(column);
}

void ResultGrid::KeepHeadersWhole() {
  if (model_.Table().empty()) return;
  for (int c = 0; c < 8; ++c) {
    const int needed = HeaderWidth(c);
    if (columnWidth(c) < needed) setColumnWidth(c, needed);
  }
}

void ResultGrid::SetColumnWidths(const std::array<int32_t, 8>& widths) {
  for (int c = 0; c < 8; ++c) setColumnWidth(c, widths[static_cast<size_t>(c)]);
}

}  // namespace zalvar::app
