// The case state: the count row of the working table, the spouse inputs that follow
// the deceased's sex, the automatic Muslims' welfare and the grandmother limit of
// each school.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine_access.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

// The counts to load and the count-row cells expected, by kind column; kinds left out are not
// checked.
struct CountRowCase {
  const char* name;
  Counts counts;
  KindTexts cells;  // count row cells by kind column
};

class CountRow : public ::testing::TestWithParam<CountRowCase> {};

// Row 2 of the working table is the count row: a count of 1 lands in the one-person column and 2
// or more in the many-person column, the other showing 0, so three daughters read kDaughter 0 and
// kDaughters 3.
TEST_P(CountRow, SplitsOneFromTwoOrMore) {
  CaseModel m = Compute({.counts = GetParam().counts});
  for (const auto& [kind, cell] : GetParam().cells)
    EXPECT_EQ(EngineTestAccess{m}.Cell(2, kind), cell) << "column " << kind;
}

// Wives are the exception: four wives still fill the single kWives column.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountRow,
    ::testing::Values(
        CountRowCase{"OneDaughter", {{bnt, 1}}, {{kDaughter, "1"}, {kDaughters, "0"}}},
        CountRowCase{"ThreeDaughters", {{bnt, 3}}, {{kDaughter, "0"}, {kDaughters, "3"}}},
        CountRowCase{"TwoFullBrothers", {{shg, 2}}, {{kFullBrother, "0"}, {kFullBrothers, "2"}}},
        CountRowCase{"OneMaternalSibling",
                     {{akhwaom, 1}},
                     {{kMaternalSibling, "1"}, {kMaternalSiblings, "0"}}},
        CountRowCase{"ThirdFemaleGroup",
                     {{BntEbnEbn, 2}},
                     {{kSonsSonsDaughter, "0"}, {kSonsSonsDaughters, "2"}}},
        CountRowCase{"FourWivesOneColumn", {{zojat, 4}}, {{kWives, "4"}, {kHusband, "0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The count row of a case computed again after its counts changed: a kind whose count
// went back to 0 shows "0" again, not the count of the case before.
struct CountRowChangeCase {
  const char* name;
  Counts before;
  Counts after;
  KindTexts cells;  // count row cells by kind column, after the change
};

class CountRowAfterAChange : public ::testing::TestWithParam<CountRowChangeCase> {};

// The same model is loaded twice; Load builds a zeroed count array each time, so every input
// missing from after is loaded as 0 and its cell must drop back to 0.
TEST_P(CountRowAfterAChange, ShowsOnlyTheNewCounts) {
  CaseModel m;
  Load(m, {.counts = GetParam().before});
  m.FindTrk();
  Load(m, {.counts = GetParam().after});
  m.FindTrk();
  for (const auto& [kind, cell] : GetParam().cells)
    EXPECT_EQ(EngineTestAccess{m}.Cell(2, kind), cell) << "column " << kind;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountRowAfterAChange,
    ::testing::Values(
        CountRowChangeCase{"ThreeDaughtersToOne",
                           {{bnt, 3}},
                           {{bnt, 1}},
                           {{kDaughter, "1"}, {kDaughters, "0"}}},
        CountRowChangeCase{"OneFullBrotherToTwo",
                           {{shg, 1}},
                           {{shg, 2}},
                           {{kFullBrother, "0"}, {kFullBrothers, "2"}}},
        CountRowChangeCase{"WivesLeave",
                           {{zojat, 2}, {ebn, 1}},
                           {{ebn, 3}},
                           {{kWives, "0"}, {kSons, "3"}}},
        CountRowChangeCase{"GrandmothersLeave",
                           {{jda, 3}, {ebnebn, 1}},
                           {{ebnebn, 2}},
                           {{kGrandmothers, "0"}, {kSonsSons, "2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A fresh model takes the deceased's sex as 0: the wives input is open and the husband input
// hidden.
TEST(CaseState, SpouseInputFollowsTheSex) {
  CaseModel m;
  m.SetCount(zojat, 2);
  EXPECT_EQ(m.Count(zojat), 2);
  EXPECT_EQ(m.State(zoj), InputState::ExcludedHidden);

  // Switching to sex 1 hides the wives input and reads its count as 0, while the husband input
  // opens with no count.
  m.SetSex(1);
  EXPECT_EQ(m.Count(zojat), 0);
  EXPECT_EQ(m.State(zojat), InputState::ExcludedHidden);
  EXPECT_EQ(m.State(zoj), InputState::Absent);

  m.SetCount(zoj, 1);
  EXPECT_EQ(m.State(zoj), InputState::Inheriting);
  // Each spouse input keeps its count across a switch and back.
  m.SetSex(0);
  EXPECT_EQ(m.Count(zoj), 0);
  EXPECT_EQ(m.State(zoj), InputState::ExcludedHidden);
  EXPECT_EQ(m.Count(zojat), 2);
  EXPECT_EQ(m.State(zojat), InputState::Inheriting);
  m.SetSex(1);
  EXPECT_EQ(m.Count(zoj), 1);
  EXPECT_EQ(m.Count(zojat), 0);
  // A husband count set back to 0 stays 0 across a round trip, so the kept value is the latest
  // one.
  m.SetCount(zoj, 0);
  m.SetSex(0);
  m.SetSex(1);
  EXPECT_EQ(m.Count(zoj), 0);
}

// Limits shown here: four wives, one father, 200 maternal siblings, and 0 for a negative count;
// LoadCase applies them as SetCount does.
TEST(CaseState, CountsStayWithinTheirLimits) {
  CaseModel m;
  m.SetCount(zojat, 7);
  EXPECT_EQ(m.Count(zojat), 4);
  m.SetCount(zojat, -3);
  EXPECT_EQ(m.Count(zojat), 0);
  m.SetCount(ab, 2);
  EXPECT_EQ(m.Count(ab), 1);
  std::array<int, kInputCount + 1> counts{};
  counts[akhwaom] = 500;
  counts[zojat] = 9;
  m.LoadCase(counts, false);
  EXPECT_EQ(m.Count(akhwaom), 200);
  EXPECT_EQ(m.Count(zojat), 4);
}

// A fresh model counts the Muslims' welfare as 1; a wife leaves it at 1, a daughter drops it to 0,
// and removing her brings it back.
TEST(CaseState, MuslimsWelfareOnlyWithoutHeirsOtherThanSpouses) {
  CaseModel m;
  EXPECT_EQ(m.Count(moslem), 1);
  m.SetCount(zojat, 1);
  EXPECT_EQ(m.Count(moslem), 1);
  m.SetCount(bnt, 1);
  EXPECT_EQ(m.Count(moslem), 0);
  m.SetCount(bnt, 0);
  EXPECT_EQ(m.Count(moslem), 1);
}

struct GrandmotherLimitCase {
  const char* name;
  int madhhab;
  int entered;
  int kept;
};

class GrandmotherLimit : public ::testing::TestWithParam<GrandmotherLimitCase> {};

// The count is entered before the school changes, so the cut is made by ChangeMth itself: Maliki
// cuts 3 to 2, Hanbali 5 to 3, and Shafii keeps 5.
TEST_P(GrandmotherLimit, SchoolCutsTheCount) {
  const auto& c = GetParam();
  CaseModel m;
  m.SetCount(jda, c.entered);
  // ASSERT that the starting school took the full count, or the cut below would prove nothing.
  ASSERT_EQ(m.Count(jda), c.entered);
  m.ChangeMth(c.madhhab);
  EXPECT_EQ(m.Count(jda), c.kept);
  // The limit also holds for later entries.
  m.SetCount(jda, 9999);
  EXPECT_EQ(m.Count(jda), m.Rules().MaxGrandmothers);
}

INSTANTIATE_TEST_SUITE_P(Cases, GrandmotherLimit,
                         ::testing::Values(GrandmotherLimitCase{"Maliki", Maliki, 3, 2},
                                           GrandmotherLimitCase{"Hanbali", Hanbali, 3, 3},
                                           GrandmotherLimitCase{"HanbaliFromFive", Hanbali, 5, 3},
                                           GrandmotherLimitCase{"Shafii", Shafii, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zalvar::testing
