// The texts shipped with the books panel: the generated ones are what the relation lists
// and the markup sources give today, and every shipped file survives the rich-text
// reader and writer without losing text.
#include "kindred/book_topics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/rich_text.h"
#include "files/text_file.h"

namespace zalvar {
namespace {

const std::filesystem::path kData = ZALVAR_DATA_DIR;

std::string Shipped(const std::string& name) {
  const auto bytes = ReadFileBytes(kData / "RTF" / name);
  return bytes.value_or(std::string());
}

TEST(BookTopics, ShippedFilesAreWhatTheGeneratorWritesToday) {
  for (const BookTopic& topic : GeneratedBookTopics(kData / "books-src")) {
    SCOPED_TRACE(topic.name);
    EXPECT_EQ(Shipped(topic.name), WriteRtf(topic.document))
        << "data/RTF/" << topic.name << " is out of date: cmake --build build --target book_topics";
  }
}

TEST(BookTopics, GeneratedDocumentsReadBackUnchanged) {
  for (const BookTopic& topic : GeneratedBookTopics(kData / "books-src")) {
    SCOPED_TRACE(topic.name);
    EXPECT_EQ(ReadRtf(WriteRtf(topic.document)), topic.document);
  }
}

TEST(BookTopics, MissingMarkupSourceIsReported) {
  const auto empty = std::filesystem::temp_directory_path() / "zalvar_no_book_sources";
  std::filesystem::create_directories(empty);
  EXPECT_THROW(GeneratedBookTopics(empty), FileError);
}

// Paragraphs a user looks a relation up by; each is checked whole, so a field that is
// dropped, misread or shown in the wrong language fails.
struct ExpectedEntry {
  const char* topic;
  const char* paragraph;
};

class RelationTopicEntry : public testing::TestWithParam<ExpectedEntry> {};

TEST_P(RelationTopicEntry, IsListed) {
  const ExpectedEntry& entry = GetParam();
  RichDocument document;
  for (BookTopic& topic : GeneratedBookTopics(kData / "books-src")) {
    if (topic.name == entry.topic) document = std::move(topic.document);
  }
  ASSERT_FALSE(document.paragraphs.empty()) << entry.topic;
  bool found = false;
  for (const RichParagraph& paragraph : document.paragraphs) {
    std::string text;
    for (const RichRun& run : paragraph.runs) text += run.text;
    found = found || text == entry.paragraph;
  }
  EXPECT_TRUE(found) << entry.paragraph;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RelationTopicEntry,
    testing::Values(
        // A single number excludes every relation from it to the end of the list.
        ExpectedEntry{"rahm qaraba", "1  ابن بنت — ذكر — الدرجة: 2 — المنزلة: بنت — يحجب: 3-336"},
        ExpectedEntry{"rahm qaraba",
                      "1  son dat (ابن بنت) — male — degree 2 — place of: dat — excludes: 3-336"},
        // A range followed by a single number.
        ExpectedEntry{
            "rahm qaraba",
            "129  عمة أب شقيقة — أنثى — المنزلة: أب أب — من جهة: أب أب — يحجب: 130-132، 145-336"},
        ExpectedEntry{
            "rahm qaraba",
            "97  Fant -2 (عمة شقيقة) — female — place of: Fth — side: Fth — excludes: 98-100"},
        // The exclusion codes of the substitution list are shown as they are stored.
        ExpectedEntry{"tanzeel rhm",
                      "140  عمة أم شقيقة — الدرجة 2 — قرابته من المنزَّل: عمة شقيقة — ثم ينزل: أب / "
                      "شقيقة — يحجب: 117-128,^#144/143"},
        ExpectedEntry{"tanzeel rhm",
                      "5  son son dat (ابن ابن بنت) — degree 2 — to the heir: son son — then in "
                      "place of: son / son — remark: degree by degree"},
        // A relation listed under two heirs names the schools of each copy.
        ExpectedEntry{"rahm tables",
                      "28  أب أم أب أب — Fth Mth Fth Fth — ينزل مكان: أب أب (مالك؟)؛ أم أب أب "
                      "(الشافعي وأحمد؟)"},
        ExpectedEntry{"rahm tables",
                      "28  Fth Mth Fth Fth (أب أم أب أب) — in place of: Fth Fth (Maliki copy); Mth "
                      "Fth Fth (Shafii and Hanbali copy)"},
        // Relations the proximity list does not have.
        ExpectedEntry{"rahm tables",
                      "343  بنت ابن عم شقيق — dat son Func -2 — ينزل مكان: ابن عم شقيق"}));

// Every file shipped in data/RTF.
class ShippedTopic : public testing::TestWithParam<const char*> {};

TEST_P(ShippedTopic, ReadsBackWithoutLossAndNamesItsSource) {
  const std::string bytes = Shipped(GetParam());
  ASSERT_FALSE(bytes.empty()) << "data/RTF/" << GetParam() << " is missing";
  ASSERT_TRUE(LooksLikeRtf(bytes));
  const RichDocument document = ReadRichOrPlainText(bytes);
  ASSERT_FALSE(document.paragraphs.empty());
  EXPECT_EQ(ReadRtf(WriteRtf(document)), document);

  const std::string text = PlainTextOf(document);
  EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << "a character was lost";
  // Arabic first, then the English paragraphs left to right; each names source and licence.
  EXPECT_EQ(document.paragraphs.front().direction, RichDirection::RightToLeft);
  EXPECT_EQ(document.paragraphs.back().direction, RichDirection::LeftToRight);
  EXPECT_NE(text.find("المصدر"), std::string::npos);
  EXPECT_NE(text.find("الترخيص"), std::string::npos);
  EXPECT_NE(text.find("Source"), std::string::npos);
  EXPECT_NE(text.find("Licence"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedTopic,
                         testing::Values("ayat", "rahm tables", "rahm qaraba", "tanzeel rhm",
                                         "math", "ref", "opt", "dalil"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace zalvar
