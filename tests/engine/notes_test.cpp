// The case notes and the status line: the message catalogue, the numbering and the
// rule that a note is never written twice.
#include <gtest/gtest.h>

#include "case_fixture.h"
#include "engine/messages.h"

namespace zalvar::testing {
namespace {

using ::zalvar::testing::PrintTo;

// Returns the three lines every notes list begins with: the title, the school line and an empty
// line. The tests below show numbered notes following from index 3, starting at "2-".
std::vector<std::string> Header(const std::string& madhhab) {
  return {ar::kNotesTitle, ar::kMadhhabLinePrefix + madhhab, ""};
}

// Every note and the case label are true of the case they describe.
struct TrueNoteCase {
  const char* name;
  CaseSetup setup;
  // Present texts must appear as a numbered note (HasNumberedNote); absent texts must not appear
  // in any form (HasNote).
  std::vector<std::string> present, absent;  // note texts
  std::string label;                         // empty: not checked
};

class TrueNotes : public ::testing::TestWithParam<TrueNoteCase> {};

// Computes the case once and checks every expected note, every forbidden note and, when given, the
// case label against that single result.
TEST_P(TrueNotes, PresentAbsentAndLabel) {
  const auto& c = GetParam();
  const CaseModel m = Compute(c.setup);
  for (const auto& t : c.present) EXPECT_TRUE(HasNumberedNote(m, t)) << t;
  for (const auto& t : c.absent) EXPECT_FALSE(HasNote(m, t)) << t;
  if (!c.label.empty()) {
    EXPECT_EQ(m.CaseLabel(), c.label);
  }
}

// Awl and radd are paired so a case shows exactly one of them. For instance, a husband's half and
// two full sisters' two thirds make 3/6 + 4/6 = 7/6, so the base rises from 6 to 7 and no return
// is noted. A daughter's 1/2 and a mother's 1/6 make only 4/6, so the rest is returned and the
// label stays normal.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrueNotes,
    ::testing::Values(
        // The malikiyya gives the grandfather two sixths: no note says one sixth.
        TrueNoteCase{
            "MalikiyyaGrandfatherTakesTwoSixths",
            {.madhhab = Maliki, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 2}}},
            {},
            {msg(kMsgJdSixthOfEstate, true), msg(kMsgJdSixthWithAwl, true),
             msg(kMsgJdSharing, true)},
            ""},
        TrueNoteCase{
            "AkdariyyaIncreasesSixToNine",
            {.madhhab = Shafii, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {shga, 1}}},
            {msg(kMsgAwl, true)},
            {},
            ar::AwlLabel(6, 9)},
        TrueNoteCase{"AnIncreaseIsNoReturn",
                     {.sex = 1, .counts = {{zoj, 1}, {shga, 2}}},
                     {msg(kMsgAwl, true)},
                     {msg(kMsgRadd, true)},
                     ar::AwlLabel(6, 7)},
        TrueNoteCase{"AReturnIsOne",
                     {.counts = {{bnt, 1}, {om, 1}}},
                     {msg(kMsgRadd, true)},
                     {msg(kMsgAwl, true)},
                     ar::kNormalLabel},
        TrueNoteCase{
            "NoPaternalSiblingsNothingCountedOnly",
            {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}}},
            {},
            {msg(kMsgPaternalBrothersCounted, true), msg(kMsgPaternalSistersCounted, true)},
            ""},
        TrueNoteCase{"PaternalBrotherCountedOnly",
                     {.madhhab = Shafii, .counts = {{jd, 1}, {shg, 1}, {akhab, 1}}},
                     {msg(kMsgPaternalBrothersCounted, true)},
                     {msg(kMsgPaternalSistersCounted, true)},
                     ""},
        TrueNoteCase{"TwoDaughtersAloneWithdrawNoOne",
                     {.counts = {{bnt, 2}}},
                     {},
                     {msg(kMsgDaughtersExcludeSonsDaughters, true)},
                     ""},
        TrueNoteCase{"TwoDaughtersWithdrawTheSonsDaughter",
                     {.counts = {{bnt, 2}, {bntebn, 1}}},
                     {msg(kMsgDaughtersExcludeSonsDaughters, true)},
                     {},
                     ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A father and a full brother produce no notes beyond the header, under the default Hanafi school.
TEST(Notes, FatherAndBrotherWriteNothing) {
  CaseModel m;
  m.SetCount(shg, 1);
  m.SetCount(ab, 1);
  m.FindTrk();
  // The calculation drops the full brother's count to zero because the father excludes him.
  EXPECT_EQ(m.Count(shg), 0);
  EXPECT_EQ(m.Notes(), Header("المذهب الحنفي"));
}

// A grandfather with a single full brother under the Shafii school writes the note for that
// pairing. He also writes exactly one of the five notes that name the grandfather's choice, and
// that one is sharing.
TEST(Notes, GrandfatherWithBrotherExplainsHisChoice) {
  CaseModel m;
  m.ChangeMth(Shafii);
  m.SetCount(shg, 1);
  m.SetCount(jd, 1);
  m.FindTrk();
  // The double space is part of the catalogue text, so it must stay in this literal.
  EXPECT_TRUE(HasNumberedNote(m, "جد  ونوع واحد دون ذوي فروض"));
  // Counts how many of the grandfather's alternative choice notes were written, so that a second,
  // contradicting choice would fail the test.
  int choices = 0;
  for (int n : {kMsgJdThirdOfRemainder, kMsgJdSixthOfEstate, kMsgJdSharing, kMsgJdThirdOfEstate,
                kMsgJdSixthWithAwl})
    choices += HasNumberedNote(m, msg(n, true));
  EXPECT_EQ(choices, 1);
  EXPECT_TRUE(HasNumberedNote(m, msg(kMsgJdSharing, true)));
}

TEST(Notes, NumberingStartsAtTwoAndNeverRepeatsAText) {
  CaseModel m;
  // AllShow leaves only the header, so the stat calls below start numbering from a known state.
  m.AllShow();
  ASSERT_EQ(m.Notes(), Header("المذهب الحنفي"));
  m.stat(2, "A");
  m.stat(2, "B");
  // A text already written is not added again, so two more notes never appear and the numbering
  // stays 2, 3.
  m.stat(2, "A");
  m.stat(2, "B");
  const std::vector<std::string> expected{ar::kNotesTitle, ar::kMadhhabLinePrefix + "المذهب الحنفي",
                                          "", "2-A", "3-B"};
  EXPECT_EQ(m.Notes(), expected);
  // Panel 2 shows the last text passed, even though that text was not added as a note.
  EXPECT_EQ(m.StatusPanels()[2], "B");
}

TEST(Notes, TextHoldingAnEarlierNoteIsNotAdded) {
  CaseModel m;
  m.AllShow();
  m.stat(2, msg(kMsgJdSixthOfEstate, true));
  m.stat(2,
         msg(kMsgJdSixthWithAwl, true));  // this note begins with the whole text of the one before
  m.stat(2, "X");
  const std::vector<std::string> expected{ar::kNotesTitle, ar::kMadhhabLinePrefix + "المذهب الحنفي",
                                          "", "2-" + msg(kMsgJdSixthOfEstate, true), "3-X"};
  EXPECT_EQ(m.Notes(), expected);
}

TEST(Notes, OtherPanelsDoNotWriteNotes) {
  CaseModel m;
  m.AllShow();
  // Only panel 2 with non-empty text writes notes. Panel 1 takes the residuary line, panel -1
  // fills the special-case text, and an empty text on panel 2 clears the panel.
  m.stat(1, "residuaries");
  m.stat(0, "****");
  m.stat(-1, "special");
  m.stat(2, "");
  EXPECT_EQ(m.Notes(), Header("المذهب الحنفي"));
  EXPECT_EQ(m.StatusPanels()[1], "residuaries");
  EXPECT_EQ(m.SpecialCaseText(), "special");
  EXPECT_EQ(m.StatusPanels()[2], "");
}

// In English the special-case texts and some catalogue entries are empty. Empty texts leave both
// the notes and panel 2 untouched.
TEST(Notes, EnglishSpecialNotesAreEmpty) {
  CaseModel m;
  m.SetLanguage(false);
  Load(m, {.madhhab = Maliki, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 2}}});
  m.FindTrk();
  ASSERT_EQ(m.Result().specialCase, kMalikiyya);
  // The special-case line of the notes is empty in English, not missing.
  EXPECT_EQ(m.Notes().at(2), "");
  EXPECT_EQ(m.SpecialCaseText(), "");
  // The malikiyya's own share, not the grandfather's usual choice.
  EXPECT_FALSE(HasNumberedNote(m, "M20"));

  m.AllShow();
  // Counts the lines after the reset so the two empty messages can be shown to add none.
  const size_t lines = m.Notes().size();
  m.stat(2, m.msg(kMsgJdSixthWithAwl));
  m.stat(2, m.msg(kMsgShibhMalikiyya));
  EXPECT_EQ(m.Notes().size(), lines);
  EXPECT_EQ(m.StatusPanels()[2], "");
}

// English notes are short keys, and keys sharing leading digits (M1 and M16, M2 and M21) are not
// merged. The header's three lines plus four distinct notes give 7, because the second awl is
// still dropped as a repeat.
TEST(Notes, EnglishKeysThatShareDigitsAreDifferentNotes) {
  CaseModel m;
  m.SetLanguage(false);
  m.AllShow();
  m.stat(2, m.msg(kMsgMushtarakaSistersAsBrothers));
  m.stat(2, m.msg(kMsgAwl));
  m.stat(2, m.msg(kMsgFullSisterResiduaryExcludes));
  m.stat(2, m.msg(kMsgJdSharing));
  m.stat(2, m.msg(kMsgAwl));
  EXPECT_TRUE(HasNumberedNote(m, "M1"));
  EXPECT_TRUE(HasNumberedNote(m, "M16"));
  EXPECT_TRUE(HasNumberedNote(m, "M2"));
  EXPECT_TRUE(HasNumberedNote(m, "M21"));
  EXPECT_EQ(m.Notes().size(), 7u);
}

TEST(Notes, SpecialCaseLineContainingADashCountsForNumbering) {
  const CaseModel m =
      Compute({.madhhab = Maliki, .sex = 1, .counts = {{zoj, 1}, {om, 1}, {jd, 1}, {akhab, 2}}});
  EXPECT_EQ(m.Notes().at(2), msg(kMsgMalikiyya, true));
  EXPECT_EQ(m.Notes().at(3), "3-جد  ونوع واحد وذوي فروض");
}

struct MessageCase {
  int number;
  bool arabic;
  std::string text;
};

// Checks one catalogue lookup per case, in either language.
class Messages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(Messages, Catalogue) {
  EXPECT_EQ(msg(GetParam().number, GetParam().arabic), GetParam().text);
}

// Numbers outside the catalogue, here 0, 7, 32 and -1, give an empty text. English entries are
// keys of the form "M<n>", and some English entries are empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, Messages,
    ::testing::Values(MessageCase{kMsgAwl, true, "عول"}, MessageCase{kMsgRadd, true, "حالة رد"},
                      MessageCase{kMsgBlessedSon, true, "ابن  مبارك"}, MessageCase{7, true, ""},
                      MessageCase{kMsgMushtarakaSistersAsBrothers, false, "M1"},
                      MessageCase{kMsgTreasuryBeforeKindred, false, "M28"},
                      MessageCase{kMsgJdSixthWithAwl, false, ""},
                      MessageCase{kMsgShibhMalikiyya, false, ""}, MessageCase{0, true, ""},
                      MessageCase{32, true, ""}, MessageCase{-1, false, ""}));

}  // namespace
}  // namespace zalvar::testing
