// Which input panel the kindred window shows for a row of the substitution grid, which
// intermediary kinds stay open to entry, and the panels' texts.
#include "kindred/input_panels.h"

#include <gtest/gtest.h>

namespace zalvar {
namespace {

KindredCase Substitution(int school = Maliki) {
  KindredCase k;
  k.SetSchool(school);
  return k;
}

int IdOf(const KindredCase& k, int no2) {
  return k.Relations().NzlIdsOf(no2).front();
}

TEST(SubstitutionPanels, TheRowDecidesThePanel) {
  struct Row {
    int no2;
    bool tree, siblings;
    int kind, sex, group;
    bool readOnly;
  };
  const Row rows[] = {
      {1, true, false, 0, 0, 0, true},     // a daughter's son: the tree
      {22, true, false, 0, 0, 0, true},    // the last descendant
      {109, false, false, 0, 0, 1, true},  // a full paternal aunt's son: group 1
      {65, false, false, 0, 0, 16, true},  // a full sister's son: a group, no branches
      {79, false, true, 2, 0, 21, true},   // a full sister's son's son: her branches
      {82, false, true, 2, 1, 22, true},   // a full sister's daughter's daughter
      {77, false, true, 1, 1, 20, true},   // a full brother's daughter's son
      {91, false, true, 5, 1, 27, true},   // a maternal sibling's daughter's son
      {75, false, false, 0, 0, 31, true},  // a full brother's son's daughter
      {97, false, false, 0, 0, 0, false},  // a full paternal aunt: typed
  };
  const KindredCase k = Substitution();
  for (const Row& r : rows) {
    const SubstitutionPanels p = PanelsForRow(k, IdOf(k, r.no2));
    EXPECT_EQ(p.tree, r.tree) << r.no2;
    EXPECT_EQ(p.siblings, r.siblings) << r.no2;
    EXPECT_EQ(p.siblingKind, r.kind) << r.no2;
    EXPECT_EQ(p.siblingSex, r.sex) << r.no2;
    EXPECT_EQ(p.group, r.group) << r.no2;
    EXPECT_EQ(p.GroupShown(), r.group != 0 && !r.siblings) << r.no2;
    EXPECT_EQ(p.countReadOnly, r.readOnly) << r.no2;
    EXPECT_EQ(p.countReadOnly, k.IsDerivedCount2(IdOf(k, r.no2))) << r.no2;
  }
  EXPECT_FALSE(PanelsForRow(k, 0).tree);
  EXPECT_FALSE(PanelsForRow(k, 100000).siblings);
}

TEST(SubstitutionPanels, SiblingPromptNamesTheRelationsItFeeds) {
  KindredCase k = Substitution();
  SubstitutionPanels p = PanelsForRow(k, IdOf(k, 80));
  EXPECT_EQ(p.siblingPrompt,
            "املأ أعداد المدلى بهم للصنف المحدد: ابن ابن شقيقة;  بنت ابن شقيقة;  ابن بنت شقيقة;  "
            "بنت بنت شقيقة;  ");
  EXPECT_EQ(p.siblingName, "شقيقة");
  p = PanelsForRow(k, IdOf(k, 84));
  EXPECT_EQ(p.siblingName, "أخ لأب");
  k.MakeArEn(false);
  p = PanelsForRow(k, IdOf(k, 84));
  EXPECT_EQ(p.siblingName, "brt-F");
  EXPECT_NE(p.siblingPrompt.find("son dat brt-F;  dat dat brt-F;  "), std::string::npos)
      << p.siblingPrompt;
}

TEST(SubstitutionPanels, AnExcludedKindClosesUnlessItHoldsInput) {
  KindredCase k = Substitution();
  const std::vector<bool> open = {false, true, false, true, true, true};
  for (int kind = 1; kind <= kIntermediaryKinds; ++kind)
    EXPECT_EQ(IntermediaryKindShown(k, 1, kind), open[kind - 1]) << kind;
  k.SetIntermediaries(1, 4, 1);
  // A full paternal aunt stands nearer than every aunt's child.
  k.SetCount2(IdOf(k, 97), 1);
  EXPECT_TRUE(k.Mahjob(IdOf(k, 109)));
  EXPECT_FALSE(IntermediaryKindShown(k, 1, 2));
  EXPECT_TRUE(IntermediaryKindShown(k, 1, 4)) << "entered intermediaries stay reachable";
  k.SetCount2(IdOf(k, 97), 0);
  EXPECT_TRUE(IntermediaryKindShown(k, 1, 2));
  EXPECT_FALSE(IntermediaryKindShown(k, 0, 1));
  EXPECT_FALSE(IntermediaryKindShown(k, 1, 7));
}

TEST(SubstitutionPanels, ChildEntryReturnsToTheGroupsFirstRelation) {
  const KindredCase k = Substitution(Shafii);
  const std::pair<int, int> moves[] = {{321, 313}, {324, 313}, {325, 317}, {328, 317},
                                       {320, 320}, {329, 329}, {313, 313}, {1, 1}};
  for (auto [from, to] : moves) {
    const int id = IdOf(k, from);
    EXPECT_EQ(k.Relations().Nzl(RowAfterChildEntry(k, id))->No2, to) << from;
  }
  EXPECT_EQ(RowAfterChildEntry(k, 0), 0);
}

TEST(SubstitutionPanels, Texts) {
  EXPECT_EQ(GroupTitle(1, true), "1-المدلى بهم");
  EXPECT_EQ(GroupTitle(12, false), "Intermediaries 12");
  EXPECT_EQ(QuestionCaption(1, true), "أعمام الأم 2 فأكثر");
  for (int i = 0; i < kQuestionCount; ++i) {
    EXPECT_EQ(QuestionCaption(i, true), kQuestionCaptions[i]);
    EXPECT_FALSE(QuestionCaption(i, false).empty());
    EXPECT_NE(QuestionCaption(i, false), QuestionCaption(i, true));
  }
  EXPECT_EQ(QuestionCaption(8, true), "");
  const auto& ar = SubstitutionHelp(true);
  ASSERT_EQ(ar.size(), 105u);
  EXPECT_EQ(ar.front(), "ملاحظات على جدول ذوي الأرحام(تنزيل))-(المالكي والشافعي والحنبلي)ـ");
  EXPECT_EQ(ar[2], "مثال 5/2/26 اب اب ام/ام/اب اب");
  EXPECT_EQ(ar.back(), "السجل هو سطر والحقل هو عمود");
  // Every word code of the English relation names is explained.
  std::string en;
  for (const auto& l : SubstitutionHelp(false)) en += l + "\n";
  for (const char* code :
       {"son =", "dat =", "Fth =", "Mth =", "brt-2 =", "brt-F =", "brt-M =", "sis-2 =", "sis-F =",
        "sis-M =", "brt/sis-M =", "Func =", "Fant =", "Munc =", "Mant =", "-2 =", "-F =", "-M ="})
    EXPECT_NE(en.find(code), std::string::npos) << code;
}

}  // namespace
}  // namespace zalvar
