// A case with its five detail dialogs attached, and small readers for the tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_set.h"

namespace zalvar {

class DialogsTest : public ::testing::Test {
 protected:
  CaseModel m;
  DialogSet d{m};

  // The rows' offered (or ticked) flags as '1'/'0', groups separated by '|'.
  static std::string Mask(const ChoiceRows& rows, bool ticked, std::initializer_list<int> groups) {
    std::string s;
    size_t i = 0;
    for (int g : groups) {
      if (!s.empty()) s += '|';
      for (int k = 0; k < g && i < rows.size(); ++k, ++i)
        s += (ticked ? rows[i].ticked : rows[i].offered) ? '1' : '0';
    }
    return s;
  }
  static std::string Offered(const ChoiceRows& rows) {
    return Mask(rows, false, {static_cast<int>(rows.size())});
  }
  static std::string Ticked(const ChoiceRows& rows) {
    return Mask(rows, true, {static_cast<int>(rows.size())});
  }
  // Grandmother rows by level: "11|111|1111|11111|111111".
  static std::string GridOffered(const ChoiceRows& rows) {
    return Mask(rows, false, {2, 3, 4, 5, 6});
  }
  static std::string GridTicked(const ChoiceRows& rows) {
    return Mask(rows, true, {2, 3, 4, 5, 6});
  }

  // One person's fraction of a kind as the last calculation found it; empty for a
  // kind without a count.
  std::string Person(int kind) const {
    const KindShare* k = m.Result().Find(kind);
    return k ? k->fraction : std::string();
  }

  // Whether the result table has a row whose relation text is `relation`.
  bool ResultHas(const std::string& relation) const {
    for (const auto& row : m.Table())
      if (row[2] == relation) return true;
    return false;
  }
};

}  // namespace zalvar
