// The grandfather with full and paternal siblings: sharing, a third of the remainder,
// a sixth or a third of the estate, and what is left for the siblings.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine/messages.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

struct GrandfatherCase {
  const char* name;
  CaseSetup setup;
  int note;  // the note that names the grandfather's choice
  std::string kindsNote;
  std::string label;
  KindTexts persons;  // every present kind
};

class Grandfather : public ::testing::TestWithParam<GrandfatherCase> {};

TEST_P(Grandfather, ChoiceAndShares) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  EXPECT_TRUE(HasNumberedNote(m, msg(c.note, true))) << "note " << c.note;
  for (int other : {19, 20, 21, 22, 29}) {
    if (other != c.note) {
      EXPECT_FALSE(HasNumberedNote(m, msg(other, true))) << "note " << other;
    }
  }
  EXPECT_TRUE(HasNumberedNote(m, c.kindsNote));
  EXPECT_EQ(m.CaseLabel(), c.label);
  ExpectPersons(m, c.persons);
}

const std::string kOneKindAlone = "جد  ونوع واحد دون ذوي فروض";
const std::string kTwoKindsAlone = "جد  ونوعان دون ذوي فروض";
const std::string kOneKindWithFarth = "جد  ونوع واحد وذوي فروض";
const std::string kTwoKindsWithFarth = "جد  ونوعان وذوي فروض";

INSTANTIATE_TEST_SUITE_P(
    Cases, Grandfather,
    ::testing::Values(
        GrandfatherCase{"OneBrotherSharing",
                        {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}}},
                        21,
                        kOneKindAlone,
                        ar::kNormalLabel,
                        {{12, "1/2"}, {14, "1/2"}}},
        GrandfatherCase{"ThreeBrothersThirdOfTheEstate",
                        {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 3}}},
                        22,
                        kOneKindAlone,
                        ar::kNormalLabel,
                        {{12, "3/9"}, {15, "2/9"}}},
        GrandfatherCase{"FullSisterAndPaternalBrotherMuadda",
                        {.madhhab = Shafii, .counts = {{jd, 1}, {shga, 1}, {akhab, 1}}},
                        21,
                        kTwoKindsAlone,
                        ar::kNormalLabel,
                        {{12, "4/10"}, {16, "5/10"}, {18, "1/10"}}},
        GrandfatherCase{"TwoFullSistersTakeTheRest",
                        {.madhhab = Shafii, .counts = {{jd, 1}, {shga, 2}, {akhtab, 1}}},
                        21,
                        kTwoKindsAlone,
                        ar::kNormalLabel,
                        {{12, "4/10"}, {17, "3/10"}, {20, "0/1"}}},
        GrandfatherCase{"FullSisterLeavesATenthToPaternalSisters",
                        {.madhhab = Shafii, .counts = {{jd, 1}, {shga, 1}, {akhtab, 2}}},
                        21,
                        kTwoKindsAlone,
                        ar::kNormalLabel,
                        {{12, "8/20"}, {16, "10/20"}, {21, "1/20"}}},
        GrandfatherCase{
            "HusbandMotherThreeBrothersSixth",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shg, 3}}},
            20,
            kOneKindWithFarth,
            ar::kNormalLabel,
            {{8, "9/18"}, {11, "3/18"}, {12, "3/18"}, {15, "1/18"}}},
        GrandfatherCase{
            "HusbandMotherOneBrotherSixth",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shg, 1}}},
            20,
            kOneKindWithFarth,
            ar::kNormalLabel,
            {{8, "3/6"}, {11, "2/6"}, {12, "1/6"}, {14, "0/1"}}},
        GrandfatherCase{"MotherAndFourBrothersThirdOfTheRemainder",
                        {.madhhab = Shafii, .counts = {{om, 1}, {jd, 1}, {shg, 4}}},
                        19,
                        kOneKindWithFarth,
                        ar::kNormalLabel,
                        {{11, "6/36"}, {12, "10/36"}, {15, "5/36"}}},
        GrandfatherCase{
            "DaughtersHusbandBrotherSixthWithIncrease",
            {.madhhab = Shafii, .sex = 1, .counts = {{bnt, 2}, {zoj, 1}, {jd, 1}, {shg, 1}}},
            20,
            kOneKindWithFarth,
            ar::AwlLabel(12, 13),
            {{4, "4/13"}, {8, "3/13"}, {12, "2/13"}, {14, "0/1"}}},
        GrandfatherCase{"SharesAlreadyExceedTheEstate",
                        {.madhhab = Shafii,
                         .sex = 1,
                         .counts = {{zoj, 1}, {om, 1}, {bnt, 2}, {jd, 1}, {shga, 1}}},
                        29,
                        kOneKindWithFarth,
                        ar::AwlLabel(12, 15),
                        {{4, "4/15"}, {8, "3/15"}, {11, "2/15"}, {12, "2/15"}, {16, "0/1"}}},
        GrandfatherCase{"WifeAndPaternalBrotherSharing",
                        {.madhhab = Hanbali, .counts = {{zojat, 1}, {jd, 1}, {akhab, 1}}},
                        21,
                        kOneKindWithFarth,
                        ar::kNormalLabel,
                        {{9, "2/8"}, {12, "3/8"}, {18, "3/8"}}},
        GrandfatherCase{"MalikiSameAsShafii",
                        {.madhhab = Maliki, .counts = {{jd, 1}, {shg, 3}}},
                        22,
                        kOneKindAlone,
                        ar::kNormalLabel,
                        {{12, "3/9"}, {15, "2/9"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Grandfather, HanafiNeverShares) {
  const CaseModel m = Compute({.counts = {{jd, 1}, {shga, 1}, {akhab, 1}}});
  ExpectPersons(m, {{12, "1/1"}});
  EXPECT_FALSE(HasNote(m, kTwoKindsAlone));
}

}  // namespace
}  // namespace zalvar::testing
