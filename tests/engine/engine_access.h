// Reaches the engine's working tables and single steps, for the tests of one step's
// own behaviour that the result of a whole calculation cannot show.
#pragma once

#include "engine/case_model.h"

namespace zalvar {

struct EngineTestAccess {
  CaseModel& m;

  FracTable& NsbTable() { return m.NsbTable; }
  SmallSet& PresentKinds() { return m.PresentKinds; }
  std::array<int, kColumns>& kindCount() { return m.kindCount; }
  int64_t CaseBase() const { return m.CaseBase; }
  frec BakyFrac() const { return m.BakyFrac; }
  int PresentCount() const { return m.PresentCount; }
  int AsbCount() const { return m.AsbCount; }
  // The working table's cell: row 1 a kind's name, row 2 its count.
  const std::string& Cell(int row, int kind) const { return m.ResultTd1[row][kind]; }

  void ToHedWaratha() { m.ToHedWaratha(); }
  void ToAkhwa(frec remainder) { m.ToAkhwa(remainder); }
  void FindResult() { m.FindResult(); }
  void StToNsb() { m.StToNsb(); }
};

}  // namespace zalvar
