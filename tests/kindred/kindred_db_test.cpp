// The kindred database: schema, the seeded relation lists, maintenance, the table rules,
// and damaged or read-only files.
#include "kindred/kindred_db.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace zalvar {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<SqlValue>>;

// Wraps an integer as a SqlValue holding int64_t, the same alternative that std::get<int64_t>
// reads back from query results, so expected rows like {I(336)} compare equal to what SQLite
// returns.
SqlValue I(int64_t n) {
  return n;
}

// The folder is deleted before it is recreated, so a file left by an earlier run cannot make the
// database look already present and turn WasCreated false.
fs::path FreshFolder(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("zalvar_kindred_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Reads the whole file as raw bytes; the tests use it to prove that a file was left byte-for-byte
// as it was.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncates first, so an empty string leaves a zero-length file rather than the old contents.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns only file names, so a test can show that no journal or other side file appeared next to
// the database.
std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

bool HasArabicLetter(const std::string& s) {
  // Arabic letters are two-byte UTF-8 sequences led by 0xD8..0xDB.
  return std::any_of(s.begin(), s.end(), [](char c) {
    // The cast to unsigned char matters: where char is signed, a lead byte such as 0xD8 would be
    // negative and never fall inside the range.
    auto b = static_cast<unsigned char>(c);
    return b >= 0xD8 && b <= 0xDB;
  });
}

// When there is no space, find gives npos and substr returns the whole string, so a one-word
// relation is its own first word.
std::string FirstWord(const std::string& s) {
  return s.substr(0, s.find(' '));
}

// Sets only the key and three text fields; every other MdlonRow field keeps the struct's own
// initial value.
MdlonRow Mdlon(int mno, const std::string& nzlA = "", const std::string& hosa = "",
               const std::string& waratha = "") {
  MdlonRow row;
  row.MNo = mno;
  row.NzlA = nzlA;
  row.Hosa = hosa;
  row.Waratha = waratha;
  return row;
}

// Each test gets its own folder, named after the test, and a database opened in it; TearDown
// closes the database before deleting that folder.
class KindredDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The optional is filled with emplace because a KindredDb is obtained from Open rather than
    // default-built, and because it lets TearDown destroy the database explicitly.
    db_.emplace(KindredDb::Open(folder_));
  }
  void TearDown() override {
    // Closing comes before remove_all, so the database file is no longer held open when its folder
    // is deleted.
    db_.reset();
    fs::remove_all(folder_);
  }
  // A failed statement is flagged with EXPECT rather than ASSERT, and the scratch rows are still
  // returned, so the comparison that follows also fails and shows its own context.
  Rows Query(const std::string& sql) {
    EXPECT_TRUE(db_->DoSql(sql)) << sql;
    return db_->Sql().Scratch().rows;
  }
  // Same as above, but binds the single value as the statement's one parameter instead of splicing
  // it into the text.
  Rows Query(const std::string& sql, const SqlValue& key) {
    const SqlValue params[] = {key};
    EXPECT_TRUE(db_->DoSql(sql, params)) << sql;
    return db_->Sql().Scratch().rows;
  }
  // at(0).at(0) throws if no row came back, so a failing query cannot lead to reading out of
  // range.
  int64_t Count(const std::string& table) {
    return std::get<int64_t>(Query("select count(*) from " + table).at(0).at(0));
  }
  // "order by 1" sorts each table by its first column, so two dumps of the same contents compare
  // equal regardless of rowid order.
  std::map<std::string, Rows> Dump() {
    std::map<std::string, Rows> all;
    for (auto table : kKindredTables) {
      all[std::string(table)] = Query("select * from " + std::string(table) + " order by 1");
    }
    return all;
  }

  fs::path folder_;
  std::optional<KindredDb> db_;
};

// ---- schema ----

struct ColumnSpec {
  const char* name;
  const char* type;
  bool notNull;
  const char* dflt;  // nullptr: no default
  int pk;
};

struct TableSpec {
  const char* table;
  bool autoincrement;
  std::vector<ColumnSpec> columns;
};

std::vector<ColumnSpec> AkMainColumns() {
  std::vector<ColumnSpec> c{{"id", "INTEGER", false, nullptr, 1}};
  const char* n[] = {"n1", "n2", "n3", "n4", "n5", "n6"};
  const char* k[] = {"c1", "c2", "c3", "c4", "c5", "c6"};
  for (auto name : n) c.push_back({name, "SmallInt", false, nullptr, 0});
  for (auto name : k) c.push_back({name, "SmallInt", true, "0", 0});
  return c;
}

TEST_F(KindredDbTest, EveryTableHasItsDeclaredColumns) {
  const TableSpec tables[] = {
      {"RepResult",
       false,
       {{"F0", "varchar(5)", false, nullptr, 0},
        {"F1", "varchar(20)", false, nullptr, 0},
        {"F2", "varchar(30)", false, nullptr, 0},
        {"F3", "varchar(3)", false, nullptr, 0},
        {"F4", "varchar(20)", false, nullptr, 0},
        {"F5", "varchar(20)", false, nullptr, 0},
        {"F6", "varchar(7)", false, nullptr, 0},
        {"F7", "varchar(20)", false, nullptr, 0}}},
      {"mdlon",
       false,
       {{"MNo", "INTEGER", false, nullptr, 1},
        {"NzlA", "VarChar(35)", false, nullptr, 0},
        {"CountD", "SmallInt", false, "1", 0},
        {"Hosa", "VarChar(30)", false, nullptr, 0},
        {"HosaU", "SmallInt", false, "0", 0},
        {"HosaD", "SmallInt", false, "1", 0},
        {"Count2", "SmallInt", false, "0", 0},
        {"Waratha", "VarChar(200)", false, nullptr, 0},
        {"MinDaraja", "SmallInt", false, "500", 0}}},
      {"Rhm",
       true,
       {{"No1", "INTEGER", false, nullptr, 1},
        {"Qa", "VarChar(35)", false, nullptr, 0},
        {"First1", "VarChar(30)", false, nullptr, 0},
        {"Qe", "VarChar(35)", false, nullptr, 0},
        {"NzlA", "VarChar(35)", false, nullptr, 0},
        {"NzlE", "VarChar(35)", false, nullptr, 0},
        {"Count1", "SmallInt", false, nullptr, 0},
        {"Note1", "VarChar(20)", false, nullptr, 0},
        {"Sex1", "bit", false, nullptr, 0},
        {"Side1", "VarChar(20)", false, nullptr, 0},
        {"group1", "SmallInt", false, nullptr, 0}}},
      {"RhmNzl",
       true,
       {{"id", "INTEGER", false, nullptr, 1},
        {"SortNo", "SmallInt", false, nullptr, 0},
        {"No2", "SmallInt", false, nullptr, 0},
        {"Qa2", "varchar(35)", false, nullptr, 0},
        {"Qe2", "varchar(35)", false, nullptr, 0},
        {"NzlA", "varchar(35)", false, nullptr, 0},
        {"NzlE", "varchar(35)", false, nullptr, 0},
        {"Count2", "SmallInt", false, nullptr, 0},
        {"Note2", "varchar(30)", false, nullptr, 0},
        {"Sex2", "bit", false, nullptr, 0},
        {"Side2", "SmallInt", false, nullptr, 0},
        {"DqrbaFather", "SmallInt", false, nullptr, 0},
        {"QQrba", "varchar(35)", false, nullptr, 0},
        {"NzlA2", "varchar(20)", false, nullptr, 0},
        {"QQrba2", "varchar(20)", false, nullptr, 0},
        {"Hjb", "varchar(75)", false, nullptr, 0},
        {"Mahjob", "bit", false, "0", 0}}},
      {"EBL1", true, {{"id", "INTEGER", false, nullptr, 1}, {"C", "SmallInt", true, "0", 0}}},
      {"EBL2",
       false,
       {{"id", "INTEGER", false, nullptr, 1},
        {"idL1", "INTEGER", false, nullptr, 0},
        {"C", "smallInt", true, "0", 0},
        {"Kind", "smallint", true, "0", 0},
        {"NName", "varchar(30)", false, nullptr, 0},
        {"KKind", "smallint", false, nullptr, 0}}},
      {"EBL3",
       false,
       {{"id", "INTEGER", false, nullptr, 1},
        {"idL2", "INTEGER", false, nullptr, 0},
        {"E", "smallInt", true, "0", 0},
        {"B", "smallInt", true, "0", 0},
        {"NName", "varchar(30)", false, nullptr, 0}}},
      {"akMain", true, AkMainColumns()},
      {"akChild",
       false,
       {{"id", "INTEGER", false, nullptr, 1},
        {"FName", "varchar(35)", false, nullptr, 0},
        {"gId", "INTEGER", false, nullptr, 0},
        {"KId", "smallInt", false, nullptr, 0},
        {"S", "smallInt", true, "0", 0},
        {"D", "smallInt", true, "0", 0},
        {"PSno", "smallInt", false, nullptr, 0}}},
  };
  // The fixture opened the database in a folder it had just emptied, so the file must have been
  // built now and must lack none of the kindred tables.
  EXPECT_TRUE(db_->WasCreated());
  EXPECT_TRUE(db_->MissingTables().empty());
  for (const TableSpec& t : tables) {
    Rows info = Query(std::string("PRAGMA table_info(") + t.table + ")");
    // ASSERT stops before the loop can index past the end of a shorter spec or a shorter result.
    ASSERT_EQ(info.size(), t.columns.size()) << t.table;
    for (size_t i = 0; i < info.size(); ++i) {
      const ColumnSpec& c = t.columns[i];
      std::string where = std::string(t.table) + "." + c.name;
      EXPECT_EQ(std::get<std::string>(info[i][1]), c.name) << where;
      // The declared types mix cases such as "smallInt", "smallint" and "SmallInt", so the
      // comparison ignores case.
      EXPECT_EQ(sqlite3_stricmp(std::get<std::string>(info[i][2]).c_str(), c.type), 0) << where;
      EXPECT_EQ(std::get<int64_t>(info[i][3]), c.notNull ? 1 : 0) << where;
      // SQLite reports a default as the text of its expression, so "0" comes back as a string; a
      // column without a default reports NULL.
      EXPECT_EQ(info[i][4], c.dflt ? SqlValue(std::string(c.dflt)) : kSqlNull) << where;
      EXPECT_EQ(std::get<int64_t>(info[i][5]), c.pk) << where;
    }
    std::string sql = SqlValueText(
        Query("select sql from sqlite_master where name=?", std::string(t.table)).at(0).at(0));
    // find is case sensitive, so only a lower-case "autoincrement" in the stored statement counts.
    EXPECT_EQ(sql.find("autoincrement") != std::string::npos, t.autoincrement) << t.table;
  }
  // Each expected row reads as parent table, child column, parent column.
  const std::pair<const char*, Rows> foreignKeys[] = {
      {"EBL2", Rows{{"EBL1", "idL1", "id"}}},
      {"EBL3", Rows{{"EBL2", "idL2", "id"}}},
      {"akChild", Rows{{"akMain", "gId", "id"}}},
  };
  for (const auto& [table, expected] : foreignKeys) {
    EXPECT_EQ(
        Query(std::string("select \"table\", \"from\", \"to\" from pragma_foreign_key_list('") +
              table + "')"),
        expected)
        << table;
  }
}

// ---- the relation lists as stored ----

TEST_F(KindredDbTest, ListsHoldTheirRowsNumberedInSeedOrder) {
  // count(Count1) skips NULLs, so 0 means no row carries a count, while 336 rows spanning keys
  // 1..336 means the keys have no gaps.
  EXPECT_EQ(Query("select count(*), min(No1), max(No1), count(Count1) from Rhm"),
            (Rows{{I(336), I(1), I(336), I(0)}}));  // every Count1 is NULL
  // count(Count2)=361 together with sum(Count2)=0 means every Count2 is the integer 0 and none is
  // NULL, unlike Count1 in Rhm.
  EXPECT_EQ(Query("select count(*), min(id), max(id), sum(Count2), sum(Mahjob), count(Count2) "
                  "from RhmNzl"),
            (Rows{{I(361), I(1), I(361), I(0), I(0), I(361)}}));
  // The two working tables start empty.
  EXPECT_EQ(Query("select count(*) from mdlon"), (Rows{{I(0)}}));
  EXPECT_EQ(Query("select count(*) from RepResult"), (Rows{{I(0)}}));
}

TEST_F(KindredDbTest, RhmSampleRowsMatchTheListCellByCell) {
  // "Null" here is a stored four-letter string, distinct from SQL NULL; in these rows only Count1
  // holds a real NULL.
  const Rows expected = {
      {I(1), "ابن بنت", "3", "son dat", "بنت", "Null", kSqlNull, "2", I(1), "Null", I(1)},
      {I(23), "أب أم", "24", "Fth Mth", "أم", "Null", kSqlNull, "2", I(1), "أم", I(2)},
      {I(57), "أب أب أب أب أم", "Null", "Fth Fth Fth Fth Mth", "أم", "Null", kSqlNull, "5", I(1),
       "Null", I(2)},
      {I(97), "عمة شقيقة", "98-100", "Fant -2", "أب", "Null", kSqlNull, "Null", I(0), "أب", I(4)},
      {I(129), "عمة أب شقيقة", "130-132,145", "Fant Fth -2", "أب أب", "Null", kSqlNull, "Null",
       I(0), "أب أب", I(6)},
      {I(168), "بنت خالة أب لأب", "169-172,185", "dat Mant Fth -F", "أم أب", "Null", kSqlNull,
       "Null", I(0), "أم أب", I(7)},
      {I(243), "بنت عم أب أب شقيق", "244-252,289", "dat Func Fth Fth -2", "عم أب أب شقيق", "Null",
       kSqlNull, "Null", I(0), "أب أب أب", I(9)},
      {I(336), "بنت خالة أب أم لأم", "Null", "dat Mant Fth Mth -M", "أم", "Null", kSqlNull, "Null",
       I(0), "أم أب أم", I(9)},
  };
  for (const auto& row : expected) {
    // Rows{row} requires exactly one matching row per key, with every cell equal in order and in
    // type.
    EXPECT_EQ(Query("select * from Rhm where No1=?", row[0]), Rows{row}) << SqlValueText(row[0]);
  }
}

TEST_F(KindredDbTest, RhmNzlSampleRowsMatchTheListCellByCell) {
  // Cells follow the RhmNzl declaration: id, SortNo, No2, Qa2, Qe2, NzlA, NzlE, Count2, Note2,
  // Sex2, Side2, DqrbaFather, QQrba, NzlA2, QQrba2, Hjb, Mahjob.
  const Rows expected = {
      {I(1), I(1), I(1), "ابن بنت", "son dat", "بنت", "dat", I(0), "Null", I(1), I(1), I(1), "ابن",
       "Null", "Null", "Null", I(0)},
      {I(23), I(4), I(97), "عمة شقيقة", "Fant -2", "أب", "Fth", I(0), "Null", I(0), I(3), I(1),
       "شقيقة", "Null", "Null", "^#98", I(0)},
      {I(56), I(5), I(139), "عم أم شقيق", "Func Mth -2", "أم", "Mth", I(0), "درجة درجة", I(1), I(2),
       I(2), "عم شقيق", "أب", "شقيق", "117-128,143,144", I(0)},
      {I(64), I(5), I(37), "أب أم أب أم", "Fth Mth Fth Mth", "أم", "Mth", I(0), "بعد درجتين", I(1),
       I(2), I(3), "أب أم", "أم", "أب", "###################", I(0)},
      {I(136), I(6), I(198), "خال أب أب شقيق", "Munc Fth Fth -2", "أب أب", "Fth Fth", I(0), "مالك؟",
       I(1), I(3), I(2), "خال شقيق", "أم", "شقيق", "205 , 206", I(0)},
      {I(181), I(9), I(150), "خالة أم لأم", "Mant Mth -M", "أم أم", "Mth Mth", I(0), "Null", I(0),
       I(2), I(1), "أخت لأم", "Null", "Null", "Null", I(0)},
      {I(346), I(22), I(71), "ابن أخ/ت لأم", "son brt-M", "أخ/ت لأم", "brt-M", I(0), "Null", I(1),
       I(2), I(1), "ابن", "Null", "Null", "Null", I(0)},
      {I(361), I(32), I(344), "بنت ابن عم لأب", "dat son Func -F", "ابن عم لأب", "son Func -F",
       I(0), "Null", I(0), I(3), I(1), "بنت", "Null", "Null", "Null", I(0)},
  };
  for (const auto& row : expected) {
    EXPECT_EQ(Query("select * from RhmNzl where id=?", row[0]), Rows{row}) << SqlValueText(row[0]);
  }
}

TEST_F(KindredDbTest, RhmDerivedColumnsHoldOnEveryRow) {
  // group: first row of each group 1..9, then the end.
  const int groupStarts[] = {1, 23, 65, 97, 107, 129, 151, 197, 243, 337};
  // Sex1 must be 1 exactly when the first word of Qa is in this set, and 0 otherwise.
  const std::set<std::string> maleFirstWords = {"ابن", "أب", "عم", "خال"};
  Rows rows = Query("select * from Rhm order by No1");
  ASSERT_EQ(rows.size(), 336u);
  // group holds how many starts lie at or below No1: for No1=1 the loop steps past start 1 and
  // stops at 23, giving group 1; No1=23 gives group 2. The sentinel 337 keeps the loop inside the
  // array for No1=336.
  int group = 0;
  for (const auto& r : rows) {
    int no1 = static_cast<int>(std::get<int64_t>(r[0]));
    while (no1 >= groupStarts[group]) ++group;
    SCOPED_TRACE(no1);
    const std::string& qa = std::get<std::string>(r[1]);
    // Column 10 is group1, column 8 is Sex1, column 3 is Qe.
    EXPECT_EQ(std::get<int64_t>(r[10]), group);
    EXPECT_EQ(std::get<int64_t>(r[8]), maleFirstWords.count(FirstWord(qa)) ? 1 : 0);
    EXPECT_EQ(r[5], SqlValue("Null"));  // NzlE
    EXPECT_EQ(r[6], kSqlNull);          // Count1
    const std::string& qe = std::get<std::string>(r[3]);
    EXPECT_FALSE(HasArabicLetter(qe)) << qe;
    // The stored English must equal what RelationEnglish derives from the Arabic, so the seed list
    // and the translation function cannot drift apart.
    EXPECT_EQ(qe, RelationEnglish(qa));
    // Note1 carries a value only in groups 1 to 3; for example, No1 97 is in group 4 and its note
    // is "Null".
    bool noteShown = group <= 3;
    EXPECT_EQ(std::get<std::string>(r[7]) != "Null", noteShown);
    // Side1 is empty ("Null") in groups 1 and 3 and also for No1 57..64 inside group 2; No1 23,
    // which is in group 2 outside that range, has a side.
    bool sideShown = group != 1 && group != 3 && !(no1 >= 57 && no1 <= 64);
    EXPECT_EQ(std::get<std::string>(r[9]) != "Null", sideShown);
    // The columns Qa, First1, Qe, NzlA, NzlE, Note1 and Side1 must never be blank or a lone "-" or
    // space; the "Null" placeholder is allowed.
    for (int text : {1, 2, 3, 4, 5, 7, 9}) {
      const std::string& s = std::get<std::string>(r[text]);
      EXPECT_TRUE(!s.empty() && s != "-" && s != " ") << text;
    }
  }
}

TEST_F(KindredDbTest, RhmGroupSizesAndExclusionLists) {
  // The nine sizes add up to 336 and match the gaps between the group starts in the previous test,
  // for example 23-1=22 and 65-23=42.
  EXPECT_EQ(
      Query("select count(*) from Rhm group by group1 order by group1"),
      (Rows{{I(22)}, {I(42)}, {I(32)}, {I(10)}, {I(22)}, {I(22)}, {I(46)}, {I(46)}, {I(94)}}));
  // These ranges are the No1 values whose First1 is "Null"; their lengths are
  // 8+8+8+2+2+4+4+2+4+2+2+4+4 = 54.
  std::set<int> excludeNobody;
  for (auto [a, b] : std::vector<std::pair<int, int>>{{15, 22},
                                                      {57, 64},
                                                      {89, 96},
                                                      {99, 100},
                                                      {105, 106},
                                                      {113, 116},
                                                      {125, 128},
                                                      {149, 150},
                                                      {193, 196},
                                                      {235, 236},
                                                      {241, 242},
                                                      {321, 324},
                                                      {333, 336}}) {
    for (int n = a; n <= b; ++n) excludeNobody.insert(n);
  }
  ASSERT_EQ(excludeNobody.size(), 54u);
  int single = 0, range = 0, rangeThenSingle = 0;
  for (const auto& r : Query("select No1, First1 from Rhm order by No1")) {
    int no1 = static_cast<int>(std::get<int64_t>(r[0]));
    const std::string& text = std::get<std::string>(r[1]);
    SCOPED_TRACE(text);
    EXPECT_EQ(text == "Null", excludeNobody.count(no1) == 1) << no1;
    if (text == "Null") continue;
    // Every bound in a parsed list must lie after the row itself, so an exclusion only ever names
    // later rows; for example, No1 97 excludes 98-100.
    auto ranges = ParseExclusionList(text);
    ASSERT_TRUE(ranges.has_value());
    for (auto [a, b] : *ranges) EXPECT_GT(a, no1);
    // Looks at the text after the last comma, or at the whole text when there is none:
    // "130-132,145" ends with a single number, while "98-100" does not.
    bool endsWithSingle = text.find_last_of(',') == std::string::npos
                              ? text.find('-') == std::string::npos
                              : text.substr(text.find_last_of(',')).find('-') == std::string::npos;
    if (ranges->size() == 1 && endsWithSingle) ++single;
    if (ranges->size() == 1 && !endsWithSingle) ++range;
    if (ranges->size() == 2 && endsWithSingle) ++rangeThenSingle;
  }
  // 198+20+64 = 282 = 336-54, so every list other than "Null" is a single number, a single range,
  // or a range followed by a single number.
  EXPECT_EQ(single, 198);
  EXPECT_EQ(range, 20);
  EXPECT_EQ(rangeThenSingle, 64);
}

TEST_F(KindredDbTest, RhmNzlDerivedColumnsHoldOnEveryRow) {
  // The first id of each SortNo block 1..32; the final 362 is a sentinel that stops the advancing
  // loop after id 361.
  const int blockStarts[] = {1,   15,  21,  23,  35,  122, 159, 174, 175, 218, 261,
                             282, 303, 324, 325, 326, 327, 328, 331, 337, 340, 346,
                             352, 353, 354, 355, 356, 357, 358, 359, 360, 361, 362};
  // Side2 must be 1 for blocks 1-3, 2 for the maternal blocks, and 3 for any other block; for
  // example, id 56 in block 5 has 2 and id 23 in block 4 has 3.
  const std::set<int> descent = {1, 2, 3};
  const std::set<int> maternal = {5, 9, 11, 17, 22};
  const std::set<std::string> maleFirstWords = {"ابن", "أب", "عم", "خال"};
  // Maps each Rhm relation to its English, so that a relation appearing in both lists must carry
  // the same English in each.
  std::map<std::string, std::string> rhmEnglish;
  for (const auto& r : Query("select Qa, Qe from Rhm")) {
    rhmEnglish[std::get<std::string>(r[0])] = std::get<std::string>(r[1]);
  }
  Rows rows = Query("select * from RhmNzl order by id");
  ASSERT_EQ(rows.size(), 361u);
  int sortNo = 0;
  // emplace never overwrites, so the first row of a block sets the heir and every later row of
  // that block is compared against it.
  std::map<int, std::pair<std::string, std::string>> heirOfBlock;
  for (const auto& r : rows) {
    int id = static_cast<int>(std::get<int64_t>(r[0]));
    SCOPED_TRACE(id);
    while (id >= blockStarts[sortNo]) ++sortNo;
    EXPECT_EQ(std::get<int64_t>(r[1]), sortNo);
    const std::string& qa = std::get<std::string>(r[3]);
    const std::string& qe = std::get<std::string>(r[4]);
    EXPECT_FALSE(HasArabicLetter(qe)) << qe;
    if (rhmEnglish.count(qa)) {
      EXPECT_EQ(qe, rhmEnglish[qa]);
    }
    // NzlA and NzlE are constant within a block.
    auto heir = std::make_pair(std::get<std::string>(r[5]), std::get<std::string>(r[6]));
    EXPECT_EQ(heirOfBlock.emplace(sortNo, heir).first->second, heir);
    EXPECT_EQ(r[7], SqlValue(I(0)));  // Count2
    // Column 9 is Sex2, which follows the same first-word rule as Sex1 in Rhm.
    EXPECT_EQ(std::get<int64_t>(r[9]), maleFirstWords.count(FirstWord(qa)) ? 1 : 0);
    EXPECT_EQ(std::get<int64_t>(r[10]), descent.count(sortNo) ? 1 : maternal.count(sortNo) ? 2 : 3);
    EXPECT_EQ(r[16], SqlValue(I(0)));  // Mahjob
    // Qa2, Qe2, NzlA, NzlE, Note2, QQrba, NzlA2, QQrba2 and Hjb must never be blank or a lone "-"
    // or space.
    for (int text : {3, 4, 5, 6, 8, 12, 13, 14, 15}) {
      const std::string& s = std::get<std::string>(r[text]);
      EXPECT_TRUE(!s.empty() && s != "-" && s != " ") << text;
    }
  }
  // Spot-checks the heir stored for four blocks.
  const std::map<int, std::pair<std::string, std::string>> someHeirs = {
      {1, {"بنت", "dat"}},
      {17, {"أم أم أم أم", "Mth Mth Mth Mth"}},
      {22, {"أخ/ت لأم", "brt-M"}},
      {32, {"ابن عم لأب", "son Func -F"}},
  };
  for (const auto& [n, heir] : someHeirs) EXPECT_EQ(heirOfBlock[n], heir) << n;
}

TEST_F(KindredDbTest, RhmNzlRelationsUnderTwoHeirs) {
  // 21 relations sit under both blocks 6 and 13, and two more sit under other pairs of blocks;
  // each of these 23 No2 values therefore occurs on exactly two rows.
  std::map<int64_t, std::set<int64_t>> expected;
  for (int no2 : {28,  43,  44,  198, 199, 205, 206, 213, 214, 247, 248,
                  249, 250, 261, 262, 263, 264, 277, 278, 279, 280}) {
    expected[no2] = {6, 13};
  }
  expected[39] = {7, 16};
  expected[40] = {6, 15};
  std::map<int64_t, std::set<int64_t>> twice;
  for (const auto& r : Query("select No2, SortNo from RhmNzl where No2 in "
                             "(select No2 from RhmNzl group by No2 having count(*) > 1)")) {
    twice[std::get<int64_t>(r[0])].insert(std::get<int64_t>(r[1]));
  }
  EXPECT_EQ(twice, expected);
  // The highest occurrence count is 2, so no relation appears three times.
  EXPECT_EQ(Query("select count(*) from RhmNzl group by No2 order by count(*) desc limit 1"),
            (Rows{{I(2)}}));
  // The window's order (SortNo, DqrbaFather, No2) identifies every row.
  EXPECT_EQ(Query("select count(*) from (select distinct SortNo, DqrbaFather, No2 from RhmNzl)"),
            (Rows{{I(361)}}));
}

TEST_F(KindredDbTest, ListsReadBackAsSeeded) {
  // The window's read functions must return the seed lists unchanged; ReadRhmNzl returns rows in
  // (SortNo, DqrbaFather, No2) order, which is shown to be sorted before the rows are re-sorted by
  // id and compared with the seed.
  EXPECT_EQ(db_->ReadRhm(), RhmSeed());
  auto nzl = db_->ReadRhmNzl();
  ASSERT_EQ(nzl.size(), 361u);
  EXPECT_TRUE(std::is_sorted(nzl.begin(), nzl.end(), [](const auto& a, const auto& b) {
    return std::tie(a.SortNo, a.DqrbaFather, a.No2) < std::tie(b.SortNo, b.DqrbaFather, b.No2);
  }));
  std::sort(nzl.begin(), nzl.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  EXPECT_EQ(nzl, RhmNzlSeed());
}

// ---- maintenance ----

TEST_F(KindredDbTest, DataMaintainClearsTheWorkAndReseeds) {
  // The state right after opening, used as the target that maintenance must restore.
  auto fresh = Dump();
  // Each line below dirties one kind of state: counts, edited and deleted rows, an extra table, a
  // working row, report rows, and window input.
  ASSERT_TRUE(db_->SetRhmCount(1, 4));
  ASSERT_TRUE(db_->SetRhmNzlCount(2, 3));
  ASSERT_TRUE(db_->DoSql("update RhmNzl set Mahjob=1 where id<10; update Rhm set Qa='x'"));
  ASSERT_TRUE(db_->DoSql("delete from RhmNzl where id=361; create table Result (x)"));
  ASSERT_TRUE(db_->PostMdlon(Mdlon(4, "أب")));
  db_->FillRepResult({{"1", "ابن", "1/2", "", "", "", "", ""}});
  ASSERT_TRUE(db_->DoSql("update EBL1 set C=2 where id=1"));

  db_->DataMaintain();
  auto once = Dump();
  // Running maintenance a second time must change nothing, which makes it idempotent.
  db_->DataMaintain();
  EXPECT_EQ(Dump(), once);  // twice in a row: same contents

  // The four seeded and working tables are back to the opening state, including the deleted row
  // 361 and the overwritten Qa values.
  for (auto table : {"Rhm", "RhmNzl", "mdlon", "RepResult"}) EXPECT_EQ(once[table], fresh[table]);
  // The stray table named Result is dropped as part of maintenance.
  EXPECT_EQ(Query("select count(*) from sqlite_master where name='Result'"), (Rows{{I(0)}}));
  // The input tables are the window's: maintenance leaves them alone.
  EXPECT_EQ(Query("select C from EBL1 where id=1"), (Rows{{I(2)}}));
  // Maintenance must not leave any failed statement in the recorded failures.
  EXPECT_TRUE(db_->Sql().Failures().empty());
}

TEST_F(KindredDbTest, SeedingStepsRunAlone) {
  // Key 5 is not capped, so both counts store 2 and the effect of each step can be seen on its
  // own.
  ASSERT_TRUE(db_->SetRhmCount(5, 2));
  ASSERT_TRUE(db_->SetRhmNzlCount(5, 2));
  ASSERT_TRUE(db_->PostMdlon(Mdlon(1)));
  db_->NzlMaint();
  // NzlMaint resets Count2 in RhmNzl but leaves Count1 in Rhm as it was.
  EXPECT_EQ(Query("select sum(Count2) from RhmNzl"), (Rows{{I(0)}}));
  EXPECT_EQ(Query("select Count1 from Rhm where No1=5"), (Rows{{I(2)}}));
  db_->RhmMaint();  // also rebuilds mdlon
  EXPECT_EQ(Query("select count(Count1) from Rhm"), (Rows{{I(0)}}));
  EXPECT_EQ(Query("select count(*) from mdlon"), (Rows{{I(0)}}));
}

TEST_F(KindredDbTest, FailedMaintenanceIsUndoneAndReported) {
  ASSERT_TRUE(db_->SetRhmCount(1, 4));
  auto before = Dump();
  // query_only makes every write fail while reads keep working, so each maintenance step is forced
  // to fail partway.
  ASSERT_TRUE(db_->DoSql("PRAGMA query_only=1"));
  // Both member functions are called through the same pointer-to-member loop, and each must throw
  // WriteFailed with a message that mentions "undone".
  for (auto step : {&KindredDb::DataMaintain, &KindredDb::RecreateInputTables}) {
    try {
      ((*db_).*step)();
      ADD_FAILURE() << "no error";
    } catch (const KindredDbError& e) {
      EXPECT_EQ(e.problem(), KindredDbProblem::WriteFailed);
      EXPECT_NE(std::string(e.what()).find("undone"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(db_->FillRepResult({{"a"}}), KindredDbError);
  // Writes are allowed again before the dump; equal contents show that nothing from the failed
  // steps remained.
  ASSERT_TRUE(db_->DoSql("PRAGMA query_only=0"));
  EXPECT_EQ(Dump(), before);
}

TEST_F(KindredDbTest, RecreateInputTablesStartsThemEmpty) {
  ASSERT_TRUE(
      db_->DoSql("update EBL1 set C=3; insert into EBL2(idL1,C,KKind) values(1,2,1); "
                 "insert into EBL3(idL2,E,B) values(1,1,1); update akMain set c2=2 where id=1; "
                 "insert into akChild(FName,gId,KId,S,D,PSno) values('x',1,2,1,0,1)"));
  db_->RecreateInputTables();
  // A second call must not duplicate rows or keep anything from the first.
  db_->RecreateInputTables();  // the window is shown a second time
  // EBL1 comes back as five rows with C reset to 0, while EBL2, EBL3 and akChild are left empty.
  EXPECT_EQ(Query("select id, C from EBL1"),
            (Rows{{I(1), I(0)}, {I(2), I(0)}, {I(3), I(0)}, {I(4), I(0)}, {I(5), I(0)}}));
  for (auto table : {"EBL2", "EBL3", "akChild"}) EXPECT_EQ(Count(table), 0) << table;
  // akMain is rebuilt as 37 rows with every c column at 0, undoing the c2=2 edit made above.
  EXPECT_EQ(Query("select count(*), min(id), max(id), sum(c1+c2+c3+c4+c5+c6) from akMain"),
            (Rows{{I(37), I(1), I(37), I(0)}}));
  // The fixed n1..n6 values of a few akMain rows, with 0 in the slots that hold none.
  const std::pair<int, std::vector<int>> samples[] = {
      {1, {0, 109, 0, 111, 113, 115}}, {3, {173, 175, 181, 183, 189, 191}},
      {15, {67, 0, 0, 0, 0, 0}},       {26, {0, 0, 0, 0, 89, 0}},
      {37, {0, 0, 344, 0, 0, 0}},
  };
  for (const auto& [id, n] : samples) {
    // Starts from one empty row and appends the six expected values to it.
    Rows expected{{}};
    for (int v : n) expected[0].push_back(I(v));
    EXPECT_EQ(Query("select n1,n2,n3,n4,n5,n6 from akMain where id=?", I(id)), expected) << id;
  }
  // Runs the same query text the window uses and checks that its rows line up with akMain.
  Rows shown = Query(std::string(kAkMainSqlText));
  ASSERT_EQ(shown.size(), 37u);
  EXPECT_EQ(shown[1][0], SqlValue("العدد"));  // the read-only column before the table's own
  EXPECT_EQ(shown[1][1], SqlValue(I(2)));
}

// ---- rules of the tables ----

TEST_F(KindredDbTest, AnAscendantIsCountedAtMostOnce) {
  struct Case {
    // true selects the RhmNzl table through SetRhmNzlCount; false selects the Rhm table through
    // SetRhmCount.
    bool substitution;
    int key;
    // typed is the count passed in; stored is both the value the setter returns and what the
    // column then holds.
    int typed;
    int stored;
  };
  // Key 23 typed as 3 stores 1 and key 27 typed as 2 stores 1, while key 1 keeps 3 and key 97
  // keeps 2; a typed 0 stays 0.
  const Case cases[] = {
      {false, 23, 3, 1},                    // "أب أم"
      {false, 1, 3, 3},                     // "ابن بنت"
      {false, 27, 2, 1},                    // "أم أب أم"
      {false, 97, 2, 2},                    // "عمة شقيقة"
      {false, 23, 0, 0}, {true, 35, 3, 1},  // "أب أم"
      {true, 163, 4, 1},                    // "أم أب أب أب"
      {true, 1, 3, 3},                      // "ابن بنت"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    if (c.substitution) {
      EXPECT_EQ(db_->SetRhmNzlCount(c.key, c.typed), c.stored);
      EXPECT_EQ(Query("select Count2 from RhmNzl where id=?", I(c.key)), (Rows{{I(c.stored)}}));
    } else {
      EXPECT_EQ(db_->SetRhmCount(c.key, c.typed), c.stored);
      EXPECT_EQ(Query("select Count1 from Rhm where No1=?", I(c.key)), (Rows{{I(c.stored)}}));
    }
  }
  // Clearing sets Count1 back to NULL; an unknown key such as 999 makes the clear return false and
  // both setters return an empty optional.
  EXPECT_TRUE(db_->ClearRhmCount(23));
  EXPECT_EQ(Query("select Count1 from Rhm where No1=23"), (Rows{{kSqlNull}}));
  EXPECT_FALSE(db_->ClearRhmCount(999));
  EXPECT_FALSE(db_->SetRhmCount(999, 1).has_value());
  EXPECT_FALSE(db_->SetRhmNzlCount(999, 1).has_value());
}

TEST_F(KindredDbTest, WorkingRowsAndUserTextAreStoredSafely) {
  // The text holds quotes, a closing parenthesis, a semicolon and a comment marker; it must come
  // back verbatim and mdlon must still exist, which shows the value is bound as a parameter rather
  // than spliced into SQL.
  const std::string quoted = "ابن 'عم' O'Brien');drop table mdlon;--";
  EXPECT_FALSE(db_->PostMdlon(Mdlon(0, "أم")));  // no intermediary number: not stored
  EXPECT_TRUE(db_->PostMdlon(Mdlon(5, "أم", "1/3", quoted)));
  // The columns Mdlon leaves unset read back as 1, 0, 1, 0 and 500, matching the schema defaults.
  EXPECT_EQ(Query("select MNo, NzlA, CountD, Hosa, HosaU, HosaD, Count2, Waratha, MinDaraja "
                  "from mdlon"),
            (Rows{{I(5), "أم", I(1), "1/3", I(0), I(1), I(0), quoted, I(500)}}));
  EXPECT_FALSE(db_->PostMdlon(Mdlon(5)));  // the key is taken: recorded, not stored
  // Exactly one failure is recorded after both rejected posts, so the refusal for MNo 0 happens
  // without recording a failure, while the duplicate key does record one.
  EXPECT_EQ(db_->Sql().Failures().size(), 1u);

  db_->FillRepResult({{"1", quoted, "'", "", "", "", "", ""}, {"2", "b", "", "", "", "", "", ""}});
  // Each fill replaces the table's contents, so only row "3" remains afterwards.
  db_->FillRepResult({{"3", quoted, "'", "", "", "", "", ""}});  // replaces, does not add
  EXPECT_EQ(Query("select F0, F1, F2 from RepResult"), (Rows{{"3", quoted, "'"}}));
}

// ---- the file ----

TEST(KindredDbFile, CreatedBelowTheProgramFolderAndKeptBetweenSessions) {
  // No fixture is used here, because the same folder must be opened twice in turn.
  fs::path folder = FreshFolder("sessions");
  {
    KindredDb db = KindredDb::Open(folder);
    EXPECT_TRUE(db.WasCreated());
    // Key 2 is not capped, so 5 is stored as typed; the scope then closes the database before it
    // is reopened.
    ASSERT_TRUE(db.SetRhmCount(2, 5));
  }
  // The file lives at Data/sqlite below the given folder, and FileIn reports that same path.
  EXPECT_TRUE(fs::is_regular_file(folder / "Data" / "sqlite"));
  EXPECT_EQ(KindredDb::FileIn(folder), folder / "Data" / "sqlite");
  {
    KindredDb db = KindredDb::Open(folder);
    // Reopening finds the existing file, so WasCreated is false and the count written in the first
    // session is still there.
    EXPECT_FALSE(db.WasCreated());
    ASSERT_TRUE(db.DoSql("select Count1 from Rhm where No1=2"));
    EXPECT_EQ(db.Sql().Scratch().FirstInt(), 5);
  }
  fs::remove_all(folder);
}

TEST(KindredDbFile, AnEmptyFileIsBuilt) {
  fs::path folder = FreshFolder("empty");
  fs::create_directories(folder / "Data");
  // A zero-length file is treated like a missing one and built from scratch.
  WriteBytes(folder / "Data" / "sqlite", "");
  KindredDb db = KindredDb::Open(folder);
  EXPECT_TRUE(db.WasCreated());
  EXPECT_TRUE(db.MissingTables().empty());
  fs::remove_all(folder);
}

TEST(KindredDbFile, AForeignDatabaseIsReportedAndKeptWhenRepaired) {
  fs::path folder = FreshFolder("foreign");
  fs::create_directories(folder / "Data");
  {
    SqliteDb other(folder / "Data" / "sqlite", SqliteDb::Mode::ReadWriteCreate);
    // A database written by another program: valid SQLite with a table of its own.
    other.Exec("create table notes (t text); insert into notes values('keep me')");
  }
  KindredDb db = KindredDb::Open(folder);
  EXPECT_FALSE(db.WasCreated());
  // Every kindred table is reported missing, yet opening does not fail and does not mark the file
  // as created.
  EXPECT_EQ(db.MissingTables().size(), std::size(kKindredTables));
  // Together, maintenance and input recreation supply all the missing tables and leave the other
  // program's table and row in place.
  db.DataMaintain();
  db.RecreateInputTables();
  EXPECT_TRUE(db.MissingTables().empty());
  ASSERT_TRUE(db.DoSql("select t from notes"));
  EXPECT_EQ(db.Sql().Scratch().rows, (Rows{{"keep me"}}));
  fs::remove_all(folder);
}

// Builds a real kindred database in a scratch folder and returns its bytes, which serve as the
// starting point for the damaged copies.
std::string ValidDatabaseBytes() {
  fs::path folder = FreshFolder("valid_source");
  { KindredDb::Open(folder); }
  std::string bytes = ReadBytes(KindredDb::FileIn(folder));
  fs::remove_all(folder);
  return bytes;
}

TEST(KindredDbFile, ADamagedFileIsAClearErrorAndLeftUntouched) {
  const std::string valid = ValidDatabaseBytes();
  // Ensures the file reaches well past offset 4096, so the scribbling loop has bytes to overwrite.
  ASSERT_GT(valid.size(), 16384u);
  std::string scribbled = valid;
  // Overwrites every seventh byte from offset 4096 on and leaves the first 4096 bytes as they
  // were, so the start of the file still looks valid and only later content is damaged.
  for (size_t i = 4096; i < scribbled.size(); i += 7) scribbled[i] = static_cast<char>(0xA5);
  std::string badHeader = valid;
  // The replacement is exactly 16 characters, so only the first 16 bytes change and the file keeps
  // its length.
  badHeader.replace(0, 16, "not a database!!");
  const std::pair<const char*, std::string> cases[] = {
      {"text", "this is a note, not a database\n"},
      {"header", badHeader},
      {"pages", scribbled},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    fs::path folder = FreshFolder(std::string("damaged_") + name);
    fs::path file = KindredDb::FileIn(folder);
    fs::create_directories(file.parent_path());
    WriteBytes(file, bytes);
    // Opening must refuse with Damaged, and the message must name the file's path and contain
    // "damaged".
    try {
      KindredDb::Open(folder);
      ADD_FAILURE() << "opened";
    } catch (const KindredDbError& e) {
      EXPECT_EQ(e.problem(), KindredDbProblem::Damaged);
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
    }
    // After the refusal the file is unchanged and is still the only entry in its folder, so no
    // journal or other side file was created.
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_EQ(Listing(file.parent_path()), std::set<std::string>{"sqlite"});

    // Repair is explicit and keeps the old file beside the new one.
    fs::path keptAs;
    // Repair happens only when Rebuild is called: the old file is kept beside the new one as
    // sqlite.damaged with its bytes intact, and a fresh database is built in its place.
    KindredDb rebuilt = KindredDb::Rebuild(folder, &keptAs);
    EXPECT_TRUE(rebuilt.WasCreated());
    EXPECT_EQ(keptAs, file.parent_path() / "sqlite.damaged");
    EXPECT_EQ(ReadBytes(keptAs), bytes);
    fs::remove_all(folder);
  }
}

TEST(KindredDbFile, RebuildNeverOverwritesAnEarlierDamagedCopy) {
  fs::path folder = FreshFolder("rebuild_twice");
  fs::path file = KindredDb::FileIn(folder);
  fs::create_directories(file.parent_path());
  // A journal file is placed next to the bad file to check that it moves along with it.
  WriteBytes(file, "first");
  WriteBytes(file.parent_path() / "sqlite-journal", "its journal");
  fs::path first, second;
  { KindredDb::Rebuild(folder, &first); }
  { KindredDb::Rebuild(folder, &second); }
  EXPECT_EQ(ReadBytes(first), "first");
  // The journal follows its file under the same kept name, with "-journal" appended.
  EXPECT_EQ(ReadBytes(file.parent_path() / "sqlite.damaged-journal"), "its journal");
  // With sqlite.damaged already taken, the next kept name gets the suffix 1 instead of overwriting
  // the earlier copy.
  EXPECT_EQ(second, file.parent_path() / "sqlite.damaged1");
  EXPECT_EQ(KindredDb::Open(folder).MissingTables().size(), 0u);
  fs::remove_all(folder);
}

TEST(KindredDbFile, AReadOnlyFileIsAClearErrorAndLeftUntouched) {
  fs::path folder = FreshFolder("readonly");
  { KindredDb::Open(folder); }
  fs::path file = KindredDb::FileIn(folder);
  const std::string bytes = ReadBytes(file);
  // Leaves only read permission for owner, group and others, so opening for writing cannot
  // succeed.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    KindredDb::Open(folder);
    ADD_FAILURE() << "opened";
  } catch (const KindredDbError& e) {
    // Opening must refuse with ReadOnly, and the message must name the file's path.
    EXPECT_EQ(e.problem(), KindredDbProblem::ReadOnly);
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadBytes(file), bytes);
  // The file's bytes are unchanged and no side file was created next to it.
  EXPECT_EQ(Listing(file.parent_path()), std::set<std::string>{"sqlite"});
  // Write permission is given back before the folder is removed.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  fs::remove_all(folder);
}

TEST(KindredDbFile, AFolderThatCannotBeMadeIsAClearError) {
  fs::path folder = FreshFolder("blocked");
  // A regular file named Data occupies the path where the data folder must be created.
  WriteBytes(folder / "Data", "a file where the folder should be");
  try {
    KindredDb::Open(folder);
    ADD_FAILURE() << "opened";
  } catch (const KindredDbError& e) {
    // Opening must refuse with CannotCreate and leave the blocking file's contents as they were.
    EXPECT_EQ(e.problem(), KindredDbProblem::CannotCreate);
  }
  EXPECT_EQ(ReadBytes(folder / "Data"), "a file where the folder should be");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zalvar
