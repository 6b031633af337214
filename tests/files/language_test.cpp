/*
 * Tests the Arabic-English word translation and a case's language switch. Translated applies the
 * word pairs of kWordPairs in order and replaces every occurrence, so the order decides which
 * overlapping pair wins. The Lang1 tests set the model's language, call Lang1, and check input
 * labels, hints, kind names, dialog choices, the status line, result headers and typed names.
 * These must follow the switch and come back unchanged on the return trip. Caption lookups for
 * commands, dialogs and window texts close the file.
 */
#include "files/language.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "files/captions.h"
#include "files/codepage.h"

namespace zalvar {
namespace {

// One translation: the text, the direction (true means to Arabic) and the expected result.
struct TranslateCase {
  const char* name;
  std::string text;
  bool toArabic;
  std::string expected;
};

void PrintTo(const TranslateCase& c, std::ostream* os) {
  *os << c.name;
}

class TranslateTable : public testing::TestWithParam<TranslateCase> {};

TEST_P(TranslateTable, GivesTheExpectedText) {
  EXPECT_EQ(Translated(GetParam().text, GetParam().toArabic), GetParam().expected);
}

// Text already in the target language, or a word no pair holds, passes through unchanged, and the
// empty string stays empty.
INSTANTIATE_TEST_SUITE_P(
    Language, TranslateTable,
    testing::Values(
        // Pair 12 comes before pairs 17 and 20, so the cousin is one word.
        TranslateCase{"CousinAsAWhole", "ابن عم شقيق", false, "Cousin(two)"},
        TranslateCase{"CousinBack", "Cousin(two)", true, "ابن عم شقيق"},
        TranslateCase{"SonsDaughterSingleBlank", "بنت ابن", false, "Dat son"},
        // Two blanks: pair 8 does not match, pairs 9 and 17 do, the blanks stay.
        TranslateCase{"SonsDaughterDoubleBlanks", "بنت  ابن  2", false, "daughter  son  2"},
        TranslateCase{"SonsDaughterDoubleBlanksBack", "daughter  son  2", true, "بنت  ابن  2"},
        // Pair 13 needs "أخ"; without it the son and the paternal uncle are two words.
        TranslateCase{"CousinWithoutBrother", "ابن عم لأب", false, "son Uncle(Fth)"},
        // Every occurrence is replaced, not only the first.
        TranslateCase{"RepeatedWord", "أم أم أب ", false, "MT.MT.FT."},
        TranslateCase{"RepeatedWordBack", "MT.MT.FT.", true, "أم أم أب "},
        // Pair 5 comes before pair 7, pair 44 then takes "or more".
        TranslateCase{"TwoDaughtersOrMore", "بنتان فأكثر", false, "2 daughters ..."},
        TranslateCase{"ShareWord", "نصف", false, "1/2"},
        TranslateCase{"MaleTwiceFemale", "ذ-2ث", false, "M-2F"},
        TranslateCase{"NumberedNephew", "ابن أخ لأب 1", false, "son-half brother 1"},
        TranslateCase{"NumberedNephewBack", "son-half brother 1", true, "ابن أخ لأب 1"},
        TranslateCase{"WordOutsideThePairs", "فروض", false, "فروض"},
        TranslateCase{"EnglishStaysEnglish", "Cousin(two)", false, "Cousin(two)"},
        TranslateCase{"ArabicStaysArabic", "ابن عم شقيق", true, "ابن عم شقيق"},
        TranslateCase{"Empty", "", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each pair's Arabic and English text must encode to Windows-1256 and decode back unchanged, so a
// translated label loses nothing in a file.
TEST(Language, EveryPairTextFitsTheFileCodePage) {
  for (const auto& pair : kWordPairs) {
    EXPECT_EQ(Cp1256ToUtf8(Utf8ToCp1256(pair.arabic)), pair.arabic);
    EXPECT_EQ(Cp1256ToUtf8(Utf8ToCp1256(pair.english)), pair.english);
  }
}

// Each share word translated to English and back must come out as itself, even where the
// intermediate text is not a word of its own.
TEST(Language, ShareWordsComeBackAfterARoundTrip) {
  // "ثلثان" passes through "1/3ان" because pair 46 comes before pair 50.
  for (const char* word : {"نصف", "ثلث", "ربع", "سدس", "ثمن", "ثلثان", "الباقي", "ورد", "لاشيء"})
    EXPECT_EQ(Translated(Translated(word, false), true), word) << word;
}

// Sets the language first and then lets Lang1 rewrite the model's texts; every Lang1 test here
// uses this order.
void SwitchTo(CaseModel& model, bool arabic) {
  model.SetLanguage(arabic);
  Lang1(model);
}

// Snapshots every input slot and kind name under the Maliki school, goes to English and back, and
// expects each label, label hint, hint and kind name to be identical.
TEST(Lang1, ArabicEnglishArabicRestoresEveryLabelAndKindName) {
  CaseModel model;
  model.ChangeMth(Maliki);
  // Sized kInputCount + 1 so slots are indexed from 1 like the model's inputs; index 0 stays
  // unused.
  std::array<HeirInputSlot, kInputCount + 1> before;
  for (int i = 1; i <= kInputCount; ++i) before[i] = model.Input(i);
  const auto kindNames = [&] {
    std::vector<std::string> names;
    // Column 1 is the heading "القرابة", which switches language too.
    for (int k = 1; k <= kLastKind; ++k) names.push_back(model.KindName(k));
    return names;
  };
  const auto namesBefore = kindNames();
  SwitchTo(model, false);
  // Spot checks halfway: the double-blank label, the one-word cousin and the Maliki Treasury label
  // in English.
  EXPECT_EQ(model.Input(bntebn).label, "daughter  son  2");
  EXPECT_EQ(model.Input(ebnamshg).label, "Cousin(two)");
  EXPECT_EQ(model.Input(BytAlmal).label, "Treasury");
  SwitchTo(model, true);
  for (int i = 1; i <= kInputCount; ++i) {
    EXPECT_EQ(model.Input(i).label, before[i].label) << "input " << i;
    EXPECT_EQ(model.Input(i).labelHint, before[i].labelHint) << "input " << i;
    EXPECT_EQ(model.Input(i).hint, before[i].hint) << "input " << i;
  }
  EXPECT_EQ(kindNames(), namesBefore);
}

TEST(Lang1, KeptTranslationsAreThoseOfTheirOwnDirection) {
  // The same texts both ways, twice over: a translation kept for one direction must
  // never answer for the other ("Cousin(two)" stays English when going to English).
  const char* texts[] = {"ابن عم شقيق", "Cousin(two)", "بنت  ابن  2", "daughter  son  2",
                         "MT.MT.FT.",   "أم أم أب ",   "فروض",        ""};
  CaseModel model;
  // Two rounds alternate the direction for each text. A translation kept from an earlier switch
  // would then be reused for the wrong direction and differ from Translated.
  for (int round = 0; round < 2; ++round)
    for (bool arabic : {false, true})
      for (const char* text : texts) {
        model.SetInputLabel(ebnamshg, text);
        SwitchTo(model, arabic);
        EXPECT_EQ(model.Input(ebnamshg).label, Translated(text, arabic))
            << text << (arabic ? " to Arabic" : " to English");
      }
}

// After switching to English the all-zero reset renames numbered labels; they must come out in
// English, not in Arabic.
TEST(Lang1, LabelsStayInTheLanguageWhenTheResetRenamesThem) {
  CaseModel model;
  SwitchTo(model, false);
  model.AllZeroBtnClick();
  EXPECT_EQ(model.Input(bntebn).label, "daughter  son  2");
  EXPECT_EQ(model.Input(BntEbnEbn).label, "daughter  son  son  3");
}

// Expected Treasury label per school and language: the Hanafi and Shafii schools get the longer
// label, the Maliki school the plain one.
struct TreasuryCase {
  int madhhab;
  bool arabic;
  const char* label;
};

void PrintTo(const TreasuryCase& c, std::ostream* os) {
  *os << "school " << c.madhhab << (c.arabic ? " Arabic" : " English");
}

class TreasuryLabel : public testing::TestWithParam<TreasuryCase> {};

TEST_P(TreasuryLabel, FollowsSchoolAndLanguage) {
  CaseModel model;
  model.ChangeMth(GetParam().madhhab);
  SwitchTo(model, GetParam().arabic);
  EXPECT_EQ(model.Input(BytAlmal).label, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Lang1, TreasuryLabel,
                         testing::Values(TreasuryCase{Hanafi, false, "Organized Treasury"},
                                         TreasuryCase{Maliki, false, "Treasury"},
                                         TreasuryCase{Shafii, true, "بيت المال المنتظم"},
                                         TreasuryCase{Maliki, true, "بيت المال"}));

// One son makes the second status panel a residuaries line. After the switch it is rebuilt in
// English around the sons' kind name.
TEST(Lang1, RewritesTheResiduariesLineInTheNewLanguage) {
  CaseModel model;
  model.SetCount(ebn, 1);
  ASSERT_EQ(model.StatusPanels()[1].rfind("العصبة:(", 0), 0u) << model.StatusPanels()[1];
  SwitchTo(model, false);
  EXPECT_EQ(model.StatusPanels()[1], "Agnation:(" + model.KindName(kSons) + ").");
  // The two bytes searched for lead the UTF-8 form of Arabic letters, so finding neither means no
  // Arabic letter remains, as the failure text says.
  EXPECT_EQ(model.StatusPanels()[1].find_first_of("\xD8\xD9"), std::string::npos)
      << "no Arabic letters left: " << model.StatusPanels()[1];
}

// One male descendant row, one ticked uncle row and a counted-only input carrying the current
// counted-only hint. After the switch the captions are translated and the tick is kept. The hint
// becomes the English counted-only text.
TEST(Lang1, TranslatesTheDetailDialogChoicesAndTheCountedOnlyHint) {
  CaseModel model;
  model.SetDescendantRows({{"ابن ابن ", true, false}}, {});
  model.SetUncleRows({{"ابن عم شقيق", true, true}});
  HeirInputSlot counted = model.Input(akhab);
  counted.countedOnly = true;
  counted.hint = model.CountedOnlyHint();
  model.SetInput(akhab, counted);
  SwitchTo(model, false);
  EXPECT_EQ(model.ChoiceRows().male[0].caption, "son son ");
  EXPECT_EQ(model.ChoiceRows().uncles[0].caption, "Cousin(two)");
  EXPECT_TRUE(model.ChoiceRows().uncles[0].ticked);
  EXPECT_EQ(model.Input(akhab).hint, lang::kCountedOnlyHint.english);
}

// In both languages the first result row must equal the shared header texts, so the engine's
// headers and the switch's agree.
TEST(Lang1, ResultHeadersMatchThoseTheEngineWrites) {
  for (bool arabic : {true, false}) {
    CaseModel model;
    SwitchTo(model, arabic);
    model.SetCount(ebn, 1);
    model.FindTrk();
    ASSERT_FALSE(model.Table().empty());
    for (size_t c = 0; c < lang::kResultHeaders.size(); ++c)
      EXPECT_EQ(model.Table()[0][c], lang::kResultHeaders[c].In(arabic)) << c;
  }
}

// Names are remembered beside the relationship as the table wrote it, so a switch
// of language, which writes every relationship anew, does not carry them over.
// A language switch must not lose the names a user typed: they stay with their persons
// in the other language and when switching back.
TEST(Lang1, TypedNamesSurviveLanguageSwitches) {
  CaseModel model;
  model.SetCount(ab, 1);
  model.SetCount(om, 1);
  model.FindTrk();
  ASSERT_GE(model.Table().size(), 3u);
  // Rows 1 and 2 are the father and the mother, as the expected lines show; names are set by row.
  model.SetName(1, "F");
  model.SetName(2, "M");
  std::vector<std::string> names;
  // Recomputes, then records rows 1 and 2 as "relationship=name;", taking the relationship from
  // column 2 and the typed name from column 1.
  auto shown = [&] {
    model.FindTrk();
    std::string line;
    for (size_t r = 1; r < 3; ++r) line += model.Table()[r][2] + "=" + model.Table()[r][1] + ";";
    names.push_back(line);
  };
  shown();
  SwitchTo(model, false);
  shown();
  SwitchTo(model, true);
  shown();
  // The relationship text follows the language while F and M stay with the same persons in all
  // three passes.
  const std::vector<std::string> expected{"   أب =F;   أم =M;", "   FT.=F;   MT.=M;",
                                          "   أب =F;   أم =M;"};
  EXPECT_EQ(names, expected);
}

// FindCommand returns null for an unknown control, and DialogText may be empty where a dialog
// lacks that part. The Arabic books caption changes with the second argument.
TEST(Captions, LookUps) {
  ASSERT_NE(FindCommand("ArEn"), nullptr);
  EXPECT_EQ(FindCommand("ArEn")->menu, "ChgLngM");
  EXPECT_EQ(FindCommand("TarkaSB")->hint.english, " Legacy ");
  EXPECT_EQ(FindCommand("NoSuchControl"), nullptr);
  EXPECT_EQ(DialogText(DetailDialog::Grandfathers, DialogPart::Caption, false),
            "Grandfather (male line only)");
  EXPECT_EQ(DialogText(DetailDialog::Grandmothers, DialogPart::CountLabel, true), "");
  EXPECT_EQ(FindWindowText("AkhwaSum.Hint")->arabic.find("\u064B\n\r"), 65u);
  EXPECT_EQ(BooksMenuCaption(true, true), "اخفاء الكتب");
  EXPECT_EQ(BooksMenuCaption(true, false), "عرض الكتب");
  EXPECT_EQ(BooksMenuCaption(false, true), "Books");
}

}  // namespace
}  // namespace zalvar
