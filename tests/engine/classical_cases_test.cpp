// The classical special cases: the two 'umariyya cases, the mushtaraka, the
// akdariyya, the malikiyya and its likeness.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine/messages.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

struct SpecialCaseRow {
  const char* name;
  CaseSetup setup;
  int code;
  std::string caseName;
  int64_t base;
  KindTexts persons;  // every present kind
  KindTexts words;
};

class SpecialCases : public ::testing::TestWithParam<SpecialCaseRow> {};

TEST_P(SpecialCases, CodeAndShares) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  EXPECT_EQ(m.SpecialCase, c.code);
  EXPECT_EQ(m.SpecialCaseName, c.caseName);
  EXPECT_EQ(m.ResTd.back()[2], c.caseName.empty() ? std::string(43, '*') : c.caseName);
  EXPECT_EQ(m.CaseBase, c.base);
  ExpectPersons(m, c.persons);
  ExpectWords(m, c.words);
}

const std::string kUmariyya1 = "العمرية1";
const std::string kUmariyya2 = "العمرية2";
const std::string kMushtaraka = "المشتركة";
const std::string kAkdariyya = "الأكدرية";
const std::string kMalikiyya = "المالكية";
const std::string kShibh = "شبه المالكية";

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialCases,
    ::testing::Values(
        SpecialCaseRow{"UmariyyaWithHusband",
                       {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {ab, 1}}},
                       1,
                       kUmariyya1,
                       6,
                       {{8, "3/6"}, {11, "1/6"}, {10, "2/6"}},
                       {{11, ar::kSixth + "/ثلث الباقي"}, {10, ar::kRemainder}}},
        SpecialCaseRow{"UmariyyaWithWife",
                       {.counts = {{zojat, 1}, {om, 1}, {ab, 1}}},
                       2,
                       kUmariyya2,
                       4,
                       {{9, "1/4"}, {11, "1/4"}, {10, "2/4"}},
                       {{11, ar::kQuarter + "/ثلث الباقي"}}},
        SpecialCaseRow{"UmariyyaNotWithTwoSiblings",
                       {.counts = {{zojat, 1}, {om, 1}, {ab, 1}}, .box = true},
                       0,
                       "",
                       12,
                       {{9, "3/12"}, {11, "2/12"}, {10, "7/12"}},
                       {{11, ar::kSixth}}},
        SpecialCaseRow{"UmariyyaNotWithADescendant",
                       {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {ab, 1}, {bnt, 1}}},
                       0,
                       "",
                       13,
                       {{3, "6/13"}, {8, "3/13"}, {11, "2/13"}, {10, "2/13"}},
                       {}},
        SpecialCaseRow{
            "MushtarakaShafii",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}},
            3,
            kMushtaraka,
            18,
            {{8, "9/18"}, {11, "3/18"}, {14, "2/18"}, {23, "2/18"}},
            {{14, ar::kPartners}, {23, ar::kPartners}}},
        SpecialCaseRow{"MushtarakaSistersShareAsBrothers",
                       {.madhhab = Maliki,
                        .sex = 1,
                        .counts = {{zoj, 1}, {jda, 1}, {akhwaom, 2}, {shg, 1}, {shga, 1}}},
                       3,
                       kMushtaraka,
                       12,
                       {{8, "6/12"}, {13, "2/12"}, {14, "1/12"}, {16, "1/12"}, {23, "1/12"}},
                       {{16, ar::kPartners}}},
        SpecialCaseRow{"MushtarakaHanafiDoesNotShare",
                       {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}},
                       0,
                       "",
                       6,
                       {{8, "3/6"}, {11, "1/6"}, {14, "0/1"}, {23, "1/6"}},
                       {}},
        SpecialCaseRow{
            "MushtarakaHanbaliDoesNotShare",
            {.madhhab = Hanbali, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}},
            0,
            "",
            6,
            {{8, "3/6"}, {11, "1/6"}, {14, "0/1"}, {23, "1/6"}},
            {}},
        SpecialCaseRow{
            "AkdariyyaShafii",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}}},
            4,
            kAkdariyya,
            27,
            {{8, "9/27"}, {11, "6/27"}, {12, "8/27"}, {16, "4/27"}},
            {{12, ar::kSixth + "/ويقاسم الأخت"}, {16, ar::kHalf + "/وتقاسم الجد"}}},
        SpecialCaseRow{
            "AkdariyyaMaliki",
            {.madhhab = Maliki, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}}},
            4,
            kAkdariyya,
            27,
            {{8, "9/27"}, {11, "6/27"}, {12, "8/27"}, {16, "4/27"}},
            {}},
        SpecialCaseRow{
            "AkdariyyaWithPaternalSister",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhtab, 1}}},
            4,
            kAkdariyya,
            27,
            {{8, "9/27"}, {11, "6/27"}, {12, "8/27"}, {20, "4/27"}},
            {}},
        SpecialCaseRow{
            "AkdariyyaHanbaliSisterTakesNothing",
            {.madhhab = Hanbali, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}}},
            4,
            kAkdariyya,
            6,
            {{8, "3/6"}, {11, "2/6"}, {12, "1/6"}, {16, "0/6"}},
            {{12, ar::kSixth}, {16, ar::kNothing}}},
        SpecialCaseRow{"AkdariyyaHanafiGrandfatherExcludesSister",
                       {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}}},
                       0,
                       "",
                       6,
                       {{8, "3/6"}, {11, "2/6"}, {12, "1/6"}},
                       {}},
        SpecialCaseRow{
            "Malikiyya",
            {.madhhab = Maliki, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 2}}},
            6,
            kMalikiyya,
            6,
            {{8, "3/6"}, {11, "1/6"}, {12, "2/6"}, {19, "0/6"}},
            {{12, ar::kRemainder}, {19, ar::kNothing}}},
        SpecialCaseRow{"MalikiyyaOneBrotherAndTheBox",
                       {.madhhab = Maliki,
                        .sex = 1,
                        .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 1}},
                        .box = true},
                       6,
                       kMalikiyya,
                       6,
                       {{8, "3/6"}, {11, "1/6"}, {12, "2/6"}, {18, "0/6"}},
                       {}},
        SpecialCaseRow{
            "ShibhAlMalikiyya",
            {.madhhab = Maliki, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shg, 2}}},
            7,
            kShibh,
            6,
            {{8, "3/6"}, {11, "1/6"}, {12, "2/6"}, {15, "0/6"}},
            {{15, ar::kNothing}}},
        SpecialCaseRow{
            "MalikiyyaOnlyInTheMalikiSchool",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 2}}},
            0,
            "",
            12,
            {{8, "6/12"}, {11, "2/12"}, {12, "2/12"}, {19, "1/12"}},
            {}},
        // A descendant of the third female group rules a case out like any other.
        SpecialCaseRow{"NoShibhAlMalikiyyaWithAGreatGranddaughter",
                       {.madhhab = Maliki,
                        .sex = 1,
                        .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shg, 2}, {BntEbnEbn, 1}}},
                       0,
                       "",
                       13,
                       {{8, "3/13"}, {11, "2/13"}, {12, "2/13"}, {15, "0/1"}, {35, "6/13"}},
                       {}},
        SpecialCaseRow{"NoUmariyyaWithAGreatGranddaughter",
                       {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {ab, 1}, {BntEbnEbn, 1}}},
                       0,
                       "",
                       13,
                       {{8, "3/13"}, {10, "2/13"}, {11, "2/13"}, {35, "6/13"}},
                       {{11, ar::kSixth}}},
        SpecialCaseRow{"NoMalikiyyaWithAGreatGranddaughter",
                       {.madhhab = Maliki,
                        .sex = 1,
                        .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 2}, {BntEbnEbn, 1}}},
                       0,
                       "",
                       13,
                       {{8, "3/13"}, {11, "2/13"}, {12, "2/13"}, {19, "0/1"}, {35, "6/13"}},
                       {}},
        SpecialCaseRow{"NoAkdariyyaWithAGreatGranddaughter",
                       {.madhhab = Shafii,
                        .sex = 1,
                        .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}, {BntEbnEbn, 1}}},
                       0,
                       "",
                       13,
                       {{8, "3/13"}, {11, "2/13"}, {12, "2/13"}, {16, "0/1"}, {35, "6/13"}},
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpecialCases, NotesOfTheMushtaraka) {
  const CaseModel shared =
      Compute({.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}});
  EXPECT_EQ(shared.DotMemo.at(2), msg(13, true));
  EXPECT_EQ(shared.hiddenPanel1, msg(13, true));
  EXPECT_TRUE(HasNumberedNote(shared, "المشتركة : يتم التشريك على المذهب المالكي والشافعي"));
  EXPECT_TRUE(HasNumberedNote(shared, msg(1, true)));

  const CaseModel unshared =
      Compute({.sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}});
  EXPECT_EQ(unshared.DotMemo.at(2), "");
  EXPECT_TRUE(HasNumberedNote(unshared, "المشتركة: لا يتم التشريك على المذهبين الحنفي والحنبلي"));
}

TEST(SpecialCases, HanbaliAkdariyyaNote) {
  const CaseModel m =
      Compute({.madhhab = Hanbali, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}}});
  EXPECT_TRUE(HasNumberedNote(m, "الحنبلي في اللأكدرية لا يورث اللأخت"));
}

}  // namespace
}  // namespace zalvar::testing
