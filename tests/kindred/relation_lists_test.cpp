// The derivation rules of the relation lists and the exclusion-list syntax.
#include "kindred/relation_lists.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zalvar {
namespace {

// Every row is checked separately, so a failure names the Arabic input that broke. Across the
// rows, the half-sibling suffixes become -M and -F, and "full" becomes -2.
TEST(RelationEnglish, WordTableAndTheAuntUncleRule) {
  struct Case {
    const char* arabic;
    const char* english;
  };
  const Case cases[] = {
      {"ابن بنت", "son dat"},
      {"عمة أب شقيقة", "Fant Fth -2"},  // "full" of an aunt is a suffix
      {"عم شقيق", "Func -2"},
      {"ابن شقيقة", "son sis-2"},  // no aunt or uncle: a full sister
      {"بنت شقيق", "dat brt-2"},
      {"ابن اخت لأم", "son sis-M"},  // both spellings of sister and brother
      {"ابن أخت لأب", "son sis-F"},
      {"بنت اخ لأم", "dat brt-M"},
      {"بنت أخ لأب", "dat brt-F"},
      {"ابن أخ/ت لأم", "son brt-M"},  // before "لأم" alone is replaced
      {"خالة أم لأم", "Mant Mth -M"},
      {"ابن خال أب لأب", "son Munc Fth -F"},
      {"بنت عم أم أب لأم", "dat Func Mth Fth -M"},
      {"أم أب أب أب أب", "Mth Fth Fth Fth Fth"},
  };
  for (const Case& c : cases) EXPECT_EQ(RelationEnglish(c.arabic), c.english) << c.arabic;
}

// The stored English name NzlE of every substituted heir must equal what RelationEnglish derives
// from NzlA, so the list and the word table cannot drift apart. SortNo must also run
// 1..kSubstitutedHeirCount in list order.
TEST(RelationEnglish, GivesTheListedEnglishNameOfEverySubstitutedHeir) {
  const auto& heirs = SubstitutedHeirs();
  ASSERT_EQ(static_cast<int>(heirs.size()), kSubstitutedHeirCount);
  for (int i = 0; i < kSubstitutedHeirCount; ++i) {
    EXPECT_EQ(heirs[i].SortNo, i + 1);
    EXPECT_EQ(RelationEnglish(heirs[i].NzlA), heirs[i].NzlE) << heirs[i].SortNo;
  }
}

// typed is the count entered and stored is what ClampedCount keeps. A name made only of father and
// mother words is cut to 1, e.g. typed 3 for the two-word ascendant name gives 1, and 0 stays 0.
// Other relations keep their count. In every row, sex follows the name's first word.
TEST(RelationRules, SexAscendantAndCountClamp) {
  struct Case {
    const char* arabic;
    int sex;
    int typed;
    int stored;
  };
  const Case cases[] = {
      {"ابن بنت", 1, 3, 3},     {"بنت بنت", 0, 3, 3},   {"أب أم", 1, 3, 1},
      {"أم أب أب أب", 0, 2, 1}, {"عم لأم", 1, 4, 4},    {"خال شقيق", 1, 2, 2},
      {"خالة لأم", 0, 2, 2},    {"عمة شقيقة", 0, 5, 5}, {"أب أم", 1, 1, 1},
      {"أم أم أب أم", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RelationSex(c.arabic), c.sex) << c.arabic;
    EXPECT_EQ(ClampedCount(c.arabic, c.typed), c.stored) << c.arabic;
  }
}

// The expected side is 1 for sort numbers 1 to 3 and 2 for the five maternal numbers; anything
// else is 3. For example, sortNo 9 gives 2 and sortNo 4 gives 3.
TEST(RelationRules, SideFollowsTheHeirSubstituted) {
  const int descent[] = {1, 2, 3};
  const int maternal[] = {5, 9, 11, 17, 22};
  for (int sortNo = 1; sortNo <= kSubstitutedHeirCount; ++sortNo) {
    int expected = 3;
    for (int d : descent) expected = d == sortNo ? 1 : expected;
    for (int m : maternal) expected = m == sortNo ? 2 : expected;
    EXPECT_EQ(SideOfSortNo(sortNo), expected) << sortNo;
  }
}

// ShownText maps back only the exact, case-sensitive word Null.
TEST(RelationRules, NullTextConvention) {
  EXPECT_EQ(NullIfEmpty(""), "Null");
  EXPECT_EQ(NullIfEmpty(" "), "Null");
  EXPECT_EQ(NullIfEmpty("  "), "  ");  // only a single blank counts as empty
  EXPECT_EQ(NullIfEmpty("="), "=");
  EXPECT_EQ(ShownText("Null"), "");
  EXPECT_EQ(ShownText("أب"), "أب");
  EXPECT_EQ(ShownText("null"), "null");
}

// A trailing single number n becomes the open range n..336, and Null gives no ranges. A leading
// comma is accepted.
TEST(ParseExclusionList, Syntax) {
  using Ranges = std::vector<std::pair<int, int>>;
  struct Case {
    const char* text;
    std::optional<Ranges> ranges;
  };
  const Case cases[] = {
      {"3", Ranges{{3, 336}}},
      {"98-100", Ranges{{98, 100}}},
      {"130-132,145", Ranges{{130, 132}, {145, 336}}},
      {"155-160,185", Ranges{{155, 160}, {185, 336}}},
      {",5-6", Ranges{{5, 6}}},
      {"Null", Ranges{}},
      {"5,6-7", std::nullopt},  // a single number may only come last
      {"7-5", std::nullopt},
      {"a-b", std::nullopt},
      {"5-", std::nullopt},
      {"3,", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseExclusionList(c.text), c.ranges) << c.text;
}

}  // namespace
}  // namespace zalvar
