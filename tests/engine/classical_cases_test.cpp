// The classical special cases: the two 'umariyya cases, the mushtaraka, the
// akdariyya, the malikiyya and its likeness.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine/messages.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

// Holds one classical case to compute: the inputs, the special-case code and name the engine must
// report, the base, and the expected texts per kind. The name field also becomes the instantiated
// test's name.
struct SpecialCaseRow {
  const char* name;
  CaseSetup setup;
  // kNormalCase marks rows where the inputs look close to a special case but some detail (school,
  // a descendant, box) keeps the engine on the ordinary path.
  SpecialCaseId code;
  // Empty for every kNormalCase row, which makes the table's name cell expect the asterisk filler
  // instead.
  std::string caseName;
  // The common denominator every person fraction below is written over; for excluded kinds the
  // fraction text is "0/1" instead.
  int64_t base;
  // Each fraction is per person, so sums reach the base only after multiplying by the count: in
  // MushtarakaShafii, 9 + 3 + 2 + 2×2 = 18.
  KindTexts persons;  // every present kind
  // May be empty, as in several rows, when a row checks no share wording.
  KindTexts words;
};

// Value-parameterised fixture; each SpecialCaseRow runs once through CodeAndShares.
class SpecialCases : public ::testing::TestWithParam<SpecialCaseRow> {};

TEST_P(SpecialCases, CodeAndShares) {
  const auto& c = GetParam();
  // Compute runs a whole calculation from the setup; every check below reads the finished model.
  const CaseModel m = Compute(c.setup);
  EXPECT_EQ(m.Result().specialCase, c.code);
  EXPECT_EQ(m.Result().specialCaseName, c.caseName);
  // The last table row's column 2 carries the special-case name; a normal case fills it with 43
  // '*' characters, so an empty caseName maps to that filler.
  EXPECT_EQ(m.Table().back()[2], c.caseName.empty() ? std::string(43, '*') : c.caseName);
  EXPECT_EQ(m.Result().base, c.base);
  // Checks the persons column for each listed kind against its per-person fraction.
  ExpectPersons(m, c.persons);
  ExpectWords(m, c.words);
}

// Name constants shared between the code check and the table cell check, so each expected spelling
// is written once.
const std::string kUmariyya1Name = "العمرية1";
const std::string kUmariyya2Name = "العمرية2";
const std::string kMushtarakaName = "المشتركة";
const std::string kAkdariyyaName = "الأكدرية";
const std::string kMalikiyyaName = "المالكية";
const std::string kShibhName = "شبه المالكية";

// The naming lambda turns each row's name into the test name, so names must stay unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialCases,
    ::testing::Values(
        SpecialCaseRow{"UmariyyaWithHusband",
                       {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {ab, 1}}},
                       kUmariyyaHusband,
                       kUmariyya1Name,
                       6,
                       {{kHusband, "3/6"}, {kMother, "1/6"}, {kFather, "2/6"}},
                       {{kMother, ar::kSixth + "/ثلث الباقي"}, {kFather, ar::kRemainder}}},
        SpecialCaseRow{"UmariyyaWithWife",
                       {.counts = {{zojat, 1}, {om, 1}, {ab, 1}}},
                       kUmariyyaWife,
                       kUmariyya2Name,
                       4,
                       {{kWives, "1/4"}, {kMother, "1/4"}, {kFather, "2/4"}},
                       {{kMother, ar::kQuarter + "/ثلث الباقي"}}},
        SpecialCaseRow{"UmariyyaNotWithTwoSiblings",
                       {.counts = {{zojat, 1}, {om, 1}, {ab, 1}}, .box = true},
                       kNormalCase,
                       "",
                       12,
                       {{kWives, "3/12"}, {kMother, "2/12"}, {kFather, "7/12"}},
                       {{kMother, ar::kSixth}}},
        SpecialCaseRow{
            "UmariyyaNotWithADescendant",
            {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {ab, 1}, {bnt, 1}}},
            kNormalCase,
            "",
            13,
            {{kDaughter, "6/13"}, {kHusband, "3/13"}, {kMother, "2/13"}, {kFather, "2/13"}},
            {}},
        SpecialCaseRow{
            "MushtarakaShafii",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}},
            kMushtaraka,
            kMushtarakaName,
            18,
            {{kHusband, "9/18"},
             {kMother, "3/18"},
             {kFullBrother, "2/18"},
             {kMaternalSiblings, "2/18"}},
            {{kFullBrother, ar::kPartners}, {kMaternalSiblings, ar::kPartners}}},
        SpecialCaseRow{"MushtarakaSistersShareAsBrothers",
                       {.madhhab = Maliki,
                        .sex = 1,
                        .counts = {{zoj, 1}, {jda, 1}, {akhwaom, 2}, {shg, 1}, {shga, 1}}},
                       kMushtaraka,
                       kMushtarakaName,
                       12,
                       {{kHusband, "6/12"},
                        {kGrandmothers, "2/12"},
                        {kFullBrother, "1/12"},
                        {kFullSister, "1/12"},
                        {kMaternalSiblings, "1/12"}},
                       {{kFullSister, ar::kPartners}}},
        SpecialCaseRow{"MushtarakaHanafiDoesNotShare",
                       {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}},
                       kNormalCase,
                       "",
                       6,
                       {{kHusband, "3/6"},
                        {kMother, "1/6"},
                        {kFullBrother, "0/1"},
                        {kMaternalSiblings, "1/6"}},
                       {}},
        SpecialCaseRow{
            "MushtarakaHanbaliDoesNotShare",
            {.madhhab = Hanbali, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}},
            kNormalCase,
            "",
            6,
            {{kHusband, "3/6"},
             {kMother, "1/6"},
             {kFullBrother, "0/1"},
             {kMaternalSiblings, "1/6"}},
            {}},
        SpecialCaseRow{
            "AkdariyyaShafii",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}}},
            kAkdariyya,
            kAkdariyyaName,
            27,
            {{kHusband, "9/27"}, {kMother, "6/27"}, {kGrandfather, "8/27"}, {kFullSister, "4/27"}},
            {{kGrandfather, ar::kSixth + "/ويقاسم الأخت"},
             {kFullSister, ar::kHalf + "/وتقاسم الجد"}}},
        SpecialCaseRow{
            "AkdariyyaMaliki",
            {.madhhab = Maliki, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}}},
            kAkdariyya,
            kAkdariyyaName,
            27,
            {{kHusband, "9/27"}, {kMother, "6/27"}, {kGrandfather, "8/27"}, {kFullSister, "4/27"}},
            {}},
        SpecialCaseRow{
            "AkdariyyaWithPaternalSister",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhtab, 1}}},
            kAkdariyya,
            kAkdariyyaName,
            27,
            {{kHusband, "9/27"},
             {kMother, "6/27"},
             {kGrandfather, "8/27"},
             {kPaternalSister, "4/27"}},
            {}},
        SpecialCaseRow{
            "AkdariyyaHanbaliSisterTakesNothing",
            {.madhhab = Hanbali, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}}},
            kAkdariyya,
            kAkdariyyaName,
            6,
            {{kHusband, "3/6"}, {kMother, "2/6"}, {kGrandfather, "1/6"}, {kFullSister, "0/6"}},
            {{kGrandfather, ar::kSixth}, {kFullSister, ar::kNothing}}},
        SpecialCaseRow{"AkdariyyaHanafiGrandfatherExcludesSister",
                       {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}}},
                       kNormalCase,
                       "",
                       6,
                       {{kHusband, "3/6"}, {kMother, "2/6"}, {kGrandfather, "1/6"}},
                       {}},
        SpecialCaseRow{
            "Malikiyya",
            {.madhhab = Maliki, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 2}}},
            kMalikiyya,
            kMalikiyyaName,
            6,
            {{kHusband, "3/6"},
             {kMother, "1/6"},
             {kGrandfather, "2/6"},
             {kPaternalBrothers, "0/6"}},
            {{kGrandfather, ar::kRemainder}, {kPaternalBrothers, ar::kNothing}}},
        SpecialCaseRow{
            "MalikiyyaOneBrotherAndTheBox",
            {.madhhab = Maliki,
             .sex = 1,
             .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 1}},
             .box = true},
            kMalikiyya,
            kMalikiyyaName,
            6,
            {{kHusband, "3/6"}, {kMother, "1/6"}, {kGrandfather, "2/6"}, {kPaternalBrother, "0/6"}},
            {}},
        SpecialCaseRow{
            "ShibhAlMalikiyya",
            {.madhhab = Maliki, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shg, 2}}},
            kShibhMalikiyya,
            kShibhName,
            6,
            {{kHusband, "3/6"}, {kMother, "1/6"}, {kGrandfather, "2/6"}, {kFullBrothers, "0/6"}},
            {{kFullBrothers, ar::kNothing}}},
        SpecialCaseRow{
            "MalikiyyaOnlyInTheMalikiSchool",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 2}}},
            kNormalCase,
            "",
            12,
            {{kHusband, "6/12"},
             {kMother, "2/12"},
             {kGrandfather, "2/12"},
             {kPaternalBrothers, "1/12"}},
            {}},
        // A descendant of the third female group rules a case out like any other.
        SpecialCaseRow{"NoShibhAlMalikiyyaWithAGreatGranddaughter",
                       {.madhhab = Maliki,
                        .sex = 1,
                        .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shg, 2}, {BntEbnEbn, 1}}},
                       kNormalCase,
                       "",
                       13,
                       {{kHusband, "3/13"},
                        {kMother, "2/13"},
                        {kGrandfather, "2/13"},
                        {kFullBrothers, "0/1"},
                        {kSonsSonsDaughter, "6/13"}},
                       {}},
        SpecialCaseRow{
            "NoUmariyyaWithAGreatGranddaughter",
            {.sex = 1, .counts = {{zoj, 1}, {om, 1}, {ab, 1}, {BntEbnEbn, 1}}},
            kNormalCase,
            "",
            13,
            {{kHusband, "3/13"}, {kFather, "2/13"}, {kMother, "2/13"}, {kSonsSonsDaughter, "6/13"}},
            {{kMother, ar::kSixth}}},
        SpecialCaseRow{"NoMalikiyyaWithAGreatGranddaughter",
                       {.madhhab = Maliki,
                        .sex = 1,
                        .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 2}, {BntEbnEbn, 1}}},
                       kNormalCase,
                       "",
                       13,
                       {{kHusband, "3/13"},
                        {kMother, "2/13"},
                        {kGrandfather, "2/13"},
                        {kPaternalBrothers, "0/1"},
                        {kSonsSonsDaughter, "6/13"}},
                       {}},
        SpecialCaseRow{"NoAkdariyyaWithAGreatGranddaughter",
                       {.madhhab = Shafii,
                        .sex = 1,
                        .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}, {BntEbnEbn, 1}}},
                       kNormalCase,
                       "",
                       13,
                       {{kHusband, "3/13"},
                        {kMother, "2/13"},
                        {kGrandfather, "2/13"},
                        {kFullSister, "0/1"},
                        {kSonsSonsDaughter, "6/13"}},
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Computes the same husband, mother, two maternal siblings and full brother case under a sharing
// school and under the default school, and compares the notes each produces.
TEST(SpecialCases, NotesOfTheMushtaraka) {
  const CaseModel shared =
      Compute({.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}});
  // Note index 2 holds the special-case message when sharing applies; SpecialCaseText must return
  // the same text.
  EXPECT_EQ(shared.Notes().at(2), msg(kMsgMushtaraka, true));
  EXPECT_EQ(shared.SpecialCaseText(), msg(kMsgMushtaraka, true));
  // Sharing under a sharing school must add the numbered note naming the schools that share, plus
  // the note that full sisters share as brothers.
  EXPECT_TRUE(HasNumberedNote(shared, "المشتركة : يتم التشريك على المذهب المالكي والشافعي"));
  EXPECT_TRUE(HasNumberedNote(shared, msg(kMsgMushtarakaSistersAsBrothers, true)));

  // Without a madhhab the setup takes the default school, and the MushtarakaHanafiDoesNotShare row
  // shows the brother getting "0/1" there.
  const CaseModel unshared =
      Compute({.sex = 1, .counts = {{zoj, 1}, {om, 1}, {akhwaom, 2}, {shg, 1}}});
  // With no sharing, slot 2 is left empty, yet a numbered note still explains which schools do not
  // share.
  EXPECT_EQ(unshared.Notes().at(2), "");
  EXPECT_TRUE(HasNumberedNote(unshared, "المشتركة: لا يتم التشريك على المذهبين الحنفي والحنبلي"));
}

// The Hanbali akdariyya keeps the special code but gives the sister nothing (3/6, 2/6, 1/6, 0/6),
// and this note must explain that outcome.
TEST(SpecialCases, HanbaliAkdariyyaNote) {
  const CaseModel m =
      Compute({.madhhab = Hanbali, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}}});
  EXPECT_TRUE(HasNumberedNote(m, "الحنبلي في اللأكدرية لا يورث اللأخت"));
}

}  // namespace
}  // namespace zalvar::testing
