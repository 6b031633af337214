// A case with its detail dialogs as the program has them after start-up, the cases
// the file tests enter as a user would, and small readers of case files.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_set.h"
#include "files/codepage.h"
#include "files/text_file.h"

namespace zalvar::test {

// The model is declared before the dialog set, and members are built in declaration order, so d{m}
// binds to a model that is already constructed. The constructor then prepares the dialogs, zeroes
// the case and calls TrkChanged(false), in that order.
struct PreparedCase {
  CaseModel m;
  DialogSet d{m};
  PreparedCase() {
    d.Prepare();
    m.AllZeroBtnClick();
    m.TrkChanged(false);
  }
};

struct CaseEntry {
  const char* name;
  std::function<void(CaseModel&, DialogSet&)> enter;
};

// Opens the ebn input dialog and ticks rows in it. A maleRow of 0 leaves the males untouched. Each
// (row, count) pair ticks one female row and then sets its count, and OK commits everything at the
// end. For example, Descendants(d, 1, 2, {{1, 3}}) ticks male row 1 with a count of 2 and female
// row 1 with a count of 3.
inline void Descendants(DialogSet& d, int maleRow, int maleCount,
                        std::vector<std::pair<int, int>> females) {
  d.InputClick(ebn);
  if (maleRow != 0) {
    d.descendants.MaleClick(maleRow, true);
    d.descendants.SetMaleCount(maleCount);
  }
  for (auto [row, count] : females) {
    d.descendants.FemaleClick(row, true);
    d.descendants.SetFemaleCount(row, count);
  }
  d.descendants.OKBtnClick();
}

// Cases that together set every field a case file holds to something other than
// its default.
inline const std::vector<CaseEntry>& CaseEntries() {
  // The static local is built once, on the first call, so every caller shares the same vector and
  // the returned reference stays valid.
  static const std::vector<CaseEntry> entries = {
      {"SonsDaughtersWifeParents",
       [](CaseModel& m, DialogSet& d) {
         m.SetEstateText("12,500");
         Descendants(d, 1, 2, {{1, 3}});
         m.SetCount(zojat, 2);
         d.abChk(true);
         d.OmChk(true);
       }},
      {"ShafiiFemaleGrandparentsSiblings",
       [](CaseModel& m, DialogSet& d) {
         m.ChangeMth(Shafii);
         m.SetSex(1);
         m.SetCount(zoj, 1);
         d.jdChkMouseUp();
         d.grandfathers.k1Click(2, true);
         d.grandfathers.OKBtnClick();
         d.InputClick(jda);
         d.grandmothers.Click(1, 1, true);
         d.grandmothers.Click(2, 2, true);
         d.grandmothers.OkBtnClick();
         m.SetCount(shg, 1);
         m.SetCount(akhtab, 2);
       }},
      {"MalikiSonDaughtersAndNephews",
       [](CaseModel& m, DialogSet& d) {
         m.ChangeMth(Maliki);
         Descendants(d, 0, 0, {{2, 2}, {3, 1}});
         d.InputClick(ebnakhab);
         d.nephews.Click(6, true);
         d.nephews.numChange(3);
         d.nephews.OKBtnClick();
       }},
      {"HanbaliCousinsAndMother",
       [](CaseModel& m, DialogSet& d) {
         m.ChangeMth(Hanbali);
         m.SetEstateText("100000");
         d.InputClick(amshg);
         d.uncles.k1Click(12, true);
         d.uncles.numChange(4);
         d.uncles.OKBtnClick();
         d.OmChk(true);
       }},
      {"SiblingsBoxTicked",
       [](CaseModel& m, DialogSet& d) {
         d.OmChk(true);
         d.abChk(true);
         m.SetCount(shg, 1);
         m.SetSiblingsBox(true);
       }},
      {"TreasuryAndMaternalSibling",
       [](CaseModel& m, DialogSet&) {
         m.ChangeMth(Shafii);
         m.SetCount(akhwaom, 1);
         m.SetCount(BytAlmal, 1);
       }},
      {"NobodyButTheMuslims", [](CaseModel&, DialogSet&) {}},
  };
  return entries;
}

// Gives every row that takes a name a distinct name.
inline void NameEveryPerson(CaseModel& m) {
  // FindTrk runs before the loop so that Table() reflects the current case. Rows start at 1, and
  // each editable row gets "اسم " followed by its row number, so row 3 is named "اسم 3".
  m.FindTrk();
  for (size_t row = 1; row < m.Table().size(); ++row)
    if (m.NameEditable(row)) m.SetName(row, "اسم " + std::to_string(row));
}

inline std::vector<std::string> FileLines(const std::filesystem::path& file) {
  // A missing or unreadable file yields an empty vector rather than an error, so a caller's size
  // check fails cleanly instead of indexing into nothing.
  return ReadCp1256Lines(file).value_or(std::vector<std::string>{});
}

}  // namespace zalvar::test
