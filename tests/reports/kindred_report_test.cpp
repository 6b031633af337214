// The kindred result in the report and on the clipboard.
#include "reports/kindred_report.h"

#include <gtest/gtest.h>

namespace zalvar {
namespace {

// The amounts are rounded to two decimals: 3/6 shows as 50.00 and 2500.00, and 2/6 as 33.33 and
// 1666.67.
KindredCase TwoPersons() {
  KindredCase k;
  k.DecimalDigits = 2;
  k.SetMale(false);
  k.SetHusband(true);
  k.SetCount1(1, 1);
  k.SetCount1(2, 1);
  k.SetName(2, "Ali");
  return k;
}

TEST(KindredReport, OneRecordPerColumnThenTheNotesRecord) {
  const auto rows = KindredRepResultRows(TwoPersons());
  // Four records: one per shown column and a last one carrying the notes; the third is not checked
  // here.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (RepResultRow{"1", "", "0-زوج", "1", "", "3/6", "50.00", "2500.00"}));
  EXPECT_EQ(rows[1], (RepResultRow{"2", "Ali", "1-ابن بنت", "1", "", "2/6", "33.33", "1666.67"}));
  // The notes record holds the notes label in field 1, the school banner in field 2 and a single
  // blank in field 4.
  EXPECT_EQ(rows[3], (RepResultRow{"", "ملاحظات#", "*** المذهب الحنفي ***", "", " ", "", "", ""}));
}

TEST(KindredReport, HanafiNotesListShownRelationsWithoutPersons) {
  KindredCase k = TwoPersons();
  // The prefix argument opens the notes text, as the rfind at 0 below checks.
  const std::string notes = KindredNotesText(k, "T");
  // Rows 1 and 2 have persons and exclude every later row: nothing is listed.
  EXPECT_EQ(notes.rfind("T ", 0), 0u);
  EXPECT_EQ(notes.find("ابن بنت"), std::string::npos);
  EXPECT_NE(notes.find("\r********** نهاية التركة **********"), std::string::npos);

  KindredCase empty;
  // A case with no persons lists every shown relation right after the prefix, each followed by #,
  // and ends the list with the asterisk line and a CR.
  const std::string all = KindredNotesText(empty, "T");
  EXPECT_EQ(all.rfind("T   وكذلك: # ابن بنت# بنت بنت# ", 0), 0u) << all;
  EXPECT_NE(all.find("# بنت خالة أب أم لأم # ***************\r"), std::string::npos);
}

TEST(KindredReport, AbsentHeirsWithoutTheKindredThemselves) {
  KindredCase k;
  // In a default case the text lists a bracketed heir but leaves out the kindred class heading
  // itself.
  const std::string t = KindredAbsentText(k);
  EXPECT_NE(t.find("(أب )"), std::string::npos) << t;
  EXPECT_EQ(t.find("ذوو الأرحام"), std::string::npos) << t;
  k.SetSchool(Hanbali);
  k.MakeArEn(false);
  const std::string e = KindredAbsentText(k);
  EXPECT_EQ(e.find("Relatives-Maternal"), std::string::npos) << e;
  EXPECT_EQ(e.find("Organized Treasury"), std::string::npos) << e;
  // Every absent heir in English, none left in Arabic.
  EXPECT_NE(e.find("Manumitter"), std::string::npos) << e;
  // Bytes 0xD8 to 0xDB lead the two-byte UTF-8 form of every character from U+0600 to U+06FF, so
  // finding none of them means no Arabic letter is left.
  for (unsigned char c : e) EXPECT_FALSE(c >= 0xD8 && c <= 0xDB) << e;
}

TEST(KindredReport, TitleFollowsTheLanguage) {
  // In both languages the kindred title equals the one ReportTitleText gives for an empty name.
  for (bool arabic : {true, false}) {
    KindredCase k = TwoPersons();
    k.MakeArEn(arabic);
    ReportTemplate report;
    RhmRepForPrint(k, report);
    EXPECT_EQ(report.Object(report_object::kTitle).text, ReportTitleText("", arabic)) << arabic;
  }
}

TEST(KindredReport, SubstitutionNotesCarryTheShownQuestions) {
  // Hanbali: the mother's father's parents make the run ask the 5:1 question; a dead
  // brother's daughter, excluded by the father's line, the siblings question.
  KindredCase k;
  k.SetSchool(Hanbali);
  // Gives one person to every relation of the three groups whose id passes the Hanbali filter; ids
  // outside the filter are skipped.
  for (int no2 : {26, 27, 97})
    for (int id : k.Relations().NzlIdsOf(no2))
      if (k.InSchoolFilter(id)) k.SetCount2(id, 1);
  k.SetIntermediaries(15, 1, 1);
  k.SetIntermediaryChildren(k.Tables().akChild[0].id, 0, 1);
  // Question 0 is answered true and question 1 is left alone, yet both must be shown for the notes
  // to list them.
  k.SetQuestion(0, true);
  ASSERT_TRUE(k.QuestionShown(0));
  ASSERT_TRUE(k.QuestionShown(1));
  const std::string notes = KindredNotesText(k, "T");
  EXPECT_EQ(notes.rfind("T  وكذلك:  # ", 0), 0u) << notes.substr(0, 80);
  // After the asterisk line come the caption of question 0, then the caption of question 1 behind
  // a prefix since it was not set, then the end line.
  EXPECT_NE(notes.find(" #  ****************\n" + std::string(kQuestionCaptions[0]) + "\n\rليس: " +
                       std::string(kQuestionCaptions[1]) + "\r********** نهاية التركة"),
            std::string::npos)
      << notes;
}

TEST(KindredReport, PreparedTemplateHidesTheCountColumn) {
  KindredCase k = TwoPersons();
  ReportTemplate report;
  const ReportPreparation p = RhmRepForPrint(k, report);
  EXPECT_TRUE(p.Printable());
  // FieldMemo(3) is the count column, which the kindred print hides.
  EXPECT_FALSE(report.Object(report_object::FieldMemo(3)).visible);
  // Four rows, the same count KindredRepResultRows gives for this case.
  EXPECT_EQ(report.rows.size(), 4u);
  EXPECT_NE(report.Object(report_object::kNotes).text.find("نهاية التركة"), std::string::npos);
}

TEST(KindredReport, ClipboardTextIsTheGridRowByRow) {
  const std::string text = KindredClipboardText(TwoPersons());
  // The kindred clipboard grid runs one relation per column: the marker line, then a label row
  // whose cells are the relation headers.
  EXPECT_EQ(text.rfind("Zalvar GRD\t\t\r\nالقرابة\t0-زوج\t1-ابن بنت\t2-بنت بنت\r\n", 0), 0u)
      << text;
  // In the name row only the second relation has a name; the other cells come out as single
  // blanks.
  EXPECT_NE(text.find("\r\nالاسم\t \tAli\t \r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace zalvar
