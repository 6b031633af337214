// A small RAII layer over the SQLite C library: one connection, prepared statements with
// bound values, nested transactions, and DoSql, the forgiving runner whose failures are
// recorded for inspection instead of reaching the user.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zalvar {

// A failed open, prepare or step on a path that must not fail quietly.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  // The primary SQLite result code (SQLITE_CORRUPT, SQLITE_READONLY, ...).
  int code() const { return code_; }

 private:
  int code_;
};

// One cell: SQL NULL, an integer, a real or a text (UTF-8).
using SqlValue = std::variant<std::monostate, int64_t, double, std::string>;

inline constexpr SqlValue kSqlNull{};

// Text of a value as a reader shows it: NULL is empty, numbers in decimal.
std::string SqlValueText(const SqlValue& v);

// A prepared statement. Parameters are numbered from 1, columns from 0.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  Statement& Bind(int index, const SqlValue& value);
  Statement& BindText(int index, std::string_view text);
  Statement& BindInt(int index, int64_t value);
  Statement& BindNull(int index);
  Statement& BindAll(std::span<const SqlValue> values);

  // Advances; true while a row is available. Throws SqliteError on failure.
  bool Step();
  // Runs a statement that returns no rows to its end.
  void Run();
  // Ready to run again with new bindings.
  void Reset();

  int ColumnCount() const;
  std::string ColumnName(int column) const;
  bool IsNull(int column) const;
  int64_t Int(int column) const;
  std::string Text(int column) const;
  SqlValue Value(int column) const;

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

// What DoSql failed on: the whole text it was given and SQLite's message.
struct SqlFailure {
  std::string sql;
  int code = 0;
  std::string message;
};

// The rows left by the last statement of the last DoSql text.
struct SqlRows {
  std::vector<std::string> columns;
  std::vector<std::vector<SqlValue>> rows;
  // First field of the first row as an integer; 0 when missing or not a number.
  int64_t FirstInt() const;
};

class SqliteDb {
 public:
  enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly };

  // Opens with a busy timeout of 10 s and a page cache of 10000 pages.
  SqliteDb(const std::filesystem::path& file, Mode mode);
  SqliteDb(SqliteDb&& other) noexcept;
  SqliteDb& operator=(SqliteDb&& other) noexcept;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;
  ~SqliteDb();

  // Closes early; later calls on the object are errors.
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // True when SQLite could only open the file for reading.
  bool IsReadOnly() const;

  Statement Prepare(std::string_view sql);
  // Runs every statement of the text, in order; throws on the first failure.
  void Exec(std::string_view sql);
  // Runs one statement with bound values; throws on failure.
  void Exec(std::string_view sql, std::span<const SqlValue> params);

  // Runs every statement of the text; a failure anywhere undoes the whole text, is
  // recorded in Failures() and returns false, and the caller carries on.
  bool DoSql(std::string_view sql);
  // The same for one statement with bound values, for texts that carry user input.
  bool DoSql(std::string_view sql, std::span<const SqlValue> params);
  const SqlRows& Scratch() const { return scratch_; }
  const std::vector<SqlFailure>& Failures() const { return failures_; }
  void ClearFailures() { failures_.clear(); }

  int64_t LastInsertRowId() const;
  // Rows changed by the last insert, update or delete.
  int Changes() const;
  sqlite3* Handle() const { return db_; }

 private:
  bool RunForgiving(std::string_view sql, std::span<const SqlValue> params, bool bind);

  sqlite3* db_ = nullptr;
  SqlRows scratch_;
  std::vector<SqlFailure> failures_;
  int savepointDepth_ = 0;
  friend class Transaction;
};

// A savepoint that rolls back unless committed, so transactions nest freely.
// An outermost Writing transaction takes the write lock at its start (BEGIN
// IMMEDIATE), waiting out another process's write within the busy timeout, instead of
// failing as "locked" when a read lock cannot be turned into a write lock.
class Transaction {
 public:
  enum class Kind { Deferred, Writing };
  explicit Transaction(SqliteDb& db, Kind kind = Kind::Deferred);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  void Commit();

 private:
  SqliteDb& db_;
  std::string name_;
  bool open_ = true;
  bool began_ = false;  // this transaction ran BEGIN IMMEDIATE and must end it
};

}  // namespace zalvar
