// The result table: person rows, group rows, the closing rows, typed names and the
// text of the relatives entered as absent.
#include <gtest/gtest.h>

#include "case_fixture.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

const std::string kStars(43, '*');
const std::string kXs(22, 'X');

struct TableCase {
  const char* name;
  CaseSetup setup;
  std::vector<ResRow> rows;  // rows 1.. up to the sum row (excluded)
  ResRow sum;
};

class ResultTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(ResultTable, Rows) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  ASSERT_EQ(m.ResTd.size(), c.rows.size() + 4);
  for (size_t r = 0; r < c.rows.size(); ++r)
    EXPECT_EQ(m.ResTd[r + 1], c.rows[r]) << "row " << r + 1;
  EXPECT_EQ(m.ResTd[c.rows.size() + 1], c.sum);
  const ResRow notes{"-",       "ملاحظات#", "*** المذهب الحنفي ***", "", "للصنف كاملاً", "لكل شخص",
                     "لكل شخص", "لكل شخص"};
  EXPECT_EQ(m.ResTd[c.rows.size() + 2], notes);
  const ResRow header{" م",     "الاسم",   "القرابة", "العدد",
                      "النسبة", "التصحيح", "النسبة%", "الحصة النهائية"};
  EXPECT_EQ(m.ResTd[0], header);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultTable,
    ::testing::Values(
        TableCase{"FatherAndMother",
                  {.counts = {{ab, 1}, {om, 1}}},
                  {{"1*", "", "   أب ", "1", ar::kRemainder, "2/3", "66.667", "3333.333"},
                   {"2*", "", "   أم ", "1", ar::kThird, "1/3", "33.333", "1666.667"}},
                  {"-", "المجموع#", "", "2", "", "", "100", "5000"}},
        TableCase{"SonAndThreeDaughters",
                  {.counts = {{ebn, 1}, {bnt, 3}}},
                  {{"1*", "", "   ابن ", "1", ar::kMale2Female, "2/5", "40.000", "2000.000"},
                   {"*", kXs, "بنتان فأكثر", "3", ar::kMale2Female, "", "", ""},
                   {"2", "", "   بنت ", "", "", "1/5", "20.000", "1000.000"},
                   {"3", "", "   بنت ", "", "", "1/5", "20.000", "1000.000"},
                   {"4", "", "   بنت ", "", "", "1/5", "20.000", "1000.000"}},
                  {"-", "المجموع#", "", "4", "", "", "100", "5000"}},
        TableCase{
            "TwoWives",
            {.counts = {{zojat, 2}}},
            {{"*", kXs, "زوجات ", "2", ar::kQuarter, "", "", ""},
             {"1", "", "   زوجة", "", "", "1/8", "12.500", "625.000"},
             {"2", "", "   زوجة", "", "", "1/8", "12.500", "625.000"},
             {"3*", "", "   مصالح المسلمين", "1", ar::kRemainder, "6/8", "75.000", "3750.000"}},
            {"-", "المجموع#", "", "3", "", "", "100", "5000"}},
        TableCase{"OnlyTheMuslimsWelfare",
                  {},
                  {{"1*", "", "   مصالح المسلمين", "1", ar::kAll, "1/1", "100.000", "5000.000"}},
                  {"-", "المجموع#", "", "1", "", "", "100", "5000"}},
        TableCase{"GrandfatherRowCarriesHisLabel",
                  {.counts = {{jd, 1}, {bnt, 1}}},
                  {{"1*", "", "   بنت ", "1", ar::kHalf, "1/2", "50.000", "2500.000"},
                   {"2*", "", "   جد 1 ", "1", ar::kRemainder, "1/2", "50.000", "2500.000"}},
                  {"-", "المجموع#", "", "2", "", "", "100", "5000"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultTable, LabelRowOfANormalCase) {
  const CaseModel m = Compute({.counts = {{ab, 1}}});
  const ResRow label{"-", "#" + ar::kNormalLabel, kStars, kStars, kStars, kStars, kStars, kStars};
  EXPECT_EQ(m.ResTd.back(), label);
}

TEST(ResultTable, LabelRowAfterAnIncrease) {
  const CaseModel m = Compute({.sex = 1, .counts = {{zoj, 1}, {shga, 2}}});
  EXPECT_EQ(m.ResTd.back()[1], "#" + ar::AwlLabel(6, 7));
  EXPECT_EQ(m.ResTd.back()[2], kStars);
}

TEST(ResultTable, LabelRowNamesTheSpecialCase) {
  const CaseModel m = Compute({.sex = 1, .counts = {{zoj, 1}, {om, 1}, {ab, 1}}});
  EXPECT_EQ(m.ResTd.back()[1], "#" + ar::kSpecialLabel);
  EXPECT_EQ(m.ResTd.back()[2], "العمرية1");
}

TEST(ResultTable, EnglishHeadersAndLabel) {
  CaseModel m;
  m.Language = false;
  Load(m, {.sex = 1, .counts = {{zoj, 1}, {shga, 2}}});
  m.FindTrk(false);
  const ResRow header{"No.",        "Name",       "Relationship", "count",
                      "proporatin", "correction", "proporation%", "final Portion"};
  EXPECT_EQ(m.ResTd[0], header);
  EXPECT_EQ(m.ResTd[m.ResTd.size() - 3][1], "# Sum");
  EXPECT_EQ(m.ResTd[m.ResTd.size() - 2][1], "# Notes");
  EXPECT_EQ(m.ResTd[m.ResTd.size() - 2][2], "*** Hanafy Doctring ***");
  EXPECT_EQ(m.ResTd.back()[1], "#Unnormal >");

  Load(m, {.counts = {{ab, 1}}});
  m.FindTrk(false);
  EXPECT_EQ(m.ResTd.back()[1], "#Normal >");
}

TEST(ResultTable, GrandmotherRowsReadTheChosenLabels) {
  CaseModel m;
  m.inputs[jda].label = "أم أم + أم أب ";
  Load(m, {.counts = {{jda, 2}}});
  m.FindTrk(false);
  ASSERT_EQ(m.ResTd.size(), 3u + 4u);
  EXPECT_EQ(m.ResTd[1][2], "جدات ");
  EXPECT_EQ(m.ResTd[2][2], "أم أم ");
  EXPECT_EQ(m.ResTd[3][2], " أم أب ");
  EXPECT_EQ(m.ResTd[2][5], "1/2");
}

TEST(ResultTable, TypedNameFollowsItsPersonAcrossRecalculations) {
  CaseModel m;
  Load(m, {.counts = {{ab, 1}, {om, 1}}});
  m.FindTrk(false);
  ASSERT_TRUE(m.NameEditable(2));
  m.SetName(2, "Amina");
  EXPECT_EQ(m.NamesMemo[1], "   أم ###Amina");

  // A new row above moves the mother down; her name goes with her.
  m.SetCount(bnt, 1);
  m.FindTrk(false);
  ASSERT_EQ(m.ResTd[3][2], "   أم ");
  EXPECT_EQ(m.ResTd[3][1], "Amina");
  EXPECT_EQ(m.ResTd[2][1], "");
  EXPECT_FALSE(m.NameEditable(m.ResTd.size() - 1));
}

struct AbsentCase {
  const char* name;
  CaseSetup setup;
  std::string text;
};

class AbsentText : public ::testing::TestWithParam<AbsentCase> {};

TEST_P(AbsentText, ListsOfferedRelativesWithoutCount) {
  EXPECT_EQ(Compute(GetParam().setup).absentText, GetParam().text);
}

const std::string kAbsentMale =
    " هؤلاء يمكن أن يرثوا ولكن البيانات المدخلة تقول بأنهم ميتون قبل الميت الحالي أو أن الميت "
    "ليس له: ";
const std::string kAbsentFemale =
    " هؤلاء يمكن أن يرثوا ولكن البيانات المدخلة تقول بأنهم ميتون قبل الميتة الحالية أو أن الميتة "
    "ليس لها: ";

INSTANTIATE_TEST_SUITE_P(
    Cases, AbsentText,
    ::testing::Values(
        AbsentCase{"DaughterAlone",
                   {.counts = {{bnt, 1}}},
                   kAbsentMale + "************** (زوجات ) + (أب ) + (أم ) + (أشقاء ) + (شقيقات ) + "
                                 "(أخوة لأب) + (أخوات لأب) + (المعتِق فعصبته أو المعتِقة) +  "
                                 "**************"},
        AbsentCase{"FemaleDeceased",
                   {.sex = 1, .counts = {{bnt, 1}}},
                   kAbsentFemale + "************** (زوج ) + (أب ) + (أم ) + (أشقاء ) + (شقيقات ) + "
                                   "(أخوة لأب) + (أخوات لأب) + (المعتِق فعصبته أو المعتِقة) +  "
                                   "**************"},
        AbsentCase{"NobodyAbsent",
                   {.counts = {{ebn, 1}, {ab, 1}, {om, 1}, {zojat, 1}}},
                   kAbsentMale + "**************  **************"},
        AbsentCase{"SiblingsBoxOffered",
                   {.counts = {{ab, 1}, {om, 1}, {shg, 1}, {zojat, 1}}},
                   "عدد الأخوة 1 أو 0.\n" + kAbsentMale +
                       "**************  ************** ***** الأخوة الأشقاء مع لأب مع لأم "
                       "عددهم واحد أو لا شيء مما يجعل حصة الأم هي الثلث ***** "},
        AbsentCase{"SiblingsBoxTicked",
                   {.counts = {{ab, 1}, {om, 1}, {shg, 2}, {zojat, 1}}, .box = true},
                   "عدد الأخوة 2 فأكثر.\n" + kAbsentMale +
                       "**************  ************** ***** الأخوة الأشقاء مع لأب مع لأم "
                       "عددهم إثنان فأكثر مما يجعل حصة الأم هي السدس ***** "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zalvar::testing
