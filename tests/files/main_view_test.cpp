#include "files/main_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace zalvar {
namespace {
// One person's fraction of a kind as the last calculation left it; empty before one.
std::string FractionOf(const CaseModel& m, int kind) {
  const KindShare* k = m.Result().Find(kind);
  return k ? k->fraction : std::string();
}

// What the window shows decides what a change brings up to date: the exclusion on
// the panel (the father withdraws the full brother) and the result grid.
struct ShownCase {
  const char* name;
  std::function<void(MainView&)> enter;
  ViewMode view;
  RefreshScope scope;
  bool excludes, computes;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << c.name;
}

class ShownRefresh : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownRefresh, AChangeRefreshesWhatIsOnView) {
  const ShownCase& c = GetParam();
  CaseModel m;
  MainView shown(m);
  c.enter(shown);
  EXPECT_EQ(shown.View(), c.view);
  EXPECT_EQ(m.Scope(), c.scope);

  m.SetCount(ab, 1);
  m.SetCount(shg, 1);
  EXPECT_EQ(m.Count(shg), c.excludes ? 0 : 1);

  // The father alone takes the whole estate once the result is computed.
  EXPECT_EQ(FractionOf(m, kFather) == "1/1", c.computes)
      << FractionOf(m, kFather);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ShownRefresh,
    ::testing::Values(
        ShownCase{"HeirsView", [](MainView& v) { v.SetView(ViewMode::HeirsView); },
                  ViewMode::HeirsView, RefreshScope::Inputs, true, false},
        ShownCase{"HeirsAndEstateView",
                  [](MainView& v) { v.SetView(ViewMode::HeirsAndEstateView); },
                  ViewMode::HeirsAndEstateView, RefreshScope::InputsAndResult, true, true},
        ShownCase{"EstateView", [](MainView& v) { v.SetView(ViewMode::EstateView); },
                  ViewMode::EstateView, RefreshScope::NotesOnly, false, false},
        ShownCase{"GridBeforeTheFirstStartIsDone",
                  [](MainView& v) {
                    v.SetStartPending(true);
                    v.SetView(ViewMode::HeirsAndEstateView);
                  },
                  ViewMode::HeirsAndEstateView, RefreshScope::Inputs, true, false},
        ShownCase{"StartDoneWithTheGridRemembered",
                  [](MainView& v) {
                    v.SetStartPending(true);
                    v.SetHeirsLayout(false);
                    v.SetStartPending(false);
                    v.EnterRememberedView();
                  },
                  ViewMode::HeirsAndEstateView, RefreshScope::InputsAndResult, true, true},
        ShownCase{"AboutPanelOverTheGrid",
                  [](MainView& v) {
                    v.SetView(ViewMode::HeirsAndEstateView);
                    v.SetHeirPanelVisible(false);
                  },
                  ViewMode::HeirsAndEstateView, RefreshScope::NotesOnly, false, false},
        ShownCase{"AboutPanelDismissed",
                  [](MainView& v) {
                    v.SetView(ViewMode::HeirsAndEstateView);
                    v.SetHeirPanelVisible(false);
                    v.SetHeirPanelVisible(true);
                  },
                  ViewMode::HeirsAndEstateView, RefreshScope::InputsAndResult, true, true},
        ShownCase{"HeirsViewRemembered",
                  [](MainView& v) {
                    v.SetView(ViewMode::EstateView);
                    v.SetView(ViewMode::HeirsView);
                    v.EnterRememberedView();
                  },
                  ViewMode::HeirsView, RefreshScope::Inputs, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Entering a view with the grid computes the case there and then; a case that cannot
// be computed keeps its failure for the window to show.
TEST(MainView, EnteringTheGridComputesAndKeepsAFailure) {
  CaseModel m;
  MainView shown(m);
  std::array<int, kInputCount + 1> counts{};
  counts[zojat] = 2;
  m.LoadCase(counts, false);
  ASSERT_EQ(FractionOf(m, kWives), "");
  shown.SetView(ViewMode::EstateView);
  EXPECT_EQ(FractionOf(m, kWives), "1/8");
  EXPECT_TRUE(m.LastError().empty());

  m.SetEstateText("1234567890123456789012345");
  shown.SetView(ViewMode::HeirsAndEstateView);
  EXPECT_FALSE(m.LastError().empty());
  EXPECT_EQ(shown.View(), ViewMode::HeirsAndEstateView);
}

// A view put back after a failed action tells the case again how far to refresh,
// whatever the case was told since.
TEST(MainView, RestoreSetsTheRefreshOfTheStateItPutsBack) {
  CaseModel m;
  MainView shown(m);
  shown.SetView(ViewMode::HeirsAndEstateView);
  const ViewState before = shown.State();
  shown.SetView(ViewMode::EstateView);
  ASSERT_EQ(m.Scope(), RefreshScope::NotesOnly);
  shown.Restore(before);
  EXPECT_EQ(shown.State(), before);
  EXPECT_EQ(m.Scope(), RefreshScope::InputsAndResult);
}

// A school change decides who is excluded whatever the window shows: with the
// panel hidden (the estate view) the grandfather and the full brother must still
// share in the schools that let them, and the brother must drop out again in the
// Hanafi school.
TEST(MainView, SchoolChangeInTheEstateViewDecidesTheExclusion) {
  CaseModel m;
  MainView shown(m);
  m.SetCount(jd, 1);
  m.SetCount(shg, 1);
  ASSERT_EQ(m.Count(shg), 0);  // the Hanafi grandfather excludes the brother
  shown.SetView(ViewMode::EstateView);
  m.ChangeMth(Shafii);
  m.FindTrk();  // as the window recomputes its grid after the school box
  EXPECT_EQ(m.Count(shg), 1);
  EXPECT_NE(FractionOf(m, kFullBrother), "");
  EXPECT_NE(FractionOf(m, kGrandfather), "1/1");
  m.ChangeMth(Hanafi);
  m.FindTrk();
  EXPECT_EQ(m.Count(shg), 0);
  EXPECT_EQ(FractionOf(m, kGrandfather), "1/1");
}

}  // namespace
}  // namespace zalvar
