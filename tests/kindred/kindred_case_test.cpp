// The kindred case's inputs: spouse rule, counts and their limits, school switches,
// sibling branches, intermediary groups, the descendants tree and the names row.
#include "kindred/kindred_case.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "kindred/kindred_db.h"

namespace zalvar {
namespace {

using Button = DescendantsTree::Button;

// A default case takes proximity counts (SetCount1), and substitution counts are refused there, so
// this helper switches to a substitution school, Maliki unless told otherwise.
KindredCase Substitution(int school = Maliki) {
  KindredCase k;
  k.SetSchool(school);
  return k;
}

// The first substitution row a user may type a count into.
int TypedRow(const KindredCase& k) {
  // Rows whose count is derived from tree, branch or group inputs are skipped, as typing into them
  // is refused.
  for (int id : k.Relations().NzlGridOrder())
    if (!k.IsDerivedCount2(id) && k.Relations().Nzl(id)->No2 > 100) return id;
  // Zero means no such row; DerivedSubstitutionCountsAreRefused asserts against it before use.
  return 0;
}

int IdOfNo2(const KindredCase& k, int no2) {
  // One No2 may be listed under several ids; the first is taken.
  return k.Relations().NzlIdsOf(no2).front();
}

// Remainder after the spouse's share: a husband's half leaves 1/2, four wives leave 3/4, no spouse
// leaves 1/1. A man cannot have a husband and five wives are refused, and the refusal leaves the
// wife count at 0.
TEST(KindredSpouse, RuleSetsSelectorAndRemainder) {
  KindredCase k;
  k.SetMale(false);
  k.SetHusband(true);
  EXPECT_EQ(k.WifCount(), 1);
  EXPECT_EQ(k.SpouseRemainder(), (frec{1, 2}));
  k.SetHusband(false);
  EXPECT_EQ(k.WifCount(), 0);
  EXPECT_EQ(k.SpouseRemainder(), (frec{1, 1}));
  k.SetMale(true);
  k.SetWives(4);
  EXPECT_EQ(k.SpouseRemainder(), (frec{3, 4}));
  k.SetWives(0);
  EXPECT_EQ(k.SpouseRemainder(), (frec{1, 1}));
  EXPECT_THROW(k.SetWives(5), KindredInputError);
  EXPECT_THROW(k.SetHusband(true), KindredInputError);
  EXPECT_EQ(k.WifCount(), 0);
}

// Counts run from 0 to 200; a refused value leaves the old 3 in place, and 337 is refused as a
// relation number.
TEST(KindredCounts, OutOfRangeIsRefusedAndTheOldValueStays) {
  KindredCase k;
  k.SetCount1(1, 3);
  for (int bad : {-1, 201, 100000}) {
    EXPECT_THROW(k.SetCount1(1, bad), KindredInputError) << bad;
    EXPECT_EQ(k.Count1(1), 3);
  }
  EXPECT_THROW(k.SetCount1(337, 1), KindredInputError);
  k.SetCount1(1, 200);
  EXPECT_EQ(k.Count1(1), 200);
}

// Relation 23 is stored as 1 whatever larger count is given, while relation 1 keeps its 3.
TEST(KindredCounts, AnAscendantExistsAtMostOnce) {
  KindredCase k;
  k.SetCount1(23, 3);  // أب أم
  EXPECT_EQ(k.Count1(23), 1);
  k.SetCount1(1, 3);  // ابن بنت
  EXPECT_EQ(k.Count1(1), 3);
}

// These rows get their counts from tree, branch or group inputs, so typing into them throws; a
// typed row accepts 2, refuses 201 and keeps 2.
TEST(KindredCounts, DerivedSubstitutionCountsAreRefused) {
  KindredCase k = Substitution();
  for (int no2 : {1, 22, 77, 92, 109, 110}) {
    const int id = IdOfNo2(k, no2);
    EXPECT_TRUE(k.IsDerivedCount2(id)) << no2;
    EXPECT_THROW(k.SetCount2(id, 1), KindredInputError) << no2;
  }
  const int typed = TypedRow(k);
  ASSERT_NE(typed, 0);
  k.SetCount2(typed, 2);
  EXPECT_EQ(k.Count2(typed), 2);
  EXPECT_THROW(k.SetCount2(typed, 201), KindredInputError);
  EXPECT_EQ(k.Count2(typed), 2);
}

// Moving between substitution schools keeps counts and sibling tables; passing through Hanafi
// clears them, so back in Shafii the typed count is 0 and the tables equal Empty().
TEST(KindredSchool, SwitchesAmongSubstitutionSchoolsKeepTheInput) {
  KindredCase k = Substitution(Maliki);
  const int typed = TypedRow(k);
  k.SetCount2(typed, 2);
  k.SetDeadSiblings(2, 1);
  k.SetSchool(Shafii);
  EXPECT_EQ(k.Count2(typed), 2);
  EXPECT_EQ(k.Tables().EBL1[1].C, 1);
  k.SetSchool(Hanafi);
  k.SetSchool(Shafii);
  EXPECT_EQ(k.Count2(typed), 0);
  EXPECT_EQ(k.Tables(), KindredInputTables::Empty());
}

// The proximity count is gone after a trip through Maliki, and a refused school 4 leaves Hanafi in
// place.
TEST(KindredSchool, HanafiCountsAreClearedWhenTheSchoolChanges) {
  KindredCase k;
  k.SetCount1(1, 2);
  k.SetSchool(Maliki);
  k.SetSchool(Hanafi);
  EXPECT_EQ(k.Count1(1), 0);
  EXPECT_THROW(k.SetSchool(4), KindredInputError);
  EXPECT_EQ(k.School(), Hanafi);
}

// With nothing entered, a substitution case reports no errors, holds one RhmRes row and an empty
// Mdlon.
TEST(KindredSchool, SubstitutionWithoutRelativesGivesAnEmptyResult) {
  KindredCase k = Substitution(Hanbali);
  EXPECT_TRUE(k.CalcError().empty());
  EXPECT_TRUE(k.Errors().empty());
  EXPECT_EQ(k.RhmRes().size(), 1u);
  EXPECT_TRUE(k.Mdlon().empty());
}

// Group numbers by No2; 22 and 338 belong to no group and give 0.
TEST(KindredGroups, GetGroupFindsTheGroupOfARelation) {
  const KindredCase k;
  const std::pair<int, int> cases[] = {{109, 1}, {110, 1}, {67, 15}, {77, 20},
                                       {76, 32}, {22, 0},  {338, 0}};
  for (auto [no2, group] : cases) EXPECT_EQ(k.GetGroup(no2), group) << no2;
}

// SetIntermediaries(group, kind, n) keeps n child rows for that group and kind, numbered from 1 in
// PSno, and FindAmaError1 reports the table error until their children are entered. Row 109 then
// sums the first numbers (1 + 0 = 1) and row 110 the second (2 + 1 = 3). Cutting n to 1 drops the
// second row and its 1, leaving 2; n = 0 clears the rows and both counts.
TEST(KindredGroups, IntermediaryCountsMakeChildRows) {
  KindredCase k = Substitution();
  k.SetIntermediaries(1, 2, 2);
  ASSERT_EQ(k.Tables().akChild.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(k.Tables().akChild[i].FName, "عمة شقيقة");
    EXPECT_EQ(k.Tables().akChild[i].PSno, i + 1);
  }
  const int first = k.Tables().akChild[0].id;
  const int second = k.Tables().akChild[1].id;
  EXPECT_TRUE(k.FindAmaError1());
  EXPECT_EQ(k.Errors().front(), TableDataError(true));
  k.SetIntermediaryChildren(first, 1, 2);
  k.SetIntermediaryChildren(second, 0, 1);
  EXPECT_FALSE(k.FindAmaError1());
  EXPECT_EQ(k.Count2(IdOfNo2(k, 109)), 1);
  EXPECT_EQ(k.Count2(IdOfNo2(k, 110)), 3);
  k.SetIntermediaries(1, 2, 1);
  ASSERT_EQ(k.Tables().akChild.size(), 1u);
  EXPECT_EQ(k.Tables().akChild[0].id, first);
  EXPECT_EQ(k.Count2(IdOfNo2(k, 110)), 2);
  k.SetIntermediaries(1, 2, 0);
  EXPECT_TRUE(k.Tables().akChild.empty());
  EXPECT_EQ(k.Count2(IdOfNo2(k, 109)), 0);
  EXPECT_EQ(k.Count2(IdOfNo2(k, 110)), 0);
  EXPECT_THROW(k.SetIntermediaries(1, 1, 1), KindredInputError);  // no kind 1 in group 1
}

// Group 15 takes no sons: the 3 given first is stored as 0 in S, and row 67 gets the 2.
TEST(KindredGroups, DaughtersOnlyGroupsHaveNoSons) {
  KindredCase k = Substitution();
  k.SetIntermediaries(15, 1, 1);
  const int child = k.Tables().akChild.front().id;
  k.SetIntermediaryChildren(child, 3, 2);
  EXPECT_EQ(k.Tables().akChild.front().S, 0);
  EXPECT_EQ(k.Count2(IdOfNo2(k, 67)), 2);
}

// Each dead sibling of kind 2 gives two rows named with the sibling's number; kind 1 gives one row
// per sibling.
TEST(KindredBranches, DeadSiblingsMakeNamedRows) {
  KindredCase k = Substitution();
  k.SetDeadSiblings(2, 2);
  std::vector<std::string> names;
  for (const auto& r : k.Tables().EBL2) names.push_back(r.NName);
  EXPECT_EQ(names,
            (std::vector<std::string>{"ابن شقيقة 1", "بنت شقيقة 1", "ابن شقيقة 2", "بنت شقيقة 2"}));
  k.SetDeadSiblings(1, 2);
  names.clear();
  for (const auto& r : k.Tables().EBL2)
    if (r.idL1 == 1) names.push_back(r.NName);
  EXPECT_EQ(names, (std::vector<std::string>{"بنت شقيق 1", "بنت شقيق 2"}));
}

// One child on a branch row makes one grandchild row, and ChkErrorEB3 stays true until that row
// has its numbers, which then feed rows 79 and 80 (1 and 2). A child on the daughters' row reopens
// the error, and removing the siblings clears both tables and the counts.
TEST(KindredBranches, GrandchildrenGiveTheCountsOnceComplete) {
  KindredCase k = Substitution();
  k.SetDeadSiblings(2, 1);
  const int sons = k.Tables().EBL2[0].id;       // sister 1's sons
  const int daughters = k.Tables().EBL2[1].id;  // sister 1's daughters
  k.SetSiblingChildren(sons, 1);
  ASSERT_EQ(k.Tables().EBL3.size(), 1u);
  EXPECT_EQ(k.Tables().EBL3[0].NName, "ابن 1 شقيقة 1");
  EXPECT_TRUE(k.ChkErrorEB3());
  k.SetGrandchildren(k.Tables().EBL3[0].id, 1, 2);
  EXPECT_FALSE(k.ChkErrorEB3());
  EXPECT_EQ(k.Count2(IdOfNo2(k, 79)), 1);
  EXPECT_EQ(k.Count2(IdOfNo2(k, 80)), 2);
  k.SetSiblingChildren(daughters, 1);
  EXPECT_TRUE(k.ChkErrorEB3());
  EXPECT_EQ(k.Errors().front(), TableDataError(true));
  k.SetDeadSiblings(2, 0);
  EXPECT_TRUE(k.Tables().EBL2.empty());
  EXPECT_TRUE(k.Tables().EBL3.empty());
  EXPECT_EQ(k.Count2(IdOfNo2(k, 79)), 0);
  EXPECT_EQ(k.Count2(IdOfNo2(k, 80)), 0);
}

// A son below root 2 reaches the depth limit, so nothing more fits below it; the chain of three
// below root 0 stops the same way. Relation lists the kinship words from the node up to its root.
// Deleting a node removes its subtree, and the first root cannot be deleted.
TEST(KindredTree, ButtonsAndDepth) {
  KindredCase k = Substitution();
  const auto& t = k.Tree();
  const int root2 = t.Roots()[2];
  EXPECT_FALSE(t.ButtonsFor(root2).sonSameLevel);
  EXPECT_FALSE(t.ButtonsFor(root2).remove);
  const int child = k.TreeAdd(Button::SonBelow, root2);
  EXPECT_EQ(t.Relation(child, true), "ابن بنت ابن ابن ");
  EXPECT_EQ(t.At(child).text, "4-ابن");
  EXPECT_FALSE(t.ButtonsFor(child).sonBelow);
  EXPECT_THROW(k.TreeAdd(Button::DaughterBelow, child), KindredInputError);
  const int root0 = t.Roots()[0];
  const int a = k.TreeAdd(Button::DaughterBelow, root0);
  const int b = k.TreeAdd(Button::SonBelow, a);
  const int c = k.TreeAdd(Button::DaughterBelow, b);
  EXPECT_EQ(t.Relation(c, true), "بنت ابن بنت بنت ");
  EXPECT_THROW(k.TreeAdd(Button::SonBelow, c), KindredInputError);
  EXPECT_EQ(t.Relation(c, false), "dat son dat dat ");
  // A second daughter root follows the first and can be deleted; the first cannot.
  const int extra = k.TreeAdd(Button::DaughterSameLevel, root0);
  EXPECT_EQ(t.Roots()[1], extra);
  EXPECT_TRUE(t.ButtonsFor(extra).remove);
  EXPECT_EQ(k.TreeColour(a), DescendantsTree::Colour::Black);
  // The son of a son's son's daughter stands one generation from his heir; the
  // great-grandchild of a daughter three: the nearer degree excludes her.
  EXPECT_EQ(k.TreeColour(c), DescendantsTree::Colour::Red);
  k.TreeDelete(a);
  EXPECT_FALSE(t.Has(b));
  EXPECT_THROW(k.TreeDelete(root0), KindredInputError);
}

// TextLines gives one line per node, one tab per level below its root, then the serial, a dash and
// the kinship word, and Parse rebuilds the same tree from them. Parse refuses each broken list
// below and reports why through error.
TEST(KindredTree, TextFormRoundTripsAndRefusesTooDeep) {
  DescendantsTree t;
  const int d = t.Add(Button::DaughterBelow, t.Roots()[0], true);
  t.Add(Button::SonBelow, d, true);
  t.Add(Button::DaughterSameLevel, t.Roots()[1], true);
  const auto lines = t.TextLines();
  EXPECT_EQ(lines, (std::vector<std::string>{"0-بنت", "\t4-بنت", "\t\t5-ابن", "1-بنت ابن",
                                             "6-بنت ابن", "2-بنت ابن ابن"}));
  std::string error;
  const auto parsed = DescendantsTree::Parse(lines, error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->TextLines(), lines);

  const std::vector<std::vector<std::string>> broken = {
      {"0-بنت", "1-بنت ابن"},                                           // a root missing
      {"1-بنت ابن", "0-بنت", "2-بنت ابن ابن"},                          // roots out of order
      {"0-بنت", "\t\t4-ابن", "1-بنت ابن", "2-بنت ابن ابن"},             // skips a level
      {"0-بنت", "\tx-ابن", "1-بنت ابن", "2-بنت ابن ابن"},               // no serial
      {"0-بنت", "1-بنت ابن", "2-بنت ابن ابن", "\t3-ابن", "\t\t4-ابن"},  // fifth generation
      {"0-بنت", "\t3-أخ", "1-بنت ابن", "2-بنت ابن ابن"}};               // not a son or a daughter
  for (const auto& b : broken) EXPECT_FALSE(DescendantsTree::Parse(b, error)) << b.size();
}

// Reset(true) drops the added son but keeps the added root, marked excluded, so four nodes remain
// and the first root stays unmarked.
TEST(KindredTree, ResetKeepsFurtherRootsMarkedExcluded) {
  DescendantsTree t;
  t.Add(Button::SonBelow, t.Roots()[0], true);
  const int extra = t.Add(Button::DaughterSameLevel, t.Roots()[0], true);
  t.Reset(true);
  EXPECT_EQ(t.NodeCount(), 4);
  EXPECT_TRUE(t.At(extra).excludedMark);
  EXPECT_FALSE(t.At(t.Roots()[0]).excludedMark);
}

// The name follows relation 2 when a wife's column is added before it, ending at index 3 of four
// rows; DelAllBtnClick clears the inputs, leaving two rows and no name.
TEST(KindredNames, ANameStaysWithItsPersonAcrossRecalculations) {
  KindredCase k;
  k.SetCount1(1, 1);
  k.SetCount1(2, 1);
  k.SetName(2, "Fatima");
  k.SetWives(1);  // a wife's column comes first now
  ASSERT_EQ(k.RhmRes().size(), 4u);
  EXPECT_EQ(k.RhmRes()[3][rhm_row::kName], "Fatima");
  EXPECT_EQ(k.RhmRes()[2][rhm_row::kName], "");
  EXPECT_THROW(k.SetName(4, "x"), KindredInputError);
  k.DelAllBtnClick();
  EXPECT_EQ(k.RhmRes().size(), 2u);
  EXPECT_EQ(k.RhmRes()[1][rhm_row::kName], "");
}

// A number gives that row, a name its row (97 here) and empty text row 1; once zero rows are
// hidden only 97 is shown, so searching 12 returns 0.
TEST(KindredSearch, FindsByNumberOrName) {
  KindredCase k;
  EXPECT_EQ(k.SearchRow("12"), 12);
  EXPECT_EQ(k.SearchRow("عمة"), 97);
  EXPECT_EQ(k.SearchRow(""), 1);
  k.SetCount1(97, 1);
  k.SetHideZeros(true);
  EXPECT_EQ(k.ProximityGridRows(), (std::vector<int>{97}));
  EXPECT_EQ(k.SearchRow("12"), 0);
}

// The label starts with the text for all classes; a count in relation 151 gives class 4-4, and
// MakeArEn(false) switches both label and description to English.
TEST(KindredClass, LabelAndDescription) {
  KindredCase k;
  EXPECT_EQ(k.ClassText(), "الصنف: الكل");
  k.SetCount1(151, 1);
  EXPECT_EQ(k.ClassText(), "الصنف: 4-4");
  k.MakeArEn(false);
  EXPECT_EQ(k.ClassText(), "Group: 4-4");
  EXPECT_EQ(k.ClassDescription().rfind("The Offspring of(Then Uncles(Mth)", 0), 0u);
}

// The substitution method does not sort relatives into classes: a class found by the
// proximity method before the switch must not stay on the label of a substitution case.
TEST(KindredClass, SubstitutionSchoolsShowNoClassOfTheProximityMethod) {
  KindredCase k = Substitution(Hanafi);
  k.SetCount1(151, 1);
  ASSERT_NE(k.ClassNumber(), 0);
  // The class found under Hanafi is dropped on the switch, and the label goes back to the text of
  // an empty case.
  k.SetSchool(Shafii);
  EXPECT_EQ(k.ClassNumber(), 0);
  EXPECT_EQ(k.ClassText(), "الصنف: الكل");
}

}  // namespace
}  // namespace zalvar

namespace zalvar {
namespace {

// Each test gets a fresh folder for its database, made in SetUp and removed with its contents in
// TearDown.
class KindredStore : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zalvar-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::filesystem::path folder_;
};

// StoreTo writes the case so that relation n's Count1 sits at index n - 1 of ReadRhm, an excluded
// count included. After the switch to Hanbali the stored tables hold one group 1 kind 2 row, two
// branch rows and 37 akMain rows, and the Rhm counts sum to 0.
TEST_F(KindredStore, TheDatabaseShowsWhatTheCaseHolds) {
  KindredDb db = KindredDb::Open(folder_);
  const KindredRelations relations = KindredRelations::FromDb(db);
  KindredCase k(relations);
  k.SetCount1(97, 2);
  k.SetCount1(243, 1);  // excluded, and still stored as entered
  k.StoreTo(db);
  const auto rhm = db.ReadRhm();
  EXPECT_EQ(rhm[96].Count1, 2);
  EXPECT_EQ(rhm[242].Count1, 1);

  k.SetSchool(Hanbali);
  k.SetIntermediaries(1, 2, 1);
  k.SetDeadSiblings(5, 1);
  k.StoreTo(db);
  ASSERT_TRUE(db.DoSql("select count(*) from akChild where gId=1 and KId=2"));
  EXPECT_EQ(db.Sql().Scratch().FirstInt(), 1);
  ASSERT_TRUE(db.DoSql("select NName from EBL2 order by id"));
  ASSERT_EQ(db.Sql().Scratch().rows.size(), 2u);
  EXPECT_EQ(SqlValueText(db.Sql().Scratch().rows[0][0]), "ابن أخ/ت لأم 1");
  ASSERT_TRUE(db.DoSql("select count(*) from akMain"));
  EXPECT_EQ(db.Sql().Scratch().FirstInt(), 37);
  ASSERT_TRUE(db.DoSql("select sum(Count1) from Rhm"));
  EXPECT_EQ(db.Sql().Scratch().FirstInt(), 0);
}

// Dropping a table makes the second StoreTo fail; it throws KindredDbError and the stored count
// stays at the first write's 1, not 5.
TEST_F(KindredStore, AFailedWriteIsReportedAndUndone) {
  KindredDb db = KindredDb::Open(folder_);
  KindredCase k;
  k.SetCount1(1, 1);
  k.StoreTo(db);
  k.SetCount1(1, 5);
  ASSERT_TRUE(db.DoSql("drop table akChild"));
  EXPECT_THROW(k.StoreTo(db), KindredDbError);
  EXPECT_EQ(db.ReadRhm()[0].Count1, 1);
}

}  // namespace
}  // namespace zalvar

namespace zalvar {
namespace {

// The same structured input entered in two orders gives the same counts and errors.
TEST(KindredOrder, StructuredInputDoesNotDependOnEntryOrder) {
  using Step = std::function<void(KindredCase&)>;
  // Builds a step that gives the nth row of group g and kind k the numbers 1 and nth; rows are
  // matched by their place among rows of that group and kind, so the step does not depend on ids
  // set by earlier steps.
  const auto child = [](int g, int k, int nth) {
    return [=](KindredCase& c) {
      int seen = 0;
      for (const auto& r : c.Tables().akChild)
        if (r.gId == g && r.KId == k && ++seen == nth) c.SetIntermediaryChildren(r.id, 1, nth);
    };
  };
  // Each child step needs its group step to have run first, and both orders below keep that.
  const std::vector<Step> first = {
      [](KindredCase& c) { c.SetIntermediaries(1, 2, 2); },
      [](KindredCase& c) { c.SetIntermediaries(2, 1, 1); },
      child(1, 2, 1),
      child(1, 2, 2),
      child(2, 1, 1),
      [](KindredCase& c) { c.SetDeadSiblings(4, 1); },
      [](KindredCase& c) { c.SetDeadSiblings(2, 2); },
  };
  const std::vector<size_t> orders[] = {{0, 1, 2, 3, 4, 5, 6}, {6, 1, 4, 5, 0, 3, 2}};
  std::vector<std::vector<int>> counts;
  // For each order a fresh case collects every substitution count plus the two error flags, and
  // the two vectors must match.
  for (const auto& order : orders) {
    KindredCase k = Substitution();
    for (size_t i : order) first[i](k);
    std::vector<int> c;
    for (const auto& r : k.Relations().NzlRows()) c.push_back(k.Count2(r.id));
    c.push_back(k.FindAmaError1());
    c.push_back(k.ChkErrorEB3());
    counts.push_back(c);
  }
  EXPECT_EQ(counts[0], counts[1]);
}

}  // namespace
}  // namespace zalvar

namespace zalvar {
namespace {

// One sister with one son, whose children are 1 son and 2 daughters, gives three share lines:
// Hanbali gives each 1/9, Maliki gives the son 2/12 against 1/12 for each daughter. A second
// argument of 0 gives no lines.
TEST(KindredBranches, ShareLinesOfSiblingsGrandchildren) {
  for (int school : {Maliki, Hanbali}) {
    KindredCase k = Substitution(school);
    k.SetDeadSiblings(2, 1);
    k.SetSiblingChildren(k.Tables().EBL2[0].id, 1);
    k.SetSiblingChildren(k.Tables().EBL2[1].id, 0);
    k.SetGrandchildren(k.Tables().EBL3[0].id, 1, 2);
    std::vector<std::string> lines;
    for (const auto& l : k.FillMemoEB3(19, 1, 3)) lines.push_back(l.Text());
    if (school == Hanbali) {
      EXPECT_EQ(lines,
                (std::vector<std::string>{"1-ابن1 ابن 1 شقيقة 1;1/9", "2-بنت1 ابن 1 شقيقة 1;1/9",
                                          "3-بنت2 ابن 1 شقيقة 1;1/9"}));
    } else {
      EXPECT_EQ(lines,
                (std::vector<std::string>{"1-ابن1 ابن 1 شقيقة 1;2/12", "2-بنت1 ابن 1 شقيقة 1;1/12",
                                          "3-بنت2 ابن 1 شقيقة 1;1/12"}));
    }
    EXPECT_TRUE(k.FillMemoEB3(19, 0, 3).empty());
  }
}

}  // namespace
}  // namespace zalvar

namespace zalvar {
namespace {

bool HasArabicLetter(const std::string& s) {
  // Lead bytes of the Arabic block U+0600..U+06FF in UTF-8.
  for (unsigned char c : s)
    if (c >= 0xD8 && c <= 0xDB) return true;
  return false;
}

// Only ASCII letters count, so digits and punctuation inside an Arabic text do not make it Latin.
bool HasLatinLetter(const std::string& s) {
  for (unsigned char c : s)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return false;
}

// Each action must throw KindredInputError whose Arabic text holds Arabic and no ASCII letters,
// whose English text holds no Arabic, and whose what() equals the English text. Every action
// starts from a fresh default case, so those needing a substitution school set one first.
TEST(KindredRefusals, SpeakBothLanguages) {
  struct Refusal {
    const char* what;
    std::function<void(KindredCase&)> act;
  };
  const Refusal refusals[] = {
      {"wives of a woman",
       [](KindredCase& k) {
         k.SetMale(false);
         k.SetWives(1);
       }},
      {"five wives", [](KindredCase& k) { k.SetWives(5); }},
      {"husband of a man", [](KindredCase& k) { k.SetHusband(true); }},
      {"school 4", [](KindredCase& k) { k.SetSchool(4); }},
      {"no relation", [](KindredCase& k) { k.SetCount1(9999, 1); }},
      {"count too large", [](KindredCase& k) { k.SetCount1(1, 201); }},
      {"proximity count in Maliki",
       [](KindredCase& k) {
         k.SetSchool(Maliki);
         k.SetCount1(1, 1);
       }},
      {"substitution count in Hanafi", [](KindredCase& k) { k.SetCount2(TypedRow(k), 1); }},
      {"derived count",
       [](KindredCase& k) {
         k.SetSchool(Maliki);
         k.SetCount2(IdOfNo2(k, 1), 1);
       }},
      {"substitution count too large",
       [](KindredCase& k) {
         k.SetSchool(Maliki);
         k.SetCount2(TypedRow(k), 500);
       }},
      {"tree in Hanafi", [](KindredCase& k) { k.TreeAdd(Button::SonBelow, 1); }},
      {"tree too deep",
       [](KindredCase& k) {
         k.SetSchool(Maliki);
         int n = k.Tree().Roots()[2];
         // Five sons below root 2 exceed the depth limit, so the refusal comes before the loop
         // ends.
         for (int i = 0; i < 5; ++i) n = k.TreeAdd(Button::SonBelow, n);
       }},
      {"first root deleted",
       [](KindredCase& k) {
         k.SetSchool(Maliki);
         k.TreeDelete(k.Tree().Roots()[0]);
       }},
      {"sibling kind 6",
       [](KindredCase& k) {
         k.SetSchool(Maliki);
         k.SetDeadSiblings(6, 1);
       }},
      {"dead siblings too many",
       [](KindredCase& k) {
         k.SetSchool(Maliki);
         k.SetDeadSiblings(1, 300);
       }},
      {"group without the kind",
       [](KindredCase& k) {
         k.SetSchool(Maliki);
         k.SetIntermediaries(1, 1, 1);
       }},
      {"no intermediary row",
       [](KindredCase& k) {
         k.SetSchool(Maliki);
         k.SetIntermediaryChildren(999, 1, 0);
       }},
      {"no question", [](KindredCase& k) { k.SetQuestion(9, true); }},
      {"no result column", [](KindredCase& k) { k.SetName(40, "x"); }},
  };
  for (const Refusal& r : refusals) {
    KindredCase k;
    try {
      r.act(k);
      // Reached only when the action returned without throwing; any other exception type leaves
      // the loop and fails the test.
      ADD_FAILURE() << r.what << ": not refused";
    } catch (const KindredInputError& e) {
      EXPECT_TRUE(HasArabicLetter(e.Text(true))) << r.what << ": " << e.Text(true);
      EXPECT_FALSE(HasLatinLetter(e.Text(true))) << r.what << ": " << e.Text(true);
      EXPECT_FALSE(HasArabicLetter(e.Text(false))) << r.what << ": " << e.Text(false);
      EXPECT_EQ(e.Text(false), e.what()) << r.what;
    }
  }
}

}  // namespace
}  // namespace zalvar
