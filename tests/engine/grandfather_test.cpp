// The grandfather with full and paternal siblings: sharing, a third of the remainder,
// a sixth or a third of the estate, and what is left for the siblings.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine/messages.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

// Checks which of five choices the engine makes for the grandfather when full or paternal siblings
// stand with him, and the per-person fractions that follow. Each case computes a setup and
// requires the numbered note of its choice while rejecting the other four. It then checks the note
// naming how many kinds stand with him and whether fixed-share heirs are present, the case label,
// and every present kind's fraction. A last test computes with no school set and expects the
// grandfather to take the whole estate.
struct GrandfatherCase {
  const char* name;
  CaseSetup setup;
  int note;  // the note that names the grandfather's choice
  // One of the four texts below, picked by one or two kinds of siblings and whether fixed-share
  // heirs are present.
  std::string kindsNote;
  // The normal label, or an AwlLabel when the shares rise above their base, such as 12 to 13.
  std::string label;
  KindTexts persons;  // every present kind
};

class Grandfather : public ::testing::TestWithParam<GrandfatherCase> {};

TEST_P(Grandfather, ChoiceAndShares) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  EXPECT_TRUE(HasNumberedNote(m, msg(c.note, true))) << "note " << c.note;
  // The five choice notes exclude each other, so any of them other than the expected one fails the
  // case.
  for (int other : {kMsgJdThirdOfRemainder, kMsgJdSixthOfEstate, kMsgJdSharing, kMsgJdThirdOfEstate,
                    kMsgJdSixthWithAwl}) {
    if (other != c.note) {
      EXPECT_FALSE(HasNumberedNote(m, msg(other, true))) << "note " << other;
    }
  }
  EXPECT_TRUE(HasNumberedNote(m, c.kindsNote));
  EXPECT_EQ(m.CaseLabel(), c.label);
  ExpectPersons(m, c.persons);
}

// Note texts for one or two kinds of siblings, without or with fixed-share heirs; spacing is part
// of each text.
const std::string kOneKindAlone = "جد  ونوع واحد دون ذوي فروض";
const std::string kTwoKindsAlone = "جد  ونوعان دون ذوي فروض";
const std::string kOneKindWithFarth = "جد  ونوع واحد وذوي فروض";
const std::string kTwoKindsWithFarth = "جد  ونوعان وذوي فروض";

// ThreeBrothers: sharing would give a quarter, so the grandfather takes a third, 3/9, and the
// brothers split 6/9, 2/9 each. In the muadda case the paternal brother is counted, so heads of 2,
// 1 and 2 give the grandfather 2/5, 4/10; the full sister takes her half, 5/10, and 1/10 is left.
// MotherAndFourBrothers: after the mother's 1/6 the grandfather takes a third of 5/6, 10/36, and
// the brothers split 20/36. DaughtersHusbandBrother: 8/12 + 3/12 + 2/12 rises to 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, Grandfather,
    ::testing::Values(
        GrandfatherCase{"OneBrotherSharing",
                        {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}}},
                        kMsgJdSharing,
                        kOneKindAlone,
                        ar::kNormalLabel,
                        {{kGrandfather, "1/2"}, {kFullBrother, "1/2"}}},
        GrandfatherCase{"ThreeBrothersThirdOfTheEstate",
                        {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 3}}},
                        kMsgJdThirdOfEstate,
                        kOneKindAlone,
                        ar::kNormalLabel,
                        {{kGrandfather, "3/9"}, {kFullBrothers, "2/9"}}},
        GrandfatherCase{
            "FullSisterAndPaternalBrotherMuadda",
            {.madhhab = Shafii, .counts = {{jd, 1}, {shga, 1}, {akhab, 1}}},
            kMsgJdSharing,
            kTwoKindsAlone,
            ar::kNormalLabel,
            {{kGrandfather, "4/10"}, {kFullSister, "5/10"}, {kPaternalBrother, "1/10"}}},
        GrandfatherCase{"TwoFullSistersTakeTheRest",
                        {.madhhab = Shafii, .counts = {{jd, 1}, {shga, 2}, {akhtab, 1}}},
                        kMsgJdSharing,
                        kTwoKindsAlone,
                        ar::kNormalLabel,
                        {{kGrandfather, "4/10"}, {kFullSisters, "3/10"}, {kPaternalSister, "0/1"}}},
        GrandfatherCase{
            "FullSisterLeavesATenthToPaternalSisters",
            {.madhhab = Shafii, .counts = {{jd, 1}, {shga, 1}, {akhtab, 2}}},
            kMsgJdSharing,
            kTwoKindsAlone,
            ar::kNormalLabel,
            {{kGrandfather, "8/20"}, {kFullSister, "10/20"}, {kPaternalSisters, "1/20"}}},
        GrandfatherCase{
            "HusbandMotherThreeBrothersSixth",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shg, 3}}},
            kMsgJdSixthOfEstate,
            kOneKindWithFarth,
            ar::kNormalLabel,
            {{kHusband, "9/18"},
             {kMother, "3/18"},
             {kGrandfather, "3/18"},
             {kFullBrothers, "1/18"}}},
        GrandfatherCase{
            "HusbandMotherOneBrotherSixth",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shg, 1}}},
            kMsgJdSixthOfEstate,
            kOneKindWithFarth,
            ar::kNormalLabel,
            {{kHusband, "3/6"}, {kMother, "2/6"}, {kGrandfather, "1/6"}, {kFullBrother, "0/1"}}},
        GrandfatherCase{"MotherAndFourBrothersThirdOfTheRemainder",
                        {.madhhab = Shafii, .counts = {{om, 1}, {jd, 1}, {shg, 4}}},
                        kMsgJdThirdOfRemainder,
                        kOneKindWithFarth,
                        ar::kNormalLabel,
                        {{kMother, "6/36"}, {kGrandfather, "10/36"}, {kFullBrothers, "5/36"}}},
        GrandfatherCase{
            "DaughtersHusbandBrotherSixthWithIncrease",
            {.madhhab = Shafii, .sex = 1, .counts = {{bnt, 2}, {zoj, 1}, {jd, 1}, {shg, 1}}},
            kMsgJdSixthOfEstate,
            kOneKindWithFarth,
            ar::AwlLabel(12, 13),
            {{kDaughters, "4/13"},
             {kHusband, "3/13"},
             {kGrandfather, "2/13"},
             {kFullBrother, "0/1"}}},
        GrandfatherCase{"SharesAlreadyExceedTheEstate",
                        {.madhhab = Shafii,
                         .sex = 1,
                         .counts = {{zoj, 1}, {om, 1}, {bnt, 2}, {jd, 1}, {shga, 1}}},
                        kMsgJdSixthWithAwl,
                        kOneKindWithFarth,
                        ar::AwlLabel(12, 15),
                        {{kDaughters, "4/15"},
                         {kHusband, "3/15"},
                         {kMother, "2/15"},
                         {kGrandfather, "2/15"},
                         {kFullSister, "0/1"}}},
        GrandfatherCase{"WifeAndPaternalBrotherSharing",
                        {.madhhab = Hanbali, .counts = {{zojat, 1}, {jd, 1}, {akhab, 1}}},
                        kMsgJdSharing,
                        kOneKindWithFarth,
                        ar::kNormalLabel,
                        {{kWives, "2/8"}, {kGrandfather, "3/8"}, {kPaternalBrother, "3/8"}}},
        GrandfatherCase{"MalikiSameAsShafii",
                        {.madhhab = Maliki, .counts = {{jd, 1}, {shg, 3}}},
                        kMsgJdThirdOfEstate,
                        kOneKindAlone,
                        ar::kNormalLabel,
                        {{kGrandfather, "3/9"}, {kFullBrothers, "2/9"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no school set, the grandfather takes 1/1 even beside a full sister and a paternal brother,
// and the two-kinds note is absent.
TEST(Grandfather, HanafiNeverShares) {
  const CaseModel m = Compute({.counts = {{jd, 1}, {shga, 1}, {akhab, 1}}});
  ExpectPersons(m, {{kGrandfather, "1/1"}});
  EXPECT_FALSE(HasNote(m, kTwoKindsAlone));
}

}  // namespace
}  // namespace zalvar::testing
