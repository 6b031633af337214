// The SQLite wrapper: connection settings, bound values, nested transactions and the
// forgiving DoSql runner.
#include "kindred/sqlite_db.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zalvar {
namespace {

namespace fs = std::filesystem;

// Wraps an integer as an SqlValue, so expected rows can mix integers with plain strings for text.
SqlValue I(int64_t n) {
  return n;
}

class SqliteDbTest : public ::testing::Test {
 protected:
  // Each test gets a fresh directory named from the run's seed and the test name, cleared first so
  // no earlier file leaks rows. Later checks rely on the starting rows 1 'a' and 2 'b'.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zalvar_sqlite_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_.emplace(dir_ / "test.db", SqliteDb::Mode::ReadWriteCreate);
    db_->Exec("create table t (id INTEGER primary key, name varchar(30) not null)");
    db_->Exec("insert into t values(1,'a'); insert into t values(2,'b')");
  }
  // db_ is reset first so the connection is closed before its file is deleted.
  void TearDown() override {
    db_.reset();
    fs::remove_all(dir_);
  }
  // Expects DoSql to succeed and returns the rows of the last statement, as kept in Scratch.
  std::vector<std::vector<SqlValue>> Rows(const std::string& sql) {
    EXPECT_TRUE(db_->DoSql(sql));
    return db_->Scratch().rows;
  }

  fs::path dir_;
  // Held in an optional so a test can close it and reopen the same file in another mode.
  std::optional<SqliteDb> db_;
};

// The connection is opened with busy_timeout and cache_size both set to 10000.
TEST_F(SqliteDbTest, ConnectionSettings) {
  EXPECT_EQ((Rows("PRAGMA busy_timeout")), (std::vector<std::vector<SqlValue>>{{I(10000)}}));
  EXPECT_EQ((Rows("PRAGMA cache_size")), (std::vector<std::vector<SqlValue>>{{I(10000)}}));
}

// Only the last statement's columns and rows survive in Scratch. FirstInt reads the first field of
// the first row as an integer.
TEST_F(SqliteDbTest, DoSqlRunsEveryStatementAndKeepsTheLastRows) {
  EXPECT_TRUE(db_->DoSql("insert into t values(3,'c'); select count(*), max(name) from t"));
  EXPECT_EQ(db_->Scratch().columns, (std::vector<std::string>{"count(*)", "max(name)"}));
  EXPECT_EQ(db_->Scratch().rows, (std::vector<std::vector<SqlValue>>{{I(3), "c"}}));
  EXPECT_EQ(db_->Scratch().FirstInt(), 3);
  EXPECT_TRUE(db_->Failures().empty());
  // A text whose last statement returns no rows leaves nothing to read: 0.
  EXPECT_TRUE(db_->DoSql("select * from t; update t set name='z' where id=3"));
  EXPECT_TRUE(db_->Scratch().rows.empty());
  EXPECT_EQ(db_->Scratch().FirstInt(), 0);
  // A first field that is not a number reads as 0.
  EXPECT_TRUE(db_->DoSql("select name from t where id=1"));
  EXPECT_EQ(db_->Scratch().FirstInt(), 0);
}

// A successful select runs before each failing text so that the empty Scratch proves a failure
// clears old rows. Each failure appends one record with the exact SQL and a message, and the table
// stays at rows 1 and 2. So a text failing partway is undone as a whole.
TEST_F(SqliteDbTest, FailingDoSqlChangesNothingAndIsRecorded) {
  const char* failing[] = {
      "insert into t values(3,'c'); insert into missing values(1)",  // the first insert is undone
      "delete from t; selec 1",                                      // syntax error
      "drop table missing",
      "insert into t values(1,'duplicate key')",
      "update t set name=NULL",
      "create table t (x)",
  };
  int recorded = 0;
  for (const char* sql : failing) {
    db_->DoSql("select count(*) from t");  // leaves a result the failure must clear
    EXPECT_FALSE(db_->DoSql(sql)) << sql;
    ++recorded;
    ASSERT_EQ(static_cast<int>(db_->Failures().size()), recorded) << sql;
    EXPECT_EQ(db_->Failures().back().sql, sql);
    EXPECT_FALSE(db_->Failures().back().message.empty());
    EXPECT_TRUE(db_->Scratch().rows.empty()) << sql;
    EXPECT_EQ(Rows("select id, name from t order by id"),
              (std::vector<std::vector<SqlValue>>{{I(1), "a"}, {I(2), "b"}}))
        << sql;
  }
  db_->ClearFailures();
  EXPECT_TRUE(db_->Failures().empty());
}

// The failing DoSql takes its own row 4 with it, while row 3, inserted earlier in the same
// transaction, survives the outer commit.
TEST_F(SqliteDbTest, FailingDoSqlInsideATransactionUndoesOnlyItself) {
  Transaction outer(*db_);
  EXPECT_TRUE(db_->DoSql("insert into t values(3,'c')"));
  EXPECT_FALSE(db_->DoSql("insert into t values(4,'d'); insert into t values(1,'dup')"));
  outer.Commit();
  EXPECT_EQ(Rows("select id from t order by id"),
            (std::vector<std::vector<SqlValue>>{{I(1)}, {I(2)}, {I(3)}}));
}

// The quotes and statements inside hostile are stored as plain name text and matched back to id 3.
TEST_F(SqliteDbTest, UserTextIsBoundNotSpliced) {
  const std::string hostile = "O'Brien'); drop table t; --";
  const SqlValue values[] = {I(3), hostile};
  EXPECT_TRUE(db_->DoSql("insert into t values(?, ?)", values));
  const SqlValue key[] = {hostile};
  EXPECT_TRUE(db_->DoSql("select id from t where name = ?", key));
  EXPECT_EQ(db_->Scratch().FirstInt(), 3);
  EXPECT_EQ(Rows("select count(*) from t"), (std::vector<std::vector<SqlValue>>{{I(3)}}));
  // One statement only: a second one in a bound text is refused.
  EXPECT_FALSE(db_->DoSql("insert into t values(?, 'x'); drop table t", key));
  EXPECT_EQ(Rows("select count(*) from t"), (std::vector<std::vector<SqlValue>>{{I(3)}}));
}

// An inner transaction destroyed without Commit undoes only its insert (4). A committed inner one
// (5) lasts once the outer commits. An outer one never committed undoes its delete.
TEST_F(SqliteDbTest, NestedTransactionsRollBackUnlessCommitted) {
  {
    Transaction outer(*db_);
    db_->Exec("insert into t values(3,'c')");
    {
      Transaction inner(*db_);
      db_->Exec("insert into t values(4,'d')");
    }  // inner rolled back
    {
      Transaction inner(*db_);
      db_->Exec("insert into t values(5,'e')");
      inner.Commit();
    }
    outer.Commit();
  }
  {
    Transaction dropped(*db_);
    db_->Exec("delete from t");
  }
  EXPECT_EQ(Rows("select id from t order by id"),
            (std::vector<std::vector<SqlValue>>{{I(1)}, {I(2)}, {I(3)}, {I(5)}}));
}

// Unlike DoSql, Exec throws SqliteError carrying SQLite's message. Prepare refuses a text holding
// two statements.
TEST_F(SqliteDbTest, ExecAndPrepareThrowWithTheReason) {
  try {
    db_->Exec("insert into missing values(1)");
    FAIL() << "no exception";
  } catch (const SqliteError& e) {
    EXPECT_NE(std::string(e.what()).find("no such table: missing"), std::string::npos);
  }
  EXPECT_THROW(db_->Prepare("select 1; select 2"), SqliteError);
}

// On a read-only connection, a write fails through DoSql as exactly one recorded failure and the
// two rows stay.
TEST_F(SqliteDbTest, ReadOnlyConnectionRecordsWrites) {
  db_.reset();
  db_.emplace(dir_ / "test.db", SqliteDb::Mode::ReadOnly);
  EXPECT_TRUE(db_->IsReadOnly());
  EXPECT_FALSE(db_->DoSql("insert into t values(3,'c')"));
  ASSERT_EQ(db_->Failures().size(), 1u);
  EXPECT_EQ(Rows("select count(*) from t"), (std::vector<std::vector<SqlValue>>{{I(2)}}));
}

// Opening without create in a directory that does not exist throws and leaves no file behind.
TEST(SqliteDbOpen, MissingFileWithoutCreateIsAnError) {
  fs::path missing = fs::temp_directory_path() / "zalvar_no_such_dir" / "x.db";
  EXPECT_THROW(SqliteDb(missing, SqliteDb::Mode::ReadWrite), SqliteError);
  EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace zalvar
