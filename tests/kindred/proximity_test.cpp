// The proximity method: exclusion, each class's split, spouses, person lines and the
// common base, and that the order of entry never changes a result.
#include "kindred/proximity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/checked.h"
#include "kindred/kindred_case.h"

namespace zalvar {
namespace {

using Entries = std::vector<std::pair<int, int>>;  // (No1, count)

// Collects the fraction column of every result row, skipping row 0, which is the header row.
std::vector<std::string> Fractions(const KindredCase& k) {
  std::vector<std::string> out;
  for (size_t c = 1; c < k.RhmRes().size(); ++c) out.push_back(k.RhmRes()[c][rhm_row::kFraction]);
  return out;
}

// Every case uses two decimal digits. A husband is set only after switching the deceased to
// female, and otherwise wives are set. Entries are applied in the given order, which the
// order-of-entry test permutes.
KindredCase Entered(const Entries& entries, int wives = 0, bool husband = false) {
  KindredCase k;
  k.DecimalDigits = 2;
  if (husband) {
    k.SetMale(false);
    k.SetHusband(true);
  } else {
    k.SetWives(wives);
  }
  for (auto [no1, count] : entries) k.SetCount1(no1, count);
  return k;
}

// One row of the class table: the entries and spouses, the expected ClassNumber, the expected
// MemoCalc lines (relation, then share per person) and each result row's fraction on the common
// base.
struct ClassCase {
  const char* what;
  Entries entries;
  int wives;
  bool husband;
  int klass;
  std::vector<std::string> lines;
  std::vector<std::string> fractions;
};

class ProximityClasses : public ::testing::TestWithParam<ClassCase> {};

// Each case checks the class, the person lines, the fractions on the common base and that no error
// was recorded.
TEST_P(ProximityClasses, LinesAndCommonBase) {
  const ClassCase& c = GetParam();
  const KindredCase k = Entered(c.entries, c.wives, c.husband);
  EXPECT_EQ(k.ClassNumber(), c.klass);
  EXPECT_EQ(k.MemoCalc(), c.lines);
  EXPECT_EQ(Fractions(k), c.fractions);
  EXPECT_TRUE(k.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryClass, ProximityClasses,
    ::testing::Values(ClassCase{"class 1 by heads",
                                {{1, 1}, {2, 1}},
                                0,
                                false,
                                1,
                                {"1-ابن بنت;2/3", "2-بنت بنت;1/3"},
                                {"2/3", "1/3"}},
                      ClassCase{"class 1 with a husband",
                                {{1, 1}, {2, 1}},
                                0,
                                true,
                                1,
                                {"0-زوج;1/2", "1-ابن بنت;2/6", "2-بنت بنت;1/6"},
                                {"3/6", "2/6", "1/6"}},
                      ClassCase{"class 1, two of a kind",
                                {{1, 2}, {2, 1}},
                                0,
                                false,
                                1,
                                {"1-ابن بنت;4/10", "1-ابن بنت;4/10", "2-بنت بنت;1/5"},
                                {"2/5", "2/5", "1/5"}},
                      ClassCase{"class 1 with two wives",
                                {{1, 1}, {2, 1}},
                                2,
                                false,
                                1,
                                {"0-زوجة;1/8", "0-زوجة;1/8", "1-ابن بنت;6/12", "2-بنت بنت;3/12"},
                                {"1/8", "1/8", "4/8", "2/8"}},
                      ClassCase{"class 2 down both lines",
                                {{24, 1}, {25, 1}},
                                0,
                                false,
                                2,
                                {"24-أب أم أب;4/6", "25-أب أم أم;2/6"},
                                {"2/3", "1/3"}},
                      ClassCase{"class 2 rows without a side stand on the father's line",
                                {{57, 1}, {59, 1}},
                                0,
                                false,
                                2,
                                {"57-أب أب أب أب أم;2/4", "59-أب أم أب أب أم;2/4"},
                                {"1/2", "1/2"}},
                      ClassCase{"class 3 by heads",
                                {{65, 1}, {66, 1}},
                                0,
                                false,
                                3,
                                {"65-ابن شقيقة;2/3", "66-بنت شقيقة;1/3"},
                                {"2/3", "1/3"}},
                      ClassCase{"class 4-1 father's and mother's sides",
                                {{97, 1}, {101, 1}},
                                0,
                                false,
                                4,
                                {"97-عمة شقيقة;2/3", "101-خال شقيق;2/6"},
                                {"2/3", "1/3"}},
                      ClassCase{"class 4-1 one side takes all",
                                {{101, 2}, {102, 1}},
                                0,
                                false,
                                4,
                                {"101-خال شقيق;2/5", "101-خال شقيق;2/5", "102-خالة شقيقة;1/5"},
                                {"2/5", "2/5", "1/5"}},
                      ClassCase{"class 4-2",
                                {{107, 1}, {117, 1}},
                                0,
                                false,
                                5,
                                {"107-بنت عم شقيق;2/3", "117-ابن خال شقيق;2/6"},
                                {"2/3", "1/3"}},
                      ClassCase{"class 4-3 with a wife",
                                {{149, 1}, {150, 1}},
                                1,
                                false,
                                6,
                                {"0-زوجة;1/4", "149-عم أم لأم;6/12", "150-عمة أم لأم;3/12"},
                                {"1/4", "2/4", "1/4"}},
                      ClassCase{"class 4-4",
                                {{151, 2}},
                                0,
                                false,
                                7,
                                {"151-بنت عم أب شقيق;1/2", "151-بنت عم أب شقيق;1/2"},
                                {"1/2", "1/2"}},
                      ClassCase{"class 4-5 three generations of splits",
                                {{197, 1}, {201, 1}, {207, 1}, {213, 1}},
                                0,
                                false,
                                8,
                                {"197-عمة أب أب شقيقة;8/27", "201-خال أب أب شقيق;8/54",
                                 "207-خال أم أب شقيق;4/18", "213-خال أم أم شقيق;2/6"},
                                {"8/27", "4/27", "6/27", "9/27"}},
                      ClassCase{"class 4-6",
                                {{333, 1}, {334, 1}},
                                0,
                                false,
                                9,
                                {"333-ابن خال أب أم لأم;2/3", "334-بنت خال أب أم لأم;1/3"},
                                {"2/3", "1/3"}},
                      ClassCase{"wives alone",
                                {},
                                3,
                                false,
                                0,
                                {"0-زوجة;1/12", "0-زوجة;1/12", "0-زوجة;1/12"},
                                {"1/12", "1/12", "1/12"}}),
    [](const auto& info) {
      // Test parameter names may hold only letters, digits and underscores, so every other byte
      // becomes an underscore. The cast to unsigned char keeps isalnum away from negative values,
      // which it does not accept.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// No estate is set, yet 3333.33 and 1666.67 are 2/3 and 1/3 of 5000, rounded to the two decimal
// digits Entered sets. 66.67 is the percentage for 2/3, and the common base is 3.
TEST(Proximity, AmountsAndPercentagesFollowTheEstate) {
  const KindredCase k = Entered({{1, 1}, {2, 1}});
  ASSERT_EQ(k.RhmRes().size(), 3u);
  EXPECT_EQ(k.RhmRes()[1][rhm_row::kAmount], "3333.33");
  EXPECT_EQ(k.RhmRes()[2][rhm_row::kAmount], "1666.67");
  EXPECT_EQ(k.RhmRes()[1][rhm_row::kPercent], "66.67");
  EXPECT_EQ(k.RhmRes()[1][rhm_row::kRelation], "1-ابن بنت");
  EXPECT_EQ(k.RhmRes()[1][rhm_row::kSerial], "1");
  EXPECT_EQ(k.RhmRes()[2][rhm_row::kSerial], "2");
  EXPECT_EQ(k.Base(), 3);
}

// Only relation 1 remains in the person lines, while the counts of the excluded 5 and 97 stay in
// the case. Row 2 is shown even though nothing was entered for it.
TEST(Proximity, NearerRelativeExcludesFartherRowsAndClasses) {
  KindredCase k = Entered({{1, 1}, {5, 2}, {97, 1}});
  EXPECT_EQ(k.MemoCalc(), std::vector<std::string>{"1-ابن بنت;2/2"});
  EXPECT_EQ(k.ExcludedRelations(), (std::vector<int>{5, 97}));
  const auto shown = k.ProximityGridRows();
  EXPECT_EQ(shown, (std::vector<int>{1, 2}));
  // The counts entered are kept.
  EXPECT_EQ(k.Count1(5), 2);
  EXPECT_EQ(k.Count1(97), 1);
}

// Relation 97 excludes 243 only while its count is non-zero. Setting it back to 0 restores 243 as
// the sole heir, now in class 9.
TEST(Proximity, ExcludedRelativesInheritAgainWhenTheExcluderGoes) {
  KindredCase k = Entered({{243, 1}});
  k.SetCount1(97, 1);
  EXPECT_EQ(k.MemoCalc(), std::vector<std::string>{"97-عمة شقيقة;1/1"});
  EXPECT_EQ(k.ExcludedRelations(), std::vector<int>{243});
  k.SetCount1(97, 0);
  EXPECT_EQ(k.MemoCalc(), std::vector<std::string>{"243-بنت عم أب أب شقيق;1/1"});
  EXPECT_TRUE(k.ExcludedRelations().empty());
  EXPECT_EQ(k.ClassNumber(), 9);
}

// Relations 97 and 101 each exclude the listed relations, but neither excludes the other, and 102
// stays in.
TEST(Proximity, AuntAndUncleExcludeTheirOwnSideOnly) {
  const KindredCase k = Entered({{97, 1}, {101, 1}});
  for (int n : {98, 99, 100, 103, 150, 336}) EXPECT_TRUE(k.IsExcluded(n)) << n;
  for (int n : {97, 101, 102}) EXPECT_FALSE(k.IsExcluded(n)) << n;
}

// Every relation entered takes part in the exclusion, whatever the order of entry:
// the daughter of a paternal uncle (108) excludes 117 even though 107 excludes 108.
TEST(Proximity, OrderOfEntryNeverChangesTheResult) {
  // Five entries give 120 orders. next_permutation starts from the sorted 0..4, so the first pass
  // uses the original order, and first records its lines for all later passes to match. The entry
  // {1, 0} has a count of zero.
  const Entries entries = {{107, 1}, {108, 2}, {117, 1}, {122, 3}, {1, 0}};
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::string> first;
  do {
    Entries shuffled;
    for (size_t i : order) shuffled.push_back(entries[i]);
    const KindredCase k = Entered(shuffled, 1);
    if (first.empty()) first = k.MemoCalc();
    EXPECT_EQ(k.MemoCalc(), first);
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(first, (std::vector<std::string>{"0-زوجة;1/4", "107-بنت عم شقيق;3/4"}));
}

// One wife leaves 3/4 to relation 1. Switching to female drops the wife count to 0, and a husband
// then takes 1/2.
TEST(Proximity, SpouseAndSexChangesRecalculate) {
  KindredCase k = Entered({{1, 1}});
  EXPECT_EQ(Fractions(k), std::vector<std::string>{"1/1"});
  k.SetWives(1);
  EXPECT_EQ(Fractions(k), (std::vector<std::string>{"1/4", "3/4"}));
  k.SetMale(false);
  EXPECT_EQ(k.WifCount(), 0);
  EXPECT_EQ(Fractions(k), std::vector<std::string>{"1/1"});
  k.SetHusband(true);
  EXPECT_EQ(Fractions(k), (std::vector<std::string>{"1/2", "1/2"}));
  EXPECT_EQ(k.RhmRes()[1][rhm_row::kRelation], "0-زوج");
}

// MakeArEn(false) switches both the person-line names and the grid header to English.
TEST(Proximity, EnglishNamesInEnglishMode) {
  KindredCase k = Entered({{1, 1}, {2, 1}});
  k.MakeArEn(false);
  EXPECT_EQ(k.MemoCalc(), (std::vector<std::string>{"1-son dat;2/3", "2-dat dat;1/3"}));
  EXPECT_EQ(k.RhmRes()[0][rhm_row::kCount], "Count");
}

// A dash pair gives that range, and a single number n gives the range from n to kRhmRowCount. A
// leading comma is ignored and Null gives no ranges. A single number followed by more items, as in
// 12,13-14, throws.
TEST(Proximity, ExclusionListsAreRanges) {
  EXPECT_EQ(ExclusionListToSql("130-132,145"), (ExclusionRanges{{130, 132}, {145, kRhmRowCount}}));
  EXPECT_EQ(ExclusionListToSql(",98-100"), (ExclusionRanges{{98, 100}}));
  EXPECT_EQ(ExclusionListToSql("3"), (ExclusionRanges{{3, kRhmRowCount}}));
  EXPECT_TRUE(ExclusionListToSql("Null").empty());
  EXPECT_THROW(ExclusionListToSql("12,13-14"), std::invalid_argument);
}

TEST(Proximity, CommonBaseOverflowIsReportedNeverWrapped) {
  std::vector<PersonLine> lines;
  // Denominators that are distinct large primes: their product does not fit 64 bits.
  for (int64_t p : {1000000007LL, 998244353LL, 1000000009LL}) lines.push_back({1, "x", 1, p});
  EXPECT_THROW(ExpandPersonColumns(lines, {5000, 3, 12}, true), TooLargeError);

  // When set through the case, the same overflow is recorded as one error containing "too large",
  // and the grid keeps only its header row.
  KindredCase k;
  k.SetPersonLines(lines);
  EXPECT_EQ(k.RhmRes().size(), 1u);
  ASSERT_EQ(k.Errors().size(), 1u);
  EXPECT_NE(k.Errors()[0].find("too large"), std::string::npos);
}

TEST(Proximity, ZeroSharesLeaveTheFractionRowsEmpty) {
  // The first line has a share of 0, so its fraction and U cells stay empty. The second takes 1/3,
  // which is 1000 of the 3000 passed in, and the base is 3.
  const KindredResult r =
      ExpandPersonColumns({{1, "a", 0, 3}, {2, "b", 1, 3}}, {3000, 0, 12}, true);
  ASSERT_EQ(r.grid.size(), 3u);
  EXPECT_EQ(r.grid[1][rhm_row::kFraction], "");
  EXPECT_EQ(r.grid[1][rhm_row::kU], "");
  EXPECT_EQ(r.grid[2][rhm_row::kFraction], "1/3");
  EXPECT_EQ(r.grid[2][rhm_row::kAmount], "1000");
  EXPECT_EQ(r.base, 3);
}

}  // namespace
}  // namespace zalvar
