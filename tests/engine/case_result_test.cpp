// The result value a calculation leaves: the exact fraction next to its texts, the
// kinds in the outputs' order, what a failed calculation reached; and a copy of a
// case, which never takes its listener along.
#include <gtest/gtest.h>

#include "case_fixture.h"

namespace zalvar::testing {
namespace {

// One kind as the result must hold it: the number of persons, the exact per-person fraction on the
// corrected base, and the same fraction as text.
struct ExpectedShare {
  int kind;
  int count;
  frec person;
  const char* fraction;
};

// The rows in kinds are compared by position with the result's kinds, so they must follow the
// order the result lists them in and cover every kind the result holds.
struct ResultCase {
  const char* name;
  CaseSetup setup;
  int64_t base;
  int specialCase;
  SmallSet residuaries;
  std::vector<ExpectedShare> kinds;  // in increasing kind order
};

class ResultValue : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultValue, HoldsTheExactSharesBesideTheirTexts) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  const CaseResult& r = m.Result();
  EXPECT_EQ(r.base, c.base);
  EXPECT_EQ(r.specialCase, c.specialCase);
  EXPECT_EQ(r.residuaries, c.residuaries);
  EXPECT_EQ(r.label, m.CaseLabel());
  // The special case's name is the one the result table's last row shows.
  EXPECT_EQ(r.specialCaseName.empty() ? std::string(43, '*') : r.specialCaseName,
            m.Table().back()[2]);
  // ASSERT on the length first, so the indexed loop below never reads past the end of either list.
  ASSERT_EQ(r.kinds.size(), c.kinds.size());
  for (size_t i = 0; i < c.kinds.size(); ++i) {
    const KindShare& k = r.kinds[i];
    const ExpectedShare& e = c.kinds[i];
    EXPECT_EQ(k.kind, e.kind) << i;
    EXPECT_EQ(k.count, e.count) << "kind " << e.kind;
    EXPECT_EQ(k.person, e.person) << "kind " << e.kind;
    EXPECT_EQ(k.fraction, e.fraction) << "kind " << e.kind;
    EXPECT_EQ(k.name, m.KindName(e.kind)) << "kind " << e.kind;
    // Find must return the address of this very element of kinds, not of a copy or another entry.
    EXPECT_EQ(r.Find(e.kind), &k);
  }
}

// SonsAndDaughters: the wife's 1/8 leaves 7 parts, split two to one by sex, 2×2 + 3×1 = 7, so the
// base stays 8. The Maliki row keeps the paternal brothers in the list and among the residuaries
// at 0/6, since husband 3, mother 1 and grandfather 2 already fill the 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultValue,
    ::testing::Values(ResultCase{"SonsAndDaughtersOnTheCorrectedBase",
                                 {.counts = {{ebn, 2}, {bnt, 3}, {zojat, 1}}},
                                 8,
                                 kNormalCase,
                                 {kSons, kDaughters},
                                 {{kSons, 2, {2, 8}, "2/8"},
                                  {kDaughters, 3, {1, 8}, "1/8"},
                                  {kWives, 1, {1, 8}, "1/8"}}},
                      ResultCase{"IncreaseKeepsTheRaisedBase",
                                 {.sex = 1, .counts = {{zoj, 1}, {shga, 2}}},
                                 7,
                                 kNormalCase,
                                 {},
                                 {{kHusband, 1, {3, 7}, "3/7"}, {kFullSisters, 2, {2, 7}, "2/7"}}},
                      ResultCase{"PresentKindThatGetsNothing",
                                 {.madhhab = Maliki,
                                  .sex = 1,
                                  .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 2}}},
                                 6,
                                 kMalikiyya,
                                 {kPaternalBrothers},
                                 {{kHusband, 1, {3, 6}, "3/6"},
                                  {kMother, 1, {1, 6}, "1/6"},
                                  {kGrandfather, 1, {2, 6}, "2/6"},
                                  {kPaternalBrothers, 2, {0, 6}, "0/6"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultValue, FailedCalculationKeepsWhatItReached) {
  // The amounts cannot be computed: the fractions are there, the amounts empty, as
  // the result table shows them.
  CaseModel m;
  // With this scope the SetCount below computes the result, which is where the error is recorded.
  m.SetRefreshScope(RefreshScope::InputsAndResult);  // as the view with the result grid sets it
  // The estate is set before the count so the calculation started by SetCount already meets it.
  m.SetEstateText("1234567890123456789012345");
  m.SetCount(zojat, 2);
  // ASSERT, since the checks below concern the state a failed calculation leaves.
  ASSERT_FALSE(m.LastError().empty());
  const KindShare* wives = m.Result().Find(kWives);
  ASSERT_NE(wives, nullptr);
  EXPECT_EQ(wives->person, (frec{1, 8}));
  EXPECT_EQ(wives->fraction, "1/8");
  EXPECT_EQ(wives->amount, "");
}

// Father and mother alone give base 3; adding a wife whose 1/4 sets base 4 must change only m, so
// before holds its own result rather than sharing m's.
TEST(ResultValue, ACopyAfterAnotherCalculationKeepsItsOwn) {
  CaseModel m = Compute({.counts = {{ab, 1}, {om, 1}}});
  const CaseModel before = m;
  m.SetCount(zojat, 1);
  m.FindTrk();
  EXPECT_EQ(before.Result().base, 3);
  EXPECT_EQ(m.Result().base, 4);
  EXPECT_FALSE(before.Result().Has(kWives));
}

// Counts what it hears.
struct CountingListener : CaseListener {
  // Bumped by every one of the four callbacks, so any notice at all shows as nonzero.
  int heard = 0;
  void MadhhabChanged() override { ++heard; }
  void BeforeFindTrk() override { ++heard; }
  void ClearAll() override { ++heard; }
  void CountChanged(int) override { ++heard; }
};

// Each row copies a case in one way and works the copy; the test then checks the original's
// listener.
struct CopyWay {
  const char* name;
  // Makes a copy of `original` the way the program does somewhere, and changes it.
  void (*copyAndChange)(const CaseModel& original, CountingListener& own);
};

class ListenerNotCopied : public ::testing::TestWithParam<CopyWay> {};

TEST_P(ListenerNotCopied, TheOriginalHearsNothingOfTheCopy) {
  CaseModel original;
  CountingListener listener, own;
  original.SetListener(&listener);
  GetParam().copyAndChange(original, own);
  EXPECT_EQ(listener.heard, 0);
  // The original keeps its listener through the copy.
  EXPECT_EQ(static_cast<CaseListener*>(original.Listener()), &listener);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ListenerNotCopied,
    ::testing::Values(CopyWay{"Constructed",
                              [](const CaseModel& original, CountingListener&) {
                                CaseModel copy = original;
                                EXPECT_EQ(static_cast<CaseListener*>(copy.Listener()), nullptr);
                                copy.SetCount(ab, 1);
                                copy.ChangeMth(Maliki);
                                copy.FindTrk();
                                copy.AllZeroBtnClick();
                              }},
                      CopyWay{"AssignedKeepsItsOwnListener",
                              [](const CaseModel& original, CountingListener& own) {
                                CaseModel copy;
                                copy.SetListener(&own);
                                copy = original;
                                EXPECT_EQ(static_cast<CaseListener*>(copy.Listener()), &own);
                                copy.SetCount(ab, 1);
                                // Proves the copy still sends notices, to its own listener, so the
                                // original's zero is not just silence.
                                EXPECT_GT(own.heard, 0);
                              }},
                      CopyWay{"Moved",
                              [](const CaseModel& original, CountingListener&) {
                                // Moves from a second copy rather than from original, which is
                                // const here and must stay whole.
                                CaseModel first = original;
                                CaseModel moved = std::move(first);
                                EXPECT_EQ(static_cast<CaseListener*>(moved.Listener()), nullptr);
                                moved.SetCount(om, 1);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zalvar::testing
