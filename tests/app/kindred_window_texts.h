// What the kindred window's result grid shows, column by column, for comparing the
// window's state before and after a change.
#pragma once

#include <QTableWidget>
#include <string>
#include <vector>

#include "app/rhm_form.h"

namespace zalvar::test {

inline std::vector<std::string> ResultTexts(const app::TRhmForm& w) {
  std::vector<std::string> out;
  QTableWidget* g = w.resultGrid();
  for (int c = 0; c < g->columnCount(); ++c)
    for (int r = 0; r < g->rowCount(); ++r)
      out.push_back(g->item(r, c) ? g->item(r, c)->text().toStdString() : "");
  return out;
}

}  // namespace zalvar::test
