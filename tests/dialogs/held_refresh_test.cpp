// Holding the refreshes (and the published rows) of apply steps until a batch of
// steps ends must leave the case exactly as refreshing after every step does: the
// panels, the notes, the counts, the remembered counts, the rows, the modified mark.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "dialogs/dialog_set.h"

namespace zalvar {
namespace {

// Everything a refresh or a dialog step writes that a reader can see.
std::string Trace(const CaseModel& m) {
  std::string s;
  for (const auto& panel : m.StatusPanels()) s += "panel " + panel + "\n";
  s += "special " + m.SpecialCaseText() + "\n";
  s += std::string("modified ") + (m.Modified() ? "1" : "0") + "\n";
  s += "error " + m.LastError() + "\n";
  for (const auto& note : m.Notes()) s += "note " + note + "\n";
  for (int i = 1; i <= kInputCount; ++i) {
    const auto& in = m.Input(i);
    s += std::to_string(i) + ": " + std::to_string(in.count) + " r" +
         std::to_string(m.RememberedCount(i)) + (in.offered ? " o" : " -") +
         (in.countedOnly ? " c " : " ") + in.label + "|" + in.labelHint + "|" + in.hint + "\n";
  }
  const auto& d = m.Details();
  s += "jd " + std::to_string(d.JdLevel) + " nephews " + std::to_string(d.NephewDepthFull) + "/" +
       std::to_string(d.NephewDepthHalf) + " uncles " + std::to_string(d.AmGenFull) + "\n";
  const DetailLists& lists = m.ChoiceRows();
  for (const auto* rows : {&lists.male, &lists.female, &lists.grandfathers, &lists.grandmothers,
                           &lists.nephews, &lists.uncles}) {
    s += "rows";
    for (const auto& r : *rows)
      s += " " + r.caption + (r.offered ? "o" : "-") + (r.ticked ? "t" : "_");
    s += "\n";
  }
  for (int k = kFirstKind; k <= kLastKind; ++k) s += m.KindName(k) + ";";
  return s;
}

struct Line {
  const char* what;
  std::vector<std::pair<int, int>> counts;  // input, count: the loaded case
  int school;
  // The dialog steps, run with the set and its case.
  std::function<void(DialogSet&)> steps;
};

void Sync(DialogSet& d) {
  d.ApplyDescendants();
  d.SyncUnclesAndNephews();
}

void Grandfather(DialogSet& d, int level) {
  d.jdChkMouseUp();
  if (const int chosen = d.grandfathers.Chosen()) d.grandfathers.k1Click(chosen, false);
  d.grandfathers.k1Click(level, true);
  d.grandfathers.OKBtnClick();
}

const std::vector<Line> kLines = {
    {"nothing to change", {{zoj, 1}, {bnt, 1}}, Hanafi, Sync},
    // The father withdraws the grandfather, whom the dialog then gives a count again.
    {"grandfather beside the father",
     {{ab, 1}, {jd, 1}, {om, 1}, {bnt, 2}},
     Shafii,
     [](DialogSet& d) {
       Sync(d);
       Grandfather(d, 1);
     }},
    // Two full sisters exclude the paternal ones: the message the pass leaves in
    // status panel 2 when counts change, which a repeated refresh does not write.
    {"sisters and a grandfather",
     {{shga, 2}, {akhtab, 1}, {jd, 1}, {zoj, 1}},
     Maliki,
     [](DialogSet& d) {
       Sync(d);
       Grandfather(d, 2);
     }},
    // A son withdraws the uncles and the son's daughters: remembered counts that the
    // dialogs' choices forget.
    {"son withdraws uncles",
     {{ebn, 1}, {bntebn, 2}, {amshg, 3}, {ebnshg, 2}, {jda, 1}},
     Hanbali,
     [](DialogSet& d) {
       Sync(d);
       Grandfather(d, 3);
       d.InputClick(jda);
       d.grandmothers.Click(1, 2, true);
       d.grandmothers.OkBtnClick();
     }},
    {"nephew and uncle chosen",
     {{zojat, 1}, {om, 1}},
     Hanafi,
     [](DialogSet& d) {
       Sync(d);
       d.InputClick(ebnshg);
       d.nephews.Click(3, true);
       d.nephews.OKBtnClick();
       d.InputClick(amshg);
       d.uncles.k1Click(2, true);
       d.uncles.OKBtnClick();
     }},
};

// How the line's steps are run: each refreshing at once; in two scopes of held
// refreshes, the first on the case just loaded; or those two scopes inside one that
// holds both, as the command line runs them.
enum class Held { None, TwoScopes, Nested };

// The case after the line's steps.
std::string CaseAfter(const Line& line, Held held) {
  CaseModel m;
  DialogSet d(m);
  d.Prepare();
  m.AllZeroBtnClick();
  m.ChangeMth(line.school);
  std::array<int, kInputCount + 1> counts{};
  for (auto [input, count] : line.counts) counts[input] = count;
  m.LoadCase(counts, false);
  m.TrkChanged(false);
  if (held == Held::None) {
    Sync(d);
    line.steps(d);
    return Trace(m);
  }
  std::optional<DialogSet::HeldRefreshes> outer;
  if (held == Held::Nested) outer.emplace(d, true);
  {
    const DialogSet::HeldRefreshes first(d, true);
    d.ApplyDescendants();
    d.SyncUnclesAndNephews();
  }
  {
    const DialogSet::HeldRefreshes second(d, false);
    line.steps(d);
  }
  outer.reset();
  return Trace(m);
}

TEST(HeldRefreshes, LeaveTheCaseAsARefreshAfterEveryStep) {
  for (const auto& line : kLines) {
    const std::string each = CaseAfter(line, Held::None);
    EXPECT_EQ(CaseAfter(line, Held::TwoScopes), each) << line.what;
    EXPECT_EQ(CaseAfter(line, Held::Nested), each) << line.what;
  }
}

// A wife and a daughter after a change of school: the school's message stays in status
// panel 2 after the refresh that follows the change, and the refresh of the next dialog
// step empties it again, so the message tells whether a held refresh has run.
class HeldAfterSchoolChange : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Prepare();
    std::array<int, kInputCount + 1> counts{};
    counts[zoj] = 1;
    counts[bnt] = 1;
    m.LoadCase(counts, false);
    m.ChangeMth(Maliki);
    message = m.StatusPanels()[2];
    ASSERT_FALSE(message.empty());
  }
  CaseModel m;
  DialogSet d{m};
  std::string message;
};

TEST_F(HeldAfterSchoolChange, ARefreshHeldIsRunWhenTheScopeEnds) {
  // A scope that held the refresh and never ran it would leave the message.
  {
    const DialogSet::HeldRefreshes held(d, true);
    d.SyncUnclesAndNephews();
    EXPECT_EQ(m.StatusPanels()[2], message);
  }
  EXPECT_NE(m.StatusPanels()[2], message);
}

TEST_F(HeldAfterSchoolChange, AnInnerScopeLeavesTheOwedRefreshToTheOuter) {
  // An inner scope's end must not run the owed refresh (the outer one still holds);
  // the outer's must.
  {
    const DialogSet::HeldRefreshes outer(d, true);
    {
      const DialogSet::HeldRefreshes inner(d, true);
      d.SyncUnclesAndNephews();
    }
    EXPECT_EQ(m.StatusPanels()[2], message);
  }
  EXPECT_NE(m.StatusPanels()[2], message);
}

}  // namespace
}  // namespace zalvar
