// The four schools side by side against shares worked out by hand: each school's
// per-person fraction of every heir, its special case, the differences, what a
// school did not keep of the case as entered, and the user's case left untouched.
#include "reports/school_compare.h"

#include <gtest/gtest.h>

#include "dialogs/dialog_set.h"

namespace zalvar {
namespace {

using Shares = std::array<const char*, 4>;  // reduced "U/D", "0", or "-" for no heir

struct CompareCase {
  const char* name;
  int sex;
  std::vector<std::pair<int, int>> counts;        // input, count
  std::vector<std::pair<int, int>> grandmothers;  // level, position ticked in the dialog
  std::vector<std::pair<int, Shares>> persons;    // kind, one person's share per school
  std::array<const char*, 4> special;             // the special case's name, "" for none
  std::vector<int> differing;                     // the kinds marked as differing
  // Per school, the grandmothers it keeps of those entered (-1: no change expected).
  std::array<int, 4> grandmothersKept{-1, -1, -1, -1};
  int start = Hanafi;  // the school the user enters the case in
};

void PrintTo(const CompareCase& c, std::ostream* os) {
  *os << c.name;
}

std::string Text(frec f) {
  if (f.U == 0) return "0";
  return std::to_string(f.U) + "/" + std::to_string(f.D);
}

// The case as a user enters it, with the dialogs attached.
struct UserCase {
  CaseModel m;
  DialogSet d{m};
  explicit UserCase(const CompareCase& c) {
    m.ChangeMth(c.start);
    m.SetSex(c.sex);
    std::array<int, kInputCount + 1> counts{};
    int siblings = 0;
    for (auto [input, n] : c.counts) {
      counts[input] = n;
      if (input >= shg && input <= akhwaom) siblings += n;
    }
    m.LoadCase(counts, siblings >= 2);
    for (auto [level, position] : c.grandmothers) d.grandmothers.Click(level, position, true);
    m.FindTrk();
  }
};

class SchoolCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(SchoolCompare, SharesSpecialCasesAndDifferences) {
  const CompareCase& c = GetParam();
  UserCase user(c);
  const SchoolComparison cmp = CompareSchools(user.m);
  for (const auto& [kind, expected] : c.persons) {
    const auto heir = std::find_if(cmp.heirs.begin(), cmp.heirs.end(),
                                   [kind = kind](const ComparedHeir& h) { return h.kind == kind; });
    ASSERT_NE(heir, cmp.heirs.end()) << "kind " << kind;
    for (int s = 0; s < 4; ++s) {
      const ComparedShare& share = heir->shares[s];
      EXPECT_EQ(share.present ? Text(share.value) : "-", expected[s])
          << "kind " << kind << ", school " << s;
    }
    const bool marked =
        std::find(c.differing.begin(), c.differing.end(), kind) != c.differing.end();
    EXPECT_EQ(heir->differs, marked) << "kind " << kind;
  }
  for (const auto& heir : cmp.heirs) {
    if (heir.differs) {
      EXPECT_NE(std::find(c.differing.begin(), c.differing.end(), heir.kind), c.differing.end())
          << "kind " << heir.kind << " marked";
    }
  }
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(cmp.schools[s].model.School(), s);
    EXPECT_EQ(cmp.schools[s].model.Result().specialCaseName, c.special[s]) << "school " << s;
    EXPECT_EQ(cmp.schools[s].error, "");
    EXPECT_EQ(cmp.schools[s].model.Listener(), nullptr);
    const auto& changes = cmp.schools[s].changes;
    if (c.grandmothersKept[s] < 0) {
      EXPECT_TRUE(changes.empty()) << "school " << s;
    } else {
      ASSERT_EQ(changes.size(), 1u) << "school " << s;
      EXPECT_EQ(changes[0].input, jda);
      EXPECT_EQ(changes[0].after, c.grandmothersKept[s]);
      EXPECT_FALSE(changes[0].dropped.empty());
      EXPECT_FALSE(ChangeLines(cmp.schools[s], true).empty());
    }
  }
}

// The comparison reads copies: the user's case keeps its school, its counts, its
// grandmothers, its result and its dialogs.
TEST_P(SchoolCompare, LeavesTheUsersCaseAlone) {
  const CompareCase& c = GetParam();
  UserCase user(c);
  const auto table = user.m.Table();
  const auto notes = user.m.Notes();
  const auto status = user.m.StatusPanels();
  const auto grid = user.m.Details().grandmothers;
  const std::string label = user.m.Input(jda).label;
  std::array<int, kInputCount + 1> counts{};
  for (int i = 1; i <= kInputCount; ++i) counts[i] = user.m.Count(i);
  CompareSchools(user.m);
  EXPECT_EQ(user.m.School(), c.start);
  EXPECT_EQ(user.m.Listener(), &user.d);
  EXPECT_EQ(user.m.Table(), table);
  EXPECT_EQ(user.m.Notes(), notes);
  EXPECT_EQ(user.m.StatusPanels(), status);
  EXPECT_EQ(user.m.Details().grandmothers, grid);
  EXPECT_EQ(user.m.Input(jda).label, label);
  for (int i = 1; i <= kInputCount; ++i) EXPECT_EQ(user.m.Count(i), counts[i]) << "input " << i;
}

// A failure the window still remembers from an earlier state of the case is not
// a failure of any school.
TEST(SchoolCompareErrors, AnEarlierFailureOfTheCaseIsNotCarriedIntoTheSchools) {
  CaseModel m;
  std::array<int, kInputCount + 1> counts{};
  counts[ebn] = 1;
  m.LoadCase(counts, false);
  m.FindTrk();
  m.SetLastError("an earlier failure");
  const SchoolComparison cmp = CompareSchools(m);
  for (const auto& s : cmp.schools) EXPECT_EQ(s.error, "") << s.madhhab;
  EXPECT_EQ(m.LastError(), "an earlier failure");
}

// The window's estate view hides the panel, and its refresh skips the exclusion
// pass; the comparison still decides each school's exclusion: the Hanafi
// grandfather excludes the full brother, the other schools let them share.
TEST(SchoolCompareErrors, EachSchoolDecidesItsExclusionWhileThePanelIsHidden) {
  CaseModel m;
  std::array<int, kInputCount + 1> counts{};
  counts[jd] = 1;
  counts[shg] = 1;
  m.LoadCase(counts, false);
  m.SetRefreshScope(RefreshScope::NotesOnly);  // as the estate view sets it
  m.FindTrk();
  const SchoolComparison cmp = CompareSchools(m);
  for (const auto& heir : cmp.heirs) {
    if (heir.kind != kFullBrother) continue;
    EXPECT_FALSE(heir.shares[Hanafi].present && heir.shares[Hanafi].value.U != 0);
    for (int s : {Maliki, Shafii, Hanbali})
      EXPECT_TRUE(heir.shares[s].present && heir.shares[s].value.U != 0) << "school " << s;
    return;
  }
  ADD_FAILURE() << "the full brother is no heir in any school";
}

constexpr int kMale = 0, kFemale = 1;

INSTANTIATE_TEST_SUITE_P(
    Classical, SchoolCompare,
    ::testing::Values(
        // The Hanafi grandfather stands as the father and excludes the brother; the
        // other schools let them share the estate as two brothers.
        CompareCase{"GrandfatherWithBrother",
                    kMale,
                    {{jd, 1}, {shg, 1}},
                    {},
                    {{kGrandfather, {"1/1", "1/2", "1/2", "1/2"}},
                     {kFullBrother, {"-", "1/2", "1/2", "1/2"}}},
                    {"", "", "", ""},
                    {kGrandfather, kFullBrother}},
        // Husband 1/2, mother 1/6, maternal siblings 1/3 leave the brother nothing;
        // Maliki and Shafii let him share the third with them as a maternal sibling.
        CompareCase{"Mushtaraka",
                    kFemale,
                    {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}},
                    {},
                    {{kHusband, {"1/2", "1/2", "1/2", "1/2"}},
                     {kMother, {"1/6", "1/6", "1/6", "1/6"}},
                     {kMaternalSiblings, {"1/6", "1/9", "1/9", "1/6"}},
                     {kFullBrother, {"0", "1/9", "1/9", "0"}}},
                    {"", "المشتركة", "المشتركة", ""},
                    {kMaternalSiblings, kFullBrother}},
        // Husband 3, mother 2, grandfather 1, sister 3 of six increased to nine; the
        // grandfather's and the sister's four split two to one on twenty-seven.
        // The Hanafi grandfather excludes the sister; in the Hanbali school the
        // program gives her nothing and the others their shares of six.
        CompareCase{"Akdariyya",
                    kFemale,
                    {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}},
                    {},
                    {{kHusband, {"1/2", "1/3", "1/3", "1/2"}},
                     {kMother, {"1/3", "2/9", "2/9", "1/3"}},
                     {kGrandfather, {"1/6", "8/27", "8/27", "1/6"}},
                     {kFullSister, {"-", "4/27", "4/27", "0"}}},
                    {"", "الأكدرية", "الأكدرية", "الأكدرية"},
                    {kHusband, kMother, kGrandfather, kFullSister}},
        // Husband 1/2, mother 1/6 leave a third. Maliki: the grandfather takes it
        // whole (without him the maternal siblings would have it and the paternal
        // brother nothing). Shafii and Hanbali: sharing with the brother gives each
        // a sixth. Hanafi: the grandfather excludes every sibling.
        CompareCase{"Malikiyya",
                    kFemale,
                    {{zoj, 1}, {om, 1}, {jd, 1}, {akhwaom, 2}, {akhab, 1}},
                    {},
                    {{kHusband, {"1/2", "1/2", "1/2", "1/2"}},
                     {kMother, {"1/6", "1/6", "1/6", "1/6"}},
                     {kGrandfather, {"1/3", "1/3", "1/6", "1/6"}},
                     {kPaternalBrother, {"-", "0", "1/6", "1/6"}}},
                    {"", "المالكية", "", ""},
                    {kGrandfather, kPaternalBrother}},
        // The same with a full brother.
        CompareCase{"LikeTheMalikiyya",
                    kFemale,
                    {{zoj, 1}, {om, 1}, {jd, 1}, {akhwaom, 2}, {shg, 1}},
                    {},
                    {{kGrandfather, {"1/3", "1/3", "1/6", "1/6"}},
                     {kFullBrother, {"-", "0", "1/6", "1/6"}}},
                    {"", "شبه المالكية", "", ""},
                    {kGrandfather, kFullBrother}},
        // Three grandmothers of the second generation share a sixth beside a son; the
        // Maliki school counts two of them (the mother's mother's mother and the
        // father's mother's mother), dropping the father's father's mother.
        CompareCase{"ThreeGrandmothers",
                    kMale,
                    {{ebn, 1}},
                    {{2, 1}, {2, 2}, {2, 3}},
                    {{kSons, {"5/6", "5/6", "5/6", "5/6"}},
                     {kGrandmothers, {"1/18", "1/12", "1/18", "1/18"}}},
                    {"", "", "", ""},
                    {kGrandmothers},
                    {-1, 2, -1, -1}},
        // The father's mother and the mother's mother's mother, entered in the Maliki
        // school, share the whole by return; the nearer paternal one excludes the
        // farther maternal one in the Hanafi and Hanbali schools and takes it alone.
        CompareCase{"NearPaternalGrandmother",
                    kMale,
                    {},
                    {{1, 2}, {2, 1}},
                    {{kGrandmothers, {"1/1", "1/2", "1/2", "1/1"}}},
                    {"", "", "", ""},
                    {kGrandmothers},
                    {1, -1, -1, 1},
                    Maliki},
        // A wife and a daughter leave 3/8: returned to the daughter in the Hanafi and
        // Hanbali schools (she takes 7/8), given to the organised treasury in the
        // Maliki and Shafii schools.
        CompareCase{"ReturnOrTreasury",
                    kMale,
                    {{zojat, 1}, {bnt, 1}, {BytAlmal, 1}},
                    {},
                    {{kWives, {"1/8", "1/8", "1/8", "1/8"}},
                     {kDaughter, {"7/8", "1/2", "1/2", "7/8"}},
                     {kTreasury, {"-", "3/8", "3/8", "-"}}},
                    {"", "", "", ""},
                    {kDaughter, kTreasury}},
        // Without a treasury entered every school returns the remainder.
        CompareCase{
            "ReturnInEverySchool",
            kMale,
            {{zojat, 1}, {bnt, 1}},
            {},
            {{kWives, {"1/8", "1/8", "1/8", "1/8"}}, {kDaughter, {"7/8", "7/8", "7/8", "7/8"}}},
            {"", "", "", ""},
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The grid the window, the print and the copy show: the schools as columns, the
// mark on the rows that differ, the special case last; the legend of the mark first
// under it. A case without dialogs attached.
TEST(SchoolCompareText, GridMarksDifferencesAndNamesTheSpecialCase) {
  CaseModel m;
  m.SetSex(1);
  std::array<int, kInputCount + 1> counts{};
  counts[zoj] = 1;
  counts[om] = 1;
  counts[akhwaom] = 2;
  counts[shg] = 1;
  m.LoadCase(counts, true);
  m.FindTrk();
  const SchoolComparison cmp = CompareSchools(m);
  const auto grid = ComparisonGrid(cmp, true);
  ASSERT_EQ(grid.size(), cmp.heirs.size() + 2);
  EXPECT_EQ(grid[0][2], "المذهب الحنفي");
  EXPECT_EQ(grid.back()[3], "المشتركة");
  EXPECT_EQ(grid.back()[2], "-");
  // The engine names the case in Arabic only; the English grid names it in English.
  EXPECT_EQ(ComparisonGrid(cmp, false).back()[3], "The mushtaraka");
  for (size_t r = 1; r + 1 < grid.size(); ++r)
    EXPECT_EQ(grid[r][0], cmp.heirs[r - 1].differs ? "*" : "") << grid[r][1];
  const auto notes = ComparisonNotes(cmp, false);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes[0].rfind("*", 0), 0u);
}

}  // namespace
}  // namespace zalvar
