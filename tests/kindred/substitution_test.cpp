// The substitution method through the kindred case: exclusion, the substituted case
// through the main engine, the descendant levels and the line handlers.
#include "kindred/substitution.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/checked.h"

namespace zalvar {
namespace {

using Button = DescendantsTree::Button;

// The row of relation `no2` that the school shows.
int RowOf(const KindredCase& k, int no2) {
  for (int id : k.Relations().NzlIdsOf(no2))
    if (k.InSchoolFilter(id)) return id;
  return 0;
}

void Set(KindredCase& k, int no2, int count) {
  const int id = RowOf(k, no2);
  ASSERT_NE(id, 0) << no2;
  k.SetCount2(id, count);
}

KindredCase Case(int school, std::initializer_list<std::pair<int, int>> counts, int wives = 0) {
  KindredCase k;
  k.SetSchool(school);
  if (wives > 0) k.SetWives(wives);
  for (auto [no2, c] : counts) Set(k, no2, c);
  return k;
}

// Every person line as "label;U/D" over the common base.
std::vector<std::string> Lines(const KindredCase& k) {
  std::vector<std::string> out;
  for (size_t c = 1; c < k.RhmRes().size(); ++c)
    out.push_back(k.RhmRes()[c][rhm_row::kRelation] + ";" + k.RhmRes()[c][rhm_row::kFraction]);
  return out;
}

frec Sum(const KindredCase& k) {
  frec s{0, 1};
  for (const auto& l : k.PersonLines()) {
    s = Reduced({Add(Mul(s.U, l.D), Mul(l.U, s.D)), Mul(s.D, l.D)});
  }
  return s;
}

// A group's dead intermediaries of one kind with their children.
void Group(KindredCase& k, int g, int kind, std::vector<std::pair<int, int>> children) {
  k.SetIntermediaries(g, kind, static_cast<int>(children.size()));
  size_t i = 0;
  for (const auto& c : k.Tables().akChild)
    if (c.gId == g && c.KId == kind && i < children.size()) {
      const auto [s, d] = children[i++];
      k.SetIntermediaryChildren(c.id, s, d);
    }
}

using Expected = std::vector<std::string>;

// Directly typed relatives: each line handler with its degrees and boxes, the exclusion
// among the lines, the grandmother lines of each school and the spouse's part.
struct TypedRow {
  const char* name;
  int school;
  std::vector<std::pair<int, int>> counts;
  int wives;
  std::vector<int> ticked;
  Expected lines;
};

class SubstitutionTyped : public ::testing::TestWithParam<TypedRow> {};

TEST_P(SubstitutionTyped, PersonLines) {
  const TypedRow& r = GetParam();
  KindredCase k;
  k.SetSchool(r.school);
  if (r.wives > 0) k.SetWives(r.wives);
  if (r.wives < 0) {
    k.SetMale(false);
    k.SetHusband(true);
  }
  for (auto [no2, c] : r.counts) Set(k, no2, c);
  for (int q : r.ticked) k.SetQuestion(q, true);
  EXPECT_EQ(Lines(k), r.lines);
  EXPECT_TRUE(k.Errors().empty());
  EXPECT_EQ(Sum(k), (frec{1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, SubstitutionTyped,
    ::testing::Values(
        TypedRow{"mother_father_takes_the_mother_line", Shafii, {{23, 1}}, 0, {}, {"23-أب أم;1/1"}},
        TypedRow{"husband_takes_half", Shafii, {{23, 1}}, -1, {}, {"0-زوج;1/2", "23-أب أم;1/2"}},
        TypedRow{"wives_take_a_quarter",
                 Shafii,
                 {{23, 1}},
                 2,
                 {},
                 {"0-زوجة;1/8", "0-زوجة;1/8", "23-أب أم;6/8"}},
        TypedRow{"three_maternal_uncles_one_entry_each",
                 Maliki,
                 {{101, 3}},
                 0,
                 {},
                 {"101-خال شقيق;1/3", "101-خال شقيق;1/3", "101-خال شقيق;1/3"}},
        TypedRow{"maternal_uncle_and_aunt_two_to_one",
                 Maliki,
                 {{101, 1}, {102, 1}},
                 0,
                 {},
                 {"101-خال شقيق;2/3", "102-خالة شقيقة;1/3"}},
        TypedRow{"hanbali_maternal_uncle_and_aunt_equal",
                 Hanbali,
                 {{101, 1}, {102, 1}},
                 0,
                 {},
                 {"101-خال شقيق;1/2", "102-خالة شقيقة;1/2"}},
        TypedRow{"hanbali_brother_and_two_sisters_equal",
                 Hanbali,
                 {{101, 1}, {102, 2}},
                 0,
                 {},
                 {"101-خال شقيق;1/3", "102-خالة شقيقة;1/3", "102-خالة شقيقة;1/3"}},
        TypedRow{"mother_grandparents_two_to_one",
                 Maliki,
                 {{26, 1}, {27, 1}},
                 0,
                 {},
                 {"26-أب أب أم;2/3", "27-أم أب أم;1/3"}},
        TypedRow{"mother_grandparents_five_to_one_when_asked",
                 Maliki,
                 {{26, 1}, {27, 1}},
                 0,
                 {1},
                 {"26-أب أب أم;5/6", "27-أم أب أم;1/6"}},
        TypedRow{"mother_side_at_third_degree",
                 Shafii,
                 {{37, 1}, {38, 1}},
                 0,
                 {},
                 {"37-أب أم أب أم;2/3", "38-أم أم أب أم;1/3"}},
        TypedRow{"father_and_mother_lines_with_a_wife",
                 Maliki,
                 {{97, 2}, {101, 1}},
                 1,
                 {},
                 {"0-زوجة;1/4", "97-عمة شقيقة;1/4", "97-عمة شقيقة;1/4", "101-خال شقيق;1/4"}},
        TypedRow{"father_line_excludes_the_grandfather_line",
                 Maliki,
                 {{97, 1}, {129, 1}},
                 0,
                 {},
                 {"97-عمة شقيقة;1/1"}},
        TypedRow{"maliki_nearer_degree_excludes_the_mother_side",
                 Maliki,
                 {{97, 1}, {26, 1}},
                 0,
                 {},
                 {"97-عمة شقيقة;1/1"}},
        TypedRow{"hanbali_nearest_on_each_side",
                 Hanbali,
                 {{97, 1}, {26, 1}},
                 0,
                 {},
                 {"97-عمة شقيقة;2/3", "26-أب أب أم;1/3"}},
        TypedRow{"maliki_father_excludes_his_mother_line",
                 Maliki,
                 {{97, 1}, {24, 1}},
                 0,
                 {},
                 {"97-عمة شقيقة;1/1"}},
        TypedRow{"shafii_father_excludes_his_mother_line",
                 Shafii,
                 {{97, 1}, {24, 1}},
                 0,
                 {},
                 {"97-عمة شقيقة;1/1"}},
        TypedRow{"hanbali_grandmother_inherits_beside_her_son",
                 Hanbali,
                 {{97, 1}, {24, 1}},
                 0,
                 {},
                 {"97-عمة شقيقة;5/6", "24-أب أم أب;1/6"}},
        TypedRow{"mother_line_fourth_degree_both_sides",
                 Maliki,
                 {{57, 1}, {61, 1}},
                 0,
                 {},
                 {"57-أب أب أب أب أم;2/3", "61-أب أب أم أب أم;1/3"}},
        TypedRow{"grandfather_line_third_degree_both_sides",
                 Maliki,
                 {{43, 1}, {40, 1}},
                 0,
                 {},
                 {"43-أب أب أم أب أب;2/3", "40-أب أم أم أب أب;1/3"}},
        TypedRow{"grandfather_line_third_degree_asked",
                 Maliki,
                 {{43, 1}, {40, 1}},
                 0,
                 {4},
                 {"43-أب أب أم أب أب;5/6", "40-أب أم أم أب أب;1/6"}},
        TypedRow{"mother_mother_line_third_degree",
                 Shafii,
                 {{53, 1}, {55, 1}},
                 0,
                 {},
                 {"53-أب أب أب أم أم;2/3", "55-أب أم أب أم أم;1/3"}},
        TypedRow{
            "great_grandmother_line_whole", Hanbali, {{41, 1}}, 0, {}, {"41-أب أم أم أم أب;1/1"}},
        TypedRow{"maliki_grandfather_mother_takes_a_third_beside_one_sibling",
                 Maliki,
                 {{340, 1}, {129, 1}},
                 0,
                 {},
                 {"340-أم أب أب;1/3", "129-عمة أب شقيقة;2/3"}},
        TypedRow{"sibling_case_full_and_half_sisters",
                 Shafii,
                 {{129, 1}, {132, 2}},
                 0,
                 {},
                 {"129-عمة أب شقيقة;6/8", "132-عمة أب لأب;1/8", "132-عمة أب لأب;1/8"}},
        TypedRow{"two_grandfather_lines_one_grandfather",
                 Maliki,
                 {{199, 1}, {339, 1}, {144, 1}},
                 0,
                 {},
                 {"144-عمة أم لأب;1/3", "199-خالة أب أب شقيقة;2/3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines of the run: the substituted heir, the dead and living counts and each
// line's share over one denominator.
TEST(SubstitutionLines, LinesCarryTheirSharesOnOneBase) {
  KindredCase k = Case(Maliki, {{97, 2}, {101, 1}}, 1);
  ASSERT_EQ(k.Mdlon().size(), 2u);
  EXPECT_EQ(k.Mdlon()[0], (MdlonLine{4, "أب", 2, 1, 2, 4, "97;شقيقة;2;", 1}));
  EXPECT_EQ(k.Mdlon()[1], (MdlonLine{5, "أم", 1, 1, 1, 4, "101;شقيق;1;", 1}));
}

TEST(SubstitutionLines, EnglishNamesSameShares) {
  KindredCase k = Case(Maliki, {{97, 2}, {101, 1}}, 1);
  const auto arabic = k.PersonLines();
  k.MakeArEn(false);
  ASSERT_EQ(k.Mdlon().size(), 2u);
  EXPECT_EQ(k.Mdlon()[1].Waratha, "101;brt-2;1;");
  ASSERT_EQ(k.PersonLines().size(), arabic.size());
  for (size_t i = 0; i < arabic.size(); ++i) {
    EXPECT_EQ(k.PersonLines()[i].U, arabic[i].U);
    EXPECT_EQ(k.PersonLines()[i].D, arabic[i].D);
  }
}

// The descendants: the son's daughters' line reads the daughters' level when no
// daughter's line is there, the heads divide their line, sons take twice a daughter
// except in the Hanbali school.
TEST(SubstitutionTree, LevelsAndBranches) {
  KindredCase k = Case(Maliki, {{101, 1}});
  k.TreeAdd(Button::SonBelow, k.Tree().Roots()[1]);
  // One son's daughter at the first level: a half, and the mother's sixth, returned.
  EXPECT_EQ(Lines(k), (Expected{"3-ابن بنت ابن ;3/4", "101-خال شقيق;1/4"}));
  k.TreeAdd(Button::SonBelow, k.Tree().Roots()[0]);
  EXPECT_EQ(Lines(k), (Expected{"2-ابن بنت ;3/5", "4-ابن بنت ابن ;1/5", "101-خال شقيق;1/5"}));
}

TEST(SubstitutionTree, TwoDaughtersDivideTheirLine) {
  for (int school : {Maliki, Hanbali}) {
    KindredCase k;
    k.SetSchool(school);
    k.SetWives(1);
    const int r0 = k.Tree().Roots()[0];
    k.TreeAdd(Button::SonBelow, r0);
    k.TreeAdd(Button::DaughterBelow, r0);
    const int r1 = k.TreeAdd(Button::DaughterSameLevel, r0);
    k.TreeAdd(Button::DaughterBelow, r1);
    // A wife's quarter; two daughters take the rest, each branch half of it.
    const Expected expected =
        school == Hanbali
            ? Expected{"0-زوجة;4/16", "2-ابن بنت ;3/16", "3-بنت بنت ;3/16", "5-بنت بنت ;6/16"}
            : Expected{"0-زوجة;2/8", "2-ابن بنت ;2/8", "3-بنت بنت ;1/8", "5-بنت بنت ;3/8"};
    EXPECT_EQ(Lines(k), expected) << school;
    EXPECT_EQ(Sum(k), (frec{1, 1}));
  }
}

// Dead intermediaries with their children: each dead aunt takes her part of the sibling
// case, her children divide it.
TEST(SubstitutionGroups, FathersDeadSistersChildren) {
  // In the Hanbali school the maternal uncle, nearest on his side, keeps the mother's
  // line; in the Maliki school the nearer degree excludes the aunts' children.
  const struct {
    int school;
    int maternalUncles;
    Expected lines;
  } rows[] = {{Hanbali,
               1,
               {"1-ابن عمة شقيقة1;1/9", "2-بنت عمة شقيقة1;1/9", "3-بنت عمة شقيقة1;1/9",
                "4-بنت عمة شقيقة2;3/9", "101-خال شقيق;3/9"}},
              {Maliki, 1, {"101-خال شقيق;1/1"}},
              {Maliki,
               0,
               {"1-ابن عمة شقيقة1;2/8", "2-بنت عمة شقيقة1;1/8", "3-بنت عمة شقيقة1;1/8",
                "4-بنت عمة شقيقة2;4/8"}}};
  for (const auto& r : rows) {
    KindredCase k = Case(r.school, {});
    Group(k, 1, 2, {{1, 2}, {0, 1}});
    Set(k, 101, r.maternalUncles);
    EXPECT_EQ(Lines(k), r.lines) << r.school;
  }
}

TEST(SubstitutionGroups, SiblingLinesAndTheMother) {
  KindredCase k = Case(Maliki, {{101, 1}});
  Group(k, 15, 1, {{0, 2}});
  Group(k, 16, 2, {{1, 1}});
  EXPECT_EQ(Lines(k), (Expected{"101-خال شقيق;9/54", "2-بنت شقيق1;15/54", "3-بنت شقيق1;15/54",
                                "4-ابن شقيقة1;10/54", "5-بنت شقيقة1;5/54"}));
}

// A relation that stands under two heirs, one copy per school group: its derived count
// lies on both rows, and only the school's own copy counts.
TEST(SubstitutionGroups, OnlyTheSchoolsCopyOfARelationCounts) {
  for (int school : {Maliki, Shafii, Hanbali}) {
    KindredCase k = Case(school, {});
    Group(k, 14, 2, {{1, 2}});
    // A son twice a daughter, except in the Hanbali school.
    const Expected expected =
        school == Hanbali ? Expected{"1-ابن خالة أب أب شقيقة1;1/3", "2-بنت خالة أب أب شقيقة1;1/3",
                                     "3-بنت خالة أب أب شقيقة1;1/3"}
                          : Expected{"1-ابن خالة أب أب شقيقة1;2/4", "2-بنت خالة أب أب شقيقة1;1/4",
                                     "3-بنت خالة أب أب شقيقة1;1/4"};
    EXPECT_EQ(Lines(k), expected) << school;
  }
}

TEST(SubstitutionGroups, UncleDaughters) {
  KindredCase k = Case(Shafii, {});
  Group(k, 28, 1, {{0, 2}});
  EXPECT_EQ(Lines(k), (Expected{"1-بنت عم شقيق1;1/2", "2-بنت عم شقيق1;1/2"}));
}

// The siblings question: the mother takes a sixth beside two or more dead siblings even
// when the father's line excludes them; asked when a sibling line is excluded, and
// answered by the input when it already shows two dead siblings.
TEST(SubstitutionQuestions, SiblingsQuestionDecidesTheMothersShare) {
  const struct {
    int deadBrothers;
    bool ticked;
    Expected lines;
  } rows[] = {{1, false, {"97-عمة شقيقة;2/3", "101-خال شقيق;1/3"}},
              {1, true, {"97-عمة شقيقة;5/6", "101-خال شقيق;1/6"}},
              {2, false, {"97-عمة شقيقة;5/6", "101-خال شقيق;1/6"}}};
  for (const auto& r : rows) {
    KindredCase k = Case(Maliki, {{97, 1}, {101, 1}});
    std::vector<std::pair<int, int>> children(r.deadBrothers, {0, 1});
    Group(k, 15, 1, children);
    if (r.ticked) k.SetQuestion(0, true);
    EXPECT_TRUE(k.QuestionShown(0));
    EXPECT_EQ(Lines(k), r.lines) << r.deadBrothers << r.ticked;
  }
  // Without the mother's line the question is not asked and a tick changes nothing.
  KindredCase k = Case(Maliki, {{97, 1}});
  Group(k, 15, 1, {{0, 1}});
  k.SetQuestion(0, true);
  EXPECT_FALSE(k.QuestionShown(0));
  EXPECT_EQ(Lines(k), (Expected{"97-عمة شقيقة;1/1"}));
}

// An intermediary without children stops the run with the table error line; the
// spouse keeps his column.
TEST(SubstitutionErrors, IntermediaryWithoutChildren) {
  KindredCase k = Case(Hanbali, {{23, 1}}, 1);
  k.SetIntermediaries(1, 2, 1);
  EXPECT_EQ(k.Errors(), (std::vector<std::string>{TableDataError(true)}));
  EXPECT_EQ(Lines(k), (Expected{"0-زوجة;1/4"}));
  k.SetIntermediaryChildren(k.Tables().akChild[0].id, 0, 1);
  EXPECT_TRUE(k.Errors().empty());
  EXPECT_EQ(Sum(k), (frec{1, 1}));
}

// The counts entered stay as entered; an excluded relative inherits again once the
// relative who excluded him is gone, and the order of entry does not matter.
TEST(SubstitutionInput, ExclusionKeepsTheCountsAndOrderDoesNotMatter) {
  KindredCase k = Case(Maliki, {{97, 1}, {129, 2}});
  const int row129 = RowOf(k, 129);
  EXPECT_EQ(k.Count2(row129), 2);
  EXPECT_TRUE(k.Mahjob(row129));
  Set(k, 97, 0);
  EXPECT_FALSE(k.Mahjob(row129));
  EXPECT_EQ(Lines(k), (Expected{"129-عمة أب شقيقة;1/2", "129-عمة أب شقيقة;1/2"}));

  const std::vector<std::pair<int, int>> counts = {{97, 2}, {101, 1}, {26, 1}, {102, 2}};
  KindredCase a = Case(Hanbali, {});
  for (auto [n, c] : counts) Set(a, n, c);
  KindredCase b = Case(Hanbali, {});
  for (auto it = counts.rbegin(); it != counts.rend(); ++it) Set(b, it->first, it->second);
  EXPECT_EQ(a.RhmRes(), b.RhmRes());
  EXPECT_EQ(a.Mdlon(), b.Mdlon());
}

// Relatives entered under the descendants, the father (and his dead sisters), the
// mother, a grandmother, the siblings and an uncle: the nearest inherit, one column per
// living person, over one base that adds up to the whole estate.
TEST(SubstitutionCase, RelativesOnEveryLine) {
  KindredCase k = Case(Hanbali, {{101, 2}, {102, 1}, {24, 1}, {97, 1}}, 1);
  const int r0 = k.Tree().Roots()[0];
  k.TreeAdd(Button::SonBelow, r0);
  k.TreeAdd(Button::DaughterBelow, r0);
  k.TreeAdd(Button::DaughterBelow, k.TreeAdd(Button::DaughterSameLevel, r0));
  k.TreeAdd(Button::SonBelow, k.Tree().Roots()[2]);
  Group(k, 1, 2, {{1, 2}});
  Group(k, 15, 1, {{0, 2}});
  Group(k, 16, 2, {{1, 1}});
  Group(k, 28, 1, {{0, 1}});
  // Two daughters two thirds, the mother and the father a sixth each, all after the
  // wife's quarter; the siblings and the uncle give way to the father, the father's
  // mother to the mother.
  EXPECT_EQ(Lines(k), (Expected{"0-زوجة;6/24", "2-ابن بنت ;3/24", "3-بنت بنت ;3/24",
                                "5-بنت بنت ;6/24", "97-عمة شقيقة;3/24", "101-خال شقيق;1/24",
                                "101-خال شقيق;1/24", "102-خالة شقيقة;1/24"}));
  EXPECT_EQ(k.Base(), 24);
  EXPECT_TRUE(k.Errors().empty());
  // The counts entered stay; the grid marks who was excluded.
  EXPECT_EQ(k.Count2(RowOf(k, 24)), 1);
  EXPECT_TRUE(k.Mahjob(RowOf(k, 24)));
}

// Random directly typed relatives with a spouse: the persons' fractions, the spouse's
// included, add up to exactly the whole estate.
TEST(SubstitutionProperty, PersonsShareTheWholeEstate) {
  std::mt19937 rng(20261213);
  std::vector<int> typed;
  const KindredCase probe;
  for (int id : probe.Relations().NzlGridOrder())
    if (!probe.IsDerivedCount2(id)) typed.push_back(probe.Relations().Nzl(id)->No2);
  std::sort(typed.begin(), typed.end());
  typed.erase(std::unique(typed.begin(), typed.end()), typed.end());
  for (int trial = 0; trial < 400; ++trial) {
    const int school = 1 + static_cast<int>(rng() % 3);
    KindredCase k;
    k.SetSchool(school);
    const bool male = rng() % 2 == 0;
    k.SetMale(male);
    if (male)
      k.SetWives(1 + static_cast<int>(rng() % 4));
    else
      k.SetHusband(true);
    std::string what = "school " + std::to_string(school);
    // Half of the cases keep to one degree, so that the nearer degree does not simply
    // exclude the rest.
    const int degree = trial % 2 == 0 ? 0 : 1 + static_cast<int>(rng() % 3);
    const int n = 1 + static_cast<int>(rng() % 5);
    std::vector<std::pair<int, int>> entries;
    for (int entered = 0; entered < n;) {
      const int no2 = typed[rng() % typed.size()];
      const int id = RowOf(k, no2);
      if (id == 0 || (degree != 0 && k.Relations().Nzl(id)->DqrbaFather != degree)) continue;
      ++entered;
      const int c = 1 + static_cast<int>(rng() % 3);
      k.SetCount2(id, c);
      entries.emplace_back(id, c);
      what += " " + std::to_string(no2) + "=" + std::to_string(k.Count2(id));
    }
    std::vector<int> ticked;
    for (int q = 0; q < kQuestionCount; ++q)
      if (rng() % 4 == 0) ticked.push_back(q);
    for (int q : ticked) k.SetQuestion(q, true);
    ASSERT_TRUE(k.CalcError().empty()) << what;
    const frec s = Sum(k);
    EXPECT_EQ(s, (frec{1, 1})) << what << " sum " << s.U << "/" << s.D;
    // The same input entered the other way round, questions first.
    KindredCase r;
    r.SetSchool(school);
    r.SetMale(male);
    if (male)
      r.SetWives(k.WifCount());
    else
      r.SetHusband(true);
    for (int q : ticked) r.SetQuestion(q, true);
    std::map<int, int> last(entries.begin(), entries.end());
    for (const auto& [id, c] : entries) last[id] = c;
    for (auto it = last.rbegin(); it != last.rend(); ++it) r.SetCount2(it->first, it->second);
    EXPECT_EQ(r.RhmRes(), k.RhmRes()) << what;
  }
}

// Random intermediary groups, sibling branches and descendants with a spouse: every
// handler that passes a share down through dead intermediaries keeps the whole estate.
TEST(SubstitutionProperty, IntermediariesShareTheWholeEstate) {
  std::mt19937 rng(777);
  for (int trial = 0; trial < 250; ++trial) {
    KindredCase k;
    const int school = 1 + static_cast<int>(rng() % 3);
    k.SetSchool(school);
    k.SetWives(static_cast<int>(rng() % 3));
    std::string what = "school " + std::to_string(school);
    const int groups = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < groups; ++i) {
      // Groups 20..27 hold the siblings' grandchildren, which the sibling branches
      // enter instead.
      const int g = 1 + static_cast<int>(rng() % kAkMainRowCount);
      if (g >= 20 && g <= 27) continue;
      std::vector<int> kinds;
      for (int kind = 1; kind <= kIntermediaryKinds; ++kind)
        if (k.Tables().akMain[g - 1].n[kind - 1] != 0) kinds.push_back(kind);
      const int kind = kinds[rng() % kinds.size()];
      const int dead = 1 + static_cast<int>(rng() % 2);
      k.SetIntermediaries(g, kind, dead);
      what += " g" + std::to_string(g) + "k" + std::to_string(kind) + "x" + std::to_string(dead);
      for (const auto& c : k.Tables().akChild)
        if (c.gId == g && c.KId == kind && c.S + c.D == 0) {
          const int sons = static_cast<int>(rng() % 3), daughters = 1 + static_cast<int>(rng() % 2);
          k.SetIntermediaryChildren(c.id, sons, daughters);
          what += "(" + std::to_string(sons) + "," + std::to_string(daughters) + ")";
        }
    }
    if (rng() % 2 == 0) {
      // Dead siblings whose children left children.
      const int kind = 1 + static_cast<int>(rng() % kSiblingKinds);
      k.SetDeadSiblings(kind, 1 + static_cast<int>(rng() % 2));
      what += " siblings" + std::to_string(kind);
      for (const auto& r : std::vector<Ebl2Row>(k.Tables().EBL2))
        if (r.idL1 == kind) k.SetSiblingChildren(r.id, 1);
      for (const auto& r : std::vector<Ebl3Row>(k.Tables().EBL3))
        k.SetGrandchildren(r.id, static_cast<int>(rng() % 2), 1);
    }
    if (rng() % 2 == 0) {
      const int r = k.Tree().Roots()[rng() % 3];
      k.TreeAdd(rng() % 2 ? Button::SonBelow : Button::DaughterBelow, r);
      what += " tree";
    }
    if (what.find('g') == std::string::npos && what.find("tree") == std::string::npos) continue;
    ASSERT_TRUE(k.CalcError().empty()) << what;
    ASSERT_TRUE(k.Errors().empty()) << what;
    const frec s = Sum(k);
    EXPECT_EQ(s, (frec{1, 1})) << what << " sum " << s.U << "/" << s.D;
  }
}
}  // namespace
}  // namespace zalvar
