// A small RAII layer over the SQLite C library.
#include "kindred/sqlite_db.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <utility>

namespace zalvar {
namespace {

// Passed to sqlite3_busy_timeout in the constructor, in milliseconds: a call that meets a lock
// held by another connection keeps retrying for up to ten seconds before it fails with
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 10000;
// A positive cache_size counts pages, not bytes. It is run through Exec, so a failure here throws
// and the constructor closes the connection.
constexpr std::string_view kCacheSizePragma = "PRAGMA cache_size=10000";

// Prefers the connection's own message and falls back to the generic text of the code when there
// is no connection. The code is masked to its primary result code: SQLITE_IOERR_READ (266) becomes
// SQLITE_IOERR (10).
[[noreturn]] void Throw(sqlite3* db, int code, std::string_view what) {
  std::string message(what);
  if (db != nullptr) {
    message += ": ";
    message += sqlite3_errmsg(db);
  } else {
    message += ": ";
    message += sqlite3_errstr(code);
  }
  throw SqliteError(code & 0xff, message);
}

// A null pointer and an empty string both count as blank. The cast to unsigned char keeps
// std::isspace defined for bytes of UTF-8 text, which are negative as plain char.
bool OnlyBlanks(const char* text) {
  for (; text != nullptr && *text != '\0'; ++text) {
    if (!std::isspace(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

}  // namespace

// std::to_string writes doubles with six fixed decimals, so 2.5 reads "2.500000"; std::monostate
// (NULL) falls through to the empty string.
std::string SqlValueText(const SqlValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

// ---- Statement ----

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  // sqlite3_prepare_v2 points tail at the first byte after the first statement, which is what the
  // check below reads.
  const char* tail = nullptr;
  // The length is passed explicitly, so the view need not be null-terminated.
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
  if (rc != SQLITE_OK) Throw(db, rc, "cannot prepare \"" + std::string(sql) + "\"");
  const char* end = sql.data() + sql.size();
  // stmt_ is null when the text holds only blanks or comments. A non-blank tail means a second
  // statement: "SELECT 1; SELECT 2" leaves " SELECT 2", and it is rejected rather than silently
  // never run.
  if (stmt_ == nullptr || !OnlyBlanks(std::string(tail, end).c_str())) {
    // A throwing constructor never reaches the destructor, so the prepared statement is finalized
    // here; finalizing a null statement does nothing.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw SqliteError(SQLITE_MISUSE,
                      "expected exactly one statement: \"" + std::string(sql) + "\"");
  }
}

// The source is left with null handles, so its destructor finalizes nothing.
Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  // Without the self-check, finalizing stmt_ first would destroy the statement that is about to be
  // kept.
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

// Dispatches on the variant's alternative; std::monostate binds SQL NULL.
Statement& Statement::Bind(int index, const SqlValue& value) {
  if (const auto* i = std::get_if<int64_t>(&value)) return BindInt(index, *i);
  if (const auto* s = std::get_if<std::string>(&value)) return BindText(index, *s);
  if (const auto* d = std::get_if<double>(&value)) {
    int rc = sqlite3_bind_double(stmt_, index, *d);
    if (rc != SQLITE_OK) Throw(db_, rc, "cannot bind a value");
    return *this;
  }
  return BindNull(index);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end before the statement runs.
Statement& Statement::BindText(int index, std::string_view text) {
  int rc =
      sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) Throw(db_, rc, "cannot bind a text");
  return *this;
}

Statement& Statement::BindInt(int index, int64_t value) {
  int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) Throw(db_, rc, "cannot bind an integer");
  return *this;
}

Statement& Statement::BindNull(int index) {
  int rc = sqlite3_bind_null(stmt_, index);
  if (rc != SQLITE_OK) Throw(db_, rc, "cannot bind NULL");
  return *this;
}

// The count must match exactly, and values bind to parameters 1..n in order. "INSERT INTO t
// VALUES(?, ?)" given one value throws SQLITE_RANGE before anything is bound.
Statement& Statement::BindAll(std::span<const SqlValue> values) {
  if (static_cast<int>(values.size()) != sqlite3_bind_parameter_count(stmt_)) {
    throw SqliteError(SQLITE_RANGE,
                      "wrong number of values for \"" + std::string(sqlite3_sql(stmt_)) + "\"");
  }
  for (size_t i = 0; i < values.size(); ++i) Bind(static_cast<int>(i) + 1, values[i]);
  return *this;
}

// SQLITE_ROW gives true and SQLITE_DONE false; any other code throws with the statement's SQL.
// Throw never returns, so control never reaches the end of the function.
bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Throw(db_, rc, "\"" + std::string(sqlite3_sql(stmt_)) + "\" failed");
}

// Any rows the statement yields are stepped over and dropped.
void Statement::Run() {
  while (Step()) {
  }
}

// Clearing the bindings sets every parameter back to NULL, so the next run must bind all of its
// values again.
void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnCount() const {
  return sqlite3_column_count(stmt_);
}

std::string Statement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(stmt_, column);
  // A null name, for example on an out-of-memory condition, becomes an empty string.
  return name ? name : "";
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t Statement::Int(int column) const {
  // SQLite converts a NULL column to 0 and a text column by its leading digits.
  return sqlite3_column_int64(stmt_, column);
}

std::string Statement::Text(int column) const {
  // The bytes are read after the text conversion, so the length matches the converted text and
  // embedded NUL bytes are kept. A NULL column gives an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

SqlValue Statement::Value(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
      return Int(column);
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt_, column);
    case SQLITE_NULL:
      return kSqlNull;
    // Covers both TEXT and BLOB, so blob bytes come back as a string.
    default:
      return Text(column);
  }
}

// ---- SqlRows ----

int64_t SqlRows::FirstInt() const {
  if (rows.empty() || rows.front().empty()) return 0;
  const SqlValue& v = rows.front().front();
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  // The cast truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
  if (const auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
  if (const auto* s = std::get_if<std::string>(&v)) {
    int64_t n = 0;
    // The whole text must parse: "-7" gives -7, while " 12" and "12abc" give 0.
    auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), n);
    if (ec == std::errc() && end == s->data() + s->size()) return n;
  }
  return 0;
}

// ---- SqliteDb ----

SqliteDb::SqliteDb(const std::filesystem::path& file, Mode mode) {
  // Mode::ReadOnly keeps this default, and only ReadWriteCreate may create a missing file.
  int flags = SQLITE_OPEN_READONLY;
  if (mode == Mode::ReadWrite) flags = SQLITE_OPEN_READWRITE;
  if (mode == Mode::ReadWriteCreate) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr);
  // sqlite3_open_v2 usually returns a handle even on failure, so the message comes from it when
  // possible and the handle is closed here.
  if (rc != SQLITE_OK) {
    std::string message =
        "cannot open " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError(rc & 0xff, message);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // The constructor has not finished, so the destructor will not run; the handle is closed here
  // before the exception goes on.
  try {
    Exec(kCacheSizePragma);
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteDb::SqliteDb(SqliteDb&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      scratch_(std::move(other.scratch_)),
      failures_(std::move(other.failures_)),
      savepointDepth_(std::exchange(other.savepointDepth_, 0)) {}

// Closes this connection first so its handle is not leaked by the overwrite.
SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    scratch_ = std::move(other.scratch_);
    failures_ = std::move(other.failures_);
    savepointDepth_ = std::exchange(other.savepointDepth_, 0);
  }
  return *this;
}

SqliteDb::~SqliteDb() {
  Close();
}

void SqliteDb::Close() {
  // close_v2 defers the close until stray statements are finalized.
  sqlite3_close_v2(db_);
  // Nulling the handle makes a second Close, including the one the destructor makes, a call on a
  // null handle.
  db_ = nullptr;
}

bool SqliteDb::IsReadOnly() const {
  // sqlite3_db_readonly returns -1 when "main" names no database; only 1 counts as read-only.
  return sqlite3_db_readonly(db_, "main") == 1;
}

Statement SqliteDb::Prepare(std::string_view sql) {
  return Statement(db_, sql);
}

void SqliteDb::Exec(std::string_view sql) {
  // Copied to get the null terminator that sqlite3_exec needs. sqlite3_exec runs the statements in
  // turn and stops at the first error.
  std::string text(sql);
  char* error = nullptr;
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    // The message buffer belongs to SQLite; it is copied into the exception text before being
    // released with sqlite3_free.
    std::string message = "\"" + text + "\" failed: " + (error ? error : sqlite3_errstr(rc));
    sqlite3_free(error);
    throw SqliteError(rc & 0xff, message);
  }
}

void SqliteDb::Exec(std::string_view sql, std::span<const SqlValue> params) {
  Statement st = Prepare(sql);
  st.BindAll(params);
  st.Run();
}

int64_t SqliteDb::LastInsertRowId() const {
  return sqlite3_last_insert_rowid(db_);
}

int SqliteDb::Changes() const {
  return sqlite3_changes(db_);
}

bool SqliteDb::DoSql(std::string_view sql) {
  // The multi-statement path: the text may hold several statements, and none of them takes
  // parameters.
  return RunForgiving(sql, {}, false);
}

bool SqliteDb::DoSql(std::string_view sql, std::span<const SqlValue> params) {
  return RunForgiving(sql, params, true);
}

bool SqliteDb::RunForgiving(std::string_view sql, std::span<const SqlValue> params, bool bind) {
  // Cleared first, so a failed call leaves an empty Scratch; the rows are built locally and moved
  // in only after the commit.
  scratch_ = {};
  SqlRows rows;
  try {
    // A savepoint around the whole text: any SqliteError leaves this block before Commit, and the
    // destructor rolls back everything the text did.
    Transaction undoOnFailure(*this);
    if (bind) {
      Statement st = Prepare(sql);
      st.BindAll(params);
      // Column names are taken before stepping, so a query that returns no rows still reports its
      // columns.
      for (int c = 0; c < st.ColumnCount(); ++c) rows.columns.push_back(st.ColumnName(c));
      while (st.Step()) {
        auto& row = rows.rows.emplace_back();
        for (int c = 0; c < st.ColumnCount(); ++c) row.push_back(st.Value(c));
      }
    } else {
      std::string text(sql);
      // With a length of -1, sqlite3_prepare_v2 reads up to the null terminator of this copy.
      const char* next = text.c_str();
      while (next != nullptr && *next != '\0') {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db_, next, -1, &raw, &tail);
        if (rc != SQLITE_OK) Throw(db_, rc, "cannot prepare");
        // Advanced before the null check, so blank or comment-only pieces are skipped without
        // looping forever.
        next = tail;
        if (raw == nullptr) continue;  // blanks or a comment
        // Reset for each statement, so "SELECT 1; UPDATE t SET x=1" ends with no columns and no
        // rows.
        rows = {};
        int columns = sqlite3_column_count(raw);
        for (int c = 0; c < columns; ++c) rows.columns.push_back(sqlite3_column_name(raw, c));
        for (;;) {
          rc = sqlite3_step(raw);
          if (rc == SQLITE_DONE) break;
          if (rc != SQLITE_ROW) {
            std::string message = sqlite3_errmsg(db_);
            // The raw statement is finalized by hand before throwing, since no Statement object
            // owns it.
            sqlite3_finalize(raw);
            throw SqliteError(rc & 0xff, message);
          }
          auto& row = rows.rows.emplace_back();
          for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(raw, c)) {
              case SQLITE_INTEGER:
                row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(raw, c)));
                break;
              case SQLITE_FLOAT:
                row.emplace_back(sqlite3_column_double(raw, c));
                break;
              case SQLITE_NULL:
                row.emplace_back(kSqlNull);
                break;
              default: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                // The length from sqlite3_column_bytes keeps embedded NUL bytes.
                row.emplace_back(std::string(t ? t : "", sqlite3_column_bytes(raw, c)));
              }
            }
          }
        }
        sqlite3_finalize(raw);
      }
    }
    // If RELEASE or COMMIT fails, the SqliteError is caught below and the destructor still undoes
    // the text.
    undoOnFailure.Commit();
  } catch (const SqliteError& e) {
    // Only SqliteError is recorded and turned into false; any other exception, such as
    // std::bad_alloc, propagates to the caller.
    failures_.push_back({std::string(sql), e.code(), e.what()});
    return false;
  }
  scratch_ = std::move(rows);
  return true;
}

// ---- Transaction ----

Transaction::Transaction(SqliteDb& db, Kind kind) : db_(db) {
  // Named after the current depth: the outermost is zalvar_sp0, the next zalvar_sp1. The depth
  // rises only after SAVEPOINT succeeds, so open savepoints never share a name.
  name_ = "zalvar_sp" + std::to_string(db_.savepointDepth_);
  // Takes the write lock only when no transaction is open yet; a Writing transaction nested inside
  // another is just a savepoint. A SAVEPOINT outside any transaction starts a deferred one by
  // itself.
  if (kind == Kind::Writing && sqlite3_get_autocommit(db_.db_) != 0) {
    db_.Exec("BEGIN IMMEDIATE");
    began_ = true;
  }
  try {
    db_.Exec("SAVEPOINT " + name_);
  } catch (...) {
    // Undoes the BEGIN this constructor ran; the result is ignored because the original exception
    // is rethrown.
    if (began_) sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  ++db_.savepointDepth_;
}

Transaction::~Transaction() {
  if (!open_) return;
  // The depth falls here only for transactions left open; Commit decrements it for committed ones.
  --db_.savepointDepth_;
  // SQLite may already have rolled the transaction back itself (disk full, I/O
  // error); the savepoint is then gone and there is nothing left to undo.
  if (sqlite3_get_autocommit(db_.db_) != 0) return;
  // ROLLBACK TO keeps the savepoint on the stack, so RELEASE follows to pop it; sqlite3_exec runs
  // both statements.
  std::string undo = "ROLLBACK TO " + name_ + "; RELEASE " + name_;
  // A transaction that ran BEGIN ends it entirely, which also drops its savepoint.
  if (began_) undo = "ROLLBACK";
  sqlite3_exec(db_.db_, undo.c_str(), nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
  if (!open_) return;
  // A failed release (a busy or full disk) leaves the savepoint open for the destructor.
  db_.Exec("RELEASE " + name_);
  if (began_) db_.Exec("COMMIT");
  // open_ is cleared only after both statements succeed, so a failure leaves the rollback and the
  // depth decrement to the destructor, and neither happens twice.
  open_ = false;
  --db_.savepointDepth_;
}

}  // namespace zalvar
