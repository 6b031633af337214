// The result grid: the engine's result table shown as a table whose first row is
// the header; names may be typed into column 1 of the rows that allow it.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <array>

#include "engine/case_model.h"

namespace zalvar::app {

class ResultTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ResultTableModel(CaseModel& model, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // The engine rebuilt its table.
  void Reload();
  // While the estate on screen is not the one computed, no amount is shown.
  void SetAmountsHidden(bool hidden);
  bool AmountsHidden() const { return amountsHidden_; }

 Q_SIGNALS:
  void nameTyped();

 private:
  CaseModel& model_;
  int rows_ = 0;
  bool amountsHidden_ = false;
};

class ResultGrid : public QTableView {
  Q_OBJECT
 public:
  explicit ResultGrid(CaseModel& model, QWidget* parent = nullptr);
  ResultTableModel* table() const { return table_; }
  void Reload();
  std::array<int, 8> ColumnWidths() const;
  void SetColumnWidths(const std::array<int32_t, 8>& widths);
  // Every column as wide as its header and its person rows need.
  void FitColumns();
  // A column narrower than its header text is widened to it.
  void KeepHeadersWhole();

 Q_SIGNALS:
  void nameTyped();

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The width that shows the column's header whole.
  int HeaderWidth(int column) const;

  CaseModel& model_;
  ResultTableModel* table_;
};

}  // namespace zalvar::app
