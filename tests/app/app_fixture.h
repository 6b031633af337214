// A started program in a fresh folder for each test.
#pragma once

#include <gtest/gtest.h>

#include <QHeaderView>

#include "app_driver.h"

namespace zalvar::test {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { app = std::make_unique<AppDriver>(home.path()); }
  AppDriver& d() { return *app; }
  app::TZalvarForm& form() { return *app->form; }
  CaseModel& m() { return app->model(); }
  MainView& v() { return app->form->mainView(); }
  bool Shown(QWidget* w) { return w->isVisibleTo(app->form.get()); }

  TempHome home;
  std::unique_ptr<AppDriver> app;
};

// The grid row whose relation column reads `relation` (blanks around it ignored);
// -1 when there is none. Row 0 is the header.
inline int GridRow(const std::vector<std::vector<std::string>>& grid, const std::string& relation) {
  for (size_t r = 1; r < grid.size(); ++r) {
    std::string cell = grid[r][2];
    const size_t first = cell.find_first_not_of(' ');
    const size_t last = cell.find_last_not_of(' ');
    cell = first == std::string::npos ? "" : cell.substr(first, last - first + 1);
    if (cell == relation) return static_cast<int>(r);
  }
  return -1;
}

}  // namespace zalvar::test
