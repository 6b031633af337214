// The result table: person rows, group rows, the closing rows, typed names and the
// text of the relatives entered as absent.
#include <gtest/gtest.h>

#include <functional>

#include "case_fixture.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

// kStars fills every cell from the third on in the closing label row of a normal case; kXs stands
// in the name cell of each group row, which is not a person and takes no typed name.
const std::string kStars(43, '*');
const std::string kXs(22, 'X');

// One table case: the setup given to Compute, the expected person and group rows in table order,
// and the expected sum row. The header and notes rows are the same for every case and are checked
// in the test body, while the label row has tests of its own.
struct TableCase {
  const char* name;
  CaseSetup setup;
  std::vector<ResRow> rows;  // rows 1.. up to the sum row (excluded)
  ResRow sum;
};

class ResultTable : public ::testing::TestWithParam<TableCase> {};

// Besides the listed rows the table holds four more: the header at index 0, then the listed rows
// from index 1, then the sum, notes and label rows. FatherAndMother lists two rows, so the size is
// 6, the sum sits at index 3 and the notes at index 4.
TEST_P(ResultTable, Rows) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  ASSERT_EQ(m.Table().size(), c.rows.size() + 4);
  for (size_t r = 0; r < c.rows.size(); ++r)
    EXPECT_EQ(m.Table()[r + 1], c.rows[r]) << "row " << r + 1;
  EXPECT_EQ(m.Table()[c.rows.size() + 1], c.sum);
  // The notes row is fixed for these default cases and, like the sum row, starts with "-".
  const ResRow notes{"-",       "ملاحظات#", "*** المذهب الحنفي ***", "", "للصنف كاملاً", "لكل شخص",
                     "لكل شخص", "لكل شخص"};
  EXPECT_EQ(m.Table()[c.rows.size() + 2], notes);
  const ResRow header{" م",     "الاسم",   "القرابة", "العدد",
                      "النسبة", "التصحيح", "النسبة%", "الحصة النهائية"};
  EXPECT_EQ(m.Table()[0], header);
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

// With only ab the label row holds "#" and kNormalLabel in cell 1 and stars in every other cell
// after the first.
TEST(ResultTable, LabelRowOfANormalCase) {
  const CaseModel m = Compute({.counts = {{ab, 1}}});
  const ResRow label{"-", "#" + ar::kNormalLabel, kStars, kStars, kStars, kStars, kStars, kStars};
  EXPECT_EQ(m.Table().back(), label);
}

// The label cell carries the text AwlLabel builds from 6 and 7, while cell 2 keeps its stars.
TEST(ResultTable, LabelRowAfterAnIncrease) {
  const CaseModel m = Compute({.sex = 1, .counts = {{zoj, 1}, {shga, 2}}});
  EXPECT_EQ(m.Table().back()[1], "#" + ar::AwlLabel(6, 7));
  EXPECT_EQ(m.Table().back()[2], kStars);
}

// For this setup cell 2 of the label row names the case in place of stars.
TEST(ResultTable, LabelRowNamesTheSpecialCase) {
  const CaseModel m = Compute({.sex = 1, .counts = {{zoj, 1}, {om, 1}, {ab, 1}}});
  EXPECT_EQ(m.Table().back()[1], "#" + ar::kSpecialLabel);
  EXPECT_EQ(m.Table().back()[2], "العمرية1");
}

// SetLanguage(false) comes before Load and FindTrk, so every fixed text is written in English. The
// sum and notes rows are found by counting back from the end because the table size depends on the
// case.
TEST(ResultTable, EnglishHeadersAndLabel) {
  CaseModel m;
  m.SetLanguage(false);
  Load(m, {.sex = 1, .counts = {{zoj, 1}, {shga, 2}}});
  m.FindTrk();
  const ResRow header{"No.",        "Name",       "Relationship", "Count",
                      "Proportion", "Correction", "Proportion %", "Final portion"};
  EXPECT_EQ(m.Table()[0], header);
  // size - 3 is the sum row and size - 2 the notes row, whatever the number of person rows.
  EXPECT_EQ(m.Table()[m.Table().size() - 3][1], "# Sum");
  EXPECT_EQ(m.Table()[m.Table().size() - 2][1], "# Notes");
  EXPECT_EQ(m.Table()[m.Table().size() - 2][2], "*** Hanafy Doctring ***");
  EXPECT_EQ(m.Table().back()[1], "#Unnormal >");

  // The same model is reloaded and recalculated with the language left unchanged, so the English
  // label shows the setting outlives a Load.
  Load(m, {.counts = {{ab, 1}}});
  m.FindTrk();
  EXPECT_EQ(m.Table().back()[1], "#Normal >");
}

// The label given to jda before Load is split at '+' into one member row per part. Each part keeps
// the spaces it had on its side, as rows 2 and 3 show, and the group row above them carries its
// own caption. Size 3 + 4 is the group row plus two members; each member gets 1/2.
TEST(ResultTable, GrandmotherRowsReadTheChosenLabels) {
  CaseModel m;
  m.SetInputLabel(jda, "أم أم + أم أب ");
  Load(m, {.counts = {{jda, 2}}});
  m.FindTrk();
  ASSERT_EQ(m.Table().size(), 3u + 4u);
  EXPECT_EQ(m.Table()[1][2], "جدات ");
  EXPECT_EQ(m.Table()[2][2], "أم أم ");
  EXPECT_EQ(m.Table()[3][2], " أم أب ");
  EXPECT_EQ(m.Table()[2][5], "1/2");
}

// Row 2 is the mother's row here. RememberedNames keeps one entry per table row from row 1, so
// entry 1 is row 2, written as relationship + "###" + name.
TEST(ResultTable, TypedNameFollowsItsPersonAcrossRecalculations) {
  CaseModel m;
  Load(m, {.counts = {{ab, 1}, {om, 1}}});
  m.FindTrk();
  ASSERT_TRUE(m.NameEditable(2));
  m.SetName(2, "Amina");
  EXPECT_EQ(m.RememberedNames()[1], "   أم ###Amina");

  // A new row above moves the mother down; her name goes with her.
  m.SetCount(bnt, 1);
  m.FindTrk();
  // Asserted first so the name checks below read the row that now holds that relationship; the row
  // that took her old place is unnamed.
  ASSERT_EQ(m.Table()[3][2], "   أم ");
  EXPECT_EQ(m.Table()[3][1], "Amina");
  EXPECT_EQ(m.Table()[2][1], "");
  // The last row is the label row, and no name may be typed there.
  EXPECT_FALSE(m.NameEditable(m.Table().size() - 1));
}

// Typed names across recalculations: each name goes back to the first person
// without a name whose relationship is the one the name was typed beside, in the
// order the names stood in the table.
using NameRows = std::vector<std::pair<std::string, std::string>>;  // relationship, name

// act runs on a model already computed from setup; rows lists each table row's relationship and
// name after act has run.
struct NamesCase {
  const char* name;
  CaseSetup setup;
  std::function<void(CaseModel&)> act;
  NameRows rows;  // rows 1.. up to the sum row (excluded)
};

// Reads column 2 (relationship) and column 1 (name). With size n + 4, r + 3 < size stops at r = n,
// the last row before the sum.
NameRows NamesOf(const CaseModel& m) {
  NameRows out;
  for (size_t r = 1; r + 3 < m.Table().size(); ++r)
    out.emplace_back(m.Table()[r][2], m.Table()[r][1]);
  return out;
}

// Each count change is followed by FindTrk so the next step reads the recalculated table.
void Recount(CaseModel& m, int input, int n) {
  m.SetCount(input, n);
  m.FindTrk();
}

// Gives the names in order to the rows of relation that accept a name, skipping the others. An
// empty string still uses up a row, which is how a case leaves a person unnamed among named ones.
void NameRowsOf(CaseModel& m, const std::string& relation, std::vector<std::string> names) {
  size_t k = 0;
  for (size_t r = 1; r < m.Table().size() && k < names.size(); ++r)
    if (m.Table()[r][2] == relation && m.NameEditable(r)) m.SetName(r, names[k++]);
  // Fails the test when the table has fewer such rows than names; the ASSERT only leaves this
  // helper.
  ASSERT_EQ(k, names.size()) << relation;
}

class TypedNames : public ::testing::TestWithParam<NamesCase> {};

// Each case computes, runs its steps and then compares every row's relationship and name with the
// expected list.
TEST_P(TypedNames, GoBackToTheirPersons) {
  const auto& c = GetParam();
  CaseModel m = Compute(c.setup);
  c.act(m);
  EXPECT_EQ(NamesOf(m), c.rows);
  // The remembered lines are those of the table now shown, names included.
  std::vector<std::string> memo;
  // The memo is rebuilt from the table now shown, so RememberedNames must hold every row,
  // including unnamed persons and group rows with kXs.
  for (const auto& [relation, name] : NamesOf(m)) memo.push_back(relation + "###" + name);
  EXPECT_EQ(m.RememberedNames(), memo);
}

// Captions exactly as the table writes them, spaces included; all comparisons are exact.
const std::string kSon = "   ابن ";
const std::string kDaughter = "   بنت ";
const std::string kDaughters = "بنتان فأكثر";
const std::string kFather = "   أب ";
const std::string kMother = "   أم ";
const std::string kWife = "   زوجة";
const std::string kWives = "زوجات ";

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedNames,
    ::testing::Values(
        NamesCase{
            "SameRelationKeepsTheOrder",
            {.counts = {{bnt, 3}}},
            [](CaseModel& m) {
              NameRowsOf(m, kDaughter, {"A", "B", "C"});
              Recount(m, ebn, 1);
            },
            {{kSon, ""}, {kDaughters, kXs}, {kDaughter, "A"}, {kDaughter, "B"}, {kDaughter, "C"}}},
        // An unnamed person before named ones: the names move up to the first
        // persons of the relationship.
        NamesCase{"UnnamedFirstOfTheRelation",
                  {.counts = {{bnt, 3}}},
                  [](CaseModel& m) {
                    NameRowsOf(m, kDaughter, {"", "B", "C"});
                    Recount(m, om, 1);
                  },
                  {{kDaughters, kXs},
                   {kDaughter, "B"},
                   {kDaughter, "C"},
                   {kDaughter, ""},
                   {kMother, ""}}},
        NamesCase{"SameNameTwice",
                  {.counts = {{bnt, 2}, {om, 1}}},
                  [](CaseModel& m) {
                    // A repeated name is restored once for each place it had: both daughters and
                    // the mother keep "Zaynab", so no name is dropped as a duplicate.
                    NameRowsOf(m, kDaughter, {"Zaynab", "Zaynab"});
                    NameRowsOf(m, kMother, {"Zaynab"});
                    Recount(m, ab, 1);
                  },
                  {{kDaughters, kXs},
                   {kDaughter, "Zaynab"},
                   {kDaughter, "Zaynab"},
                   {kFather, ""},
                   {kMother, "Zaynab"}}},
        NamesCase{"PersonRemoved",
                  {.counts = {{ab, 1}, {om, 1}}},
                  [](CaseModel& m) {
                    NameRowsOf(m, kFather, {"F"});
                    NameRowsOf(m, kMother, {"M"});
                    // With count 0 the father row disappears, and his name goes with it.
                    Recount(m, ab, 0);
                  },
                  {{kMother, "M"}}},
        NamesCase{"RemovedPersonComesBackUnnamed",
                  {.counts = {{ab, 1}, {om, 1}}},
                  [](CaseModel& m) {
                    NameRowsOf(m, kFather, {"F"});
                    NameRowsOf(m, kMother, {"M"});
                    Recount(m, ab, 0);
                    // The father returns unnamed, because the table before this step had no father
                    // row to take "F" from.
                    Recount(m, ab, 1);
                  },
                  {{kFather, ""}, {kMother, "M"}}},
        NamesCase{"CountLoweredAndRaised",
                  {.counts = {{bnt, 3}}},
                  [](CaseModel& m) {
                    NameRowsOf(m, kDaughter, {"A", "B", "C"});
                    // Lowering to 2 drops the third daughter and her "C"; raising back to 3 gives
                    // a new, unnamed third daughter.
                    Recount(m, bnt, 2);
                    Recount(m, bnt, 3);
                  },
                  {{kDaughters, kXs}, {kDaughter, "A"}, {kDaughter, "B"}, {kDaughter, ""}}},
        NamesCase{"OnePersonBecomesAGroupAndBack",
                  {.counts = {{bnt, 1}}},
                  [](CaseModel& m) {
                    NameRowsOf(m, kDaughter, {"A"});
                    // At count 2 the single row becomes a group row with two members, and "A"
                    // stays on the first. Back at 1 only one row is left, so "A" returns to it and
                    // "B" is dropped.
                    Recount(m, bnt, 2);
                    NameRowsOf(m, kDaughter, {"A", "B"});
                    Recount(m, bnt, 1);
                  },
                  {{kDaughter, "A"}}},
        NamesCase{"WifeJoinedByASecond",
                  {.counts = {{zojat, 1}, {ebn, 1}}},
                  [](CaseModel& m) {
                    NameRowsOf(m, kWife, {"W"});
                    NameRowsOf(m, kSon, {"S"});
                    // A second wife turns the single wife row into a group row with two members;
                    // "W" goes to the first, and the son's "S" is not touched.
                    Recount(m, zojat, 2);
                  },
                  {{kSon, "S"}, {kWives, kXs}, {kWife, "W"}, {kWife, ""}}},
        NamesCase{
            "SeveralRelationsInterleaved",
            {.counts = {{ebn, 1}, {bnt, 2}, {om, 1}}},
            [](CaseModel& m) {
              NameRowsOf(m, kMother, {"M"});
              NameRowsOf(m, kDaughter, {"D1", "D2"});
              NameRowsOf(m, kSon, {"S"});
              // Two recalculations in a row: the added wife comes in unnamed, the removed son
              // takes "S" away, and the other names are kept.
              Recount(m, zojat, 1);
              Recount(m, ebn, 0);
            },
            {{kDaughters, kXs}, {kDaughter, "D1"}, {kDaughter, "D2"}, {kWife, ""}, {kMother, "M"}}},
        NamesCase{"ClearingTheCaseForgetsTheNames",
                  {.counts = {{ab, 1}, {om, 1}}},
                  [](CaseModel& m) {
                    m.SetRefreshScope(RefreshScope::InputsAndResult);  // the result grid is on view
                    NameRowsOf(m, kFather, {"F"});
                    NameRowsOf(m, kMother, {"M"});
                    // Clearing the case also forgets the typed names, so the father and mother
                    // come back unnamed.
                    m.AllZeroBtnClick();
                    Recount(m, ab, 1);
                    Recount(m, om, 1);
                  },
                  {{kFather, ""}, {kMother, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Names are matched by the chosen label part. "G" was typed beside the second grandmother and
// stays with her after a row is added above.
TEST(TypedNames, GrandmothersGoByTheirChosenLabels) {
  CaseModel m;
  m.SetInputLabel(jda, "أم أم + أم أب ");
  Load(m, {.counts = {{jda, 2}}});
  m.FindTrk();
  NameRowsOf(m, " أم أب ", {"G"});
  Recount(m, ebn, 1);
  const NameRows expected{{kSon, ""}, {"جدات ", kXs}, {"أم أم ", ""}, {" أم أب ", "G"}};
  EXPECT_EQ(NamesOf(m), expected);
}

// The setup and the exact text AbsentText must return for it.
struct AbsentCase {
  const char* name;
  CaseSetup setup;
  std::string text;
};

class AbsentText : public ::testing::TestWithParam<AbsentCase> {};

TEST_P(AbsentText, ListsOfferedRelativesWithoutCount) {
  EXPECT_EQ(Compute(GetParam().setup).AbsentText(), GetParam().text);
}

// kAbsentMale opens the text when sex is left at its default, and kAbsentFemale when sex is 1.
const std::string kAbsentMale =
    " هؤلاء يمكن أن يرثوا ولكن البيانات المدخلة تقول بأنهم ميتون قبل الميت الحالي أو أن الميت "
    "ليس له: ";
const std::string kAbsentFemale =
    " هؤلاء يمكن أن يرثوا ولكن البيانات المدخلة تقول بأنهم ميتون قبل الميتة الحالية أو أن الميتة "
    "ليس لها: ";

// Absent relatives are listed between two runs of 14 stars, each in parentheses followed by " + ",
// so the list ends in "+  ". With nobody absent the star runs are parted by two spaces only. When
// the siblings box applies, a count line comes before the opening sentence and a starred note
// after the list. In SiblingsBoxTicked, with shg at 2 and box set, both take the "two or more"
// wording.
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
