// The kindred data module: the database file Data/sqlite below the program folder, its
// tables, the seeding of the two relation lists, the maintenance operations, and the few
// rules the tables keep for themselves (an ascendant is counted at most once, a working
// row without an intermediary number is not stored).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kindred/relation_lists.h"
#include "kindred/sqlite_db.h"

namespace zalvar {

enum class KindredDbProblem {
  CannotCreate,  // the folder or the file could not be made, or the first build failed
  CannotOpen,    // the file exists but could not be opened
  Damaged,       // the file is not a database or fails its integrity check
  ReadOnly,      // the file cannot be written
  WriteFailed,   // a rebuild of tables or a multi-row write failed and was undone
};

// A problem the caller should show; the message names the file and the reason.
class KindredDbError : public std::runtime_error {
 public:
  KindredDbError(KindredDbProblem problem, const std::string& message)
      : std::runtime_error(message), problem_(problem) {}
  KindredDbProblem problem() const { return problem_; }

 private:
  KindredDbProblem problem_;
};

class KindredDb;

// What data maintenance did: built a missing database, or rebuilt the tables of an
// existing one; a damaged file was first moved aside to `damagedKeptAs`.
struct DataMaintenanceResult {
  bool created = false;
  std::filesystem::path damagedKeptAs;
};

// One row of the intermediaries table mdlon.
struct MdlonRow {
  int MNo = 0;
  std::string NzlA;
  int CountD = 1;
  std::string Hosa;
  int HosaU = 0;
  int HosaD = 1;
  int Count2 = 0;
  std::string Waratha;
  int MinDaraja = 500;
};

// One row of the report table RepResult, fields F0..F7.
using RepResultRow = std::array<std::string, 8>;

// The texts through which the window reads the tables; NzlSql keeps the window's order.
inline constexpr std::string_view kQrbSqlText = "select * from rhm";
inline constexpr std::string_view kNzlSqlText =
    "select * from RhmNzl order by SortNo,DqrbaFather,No2";
inline constexpr std::string_view kEbl1SqlText = "select * from EBL1";
inline constexpr std::string_view kEbl2SqlText = "SELECT * from EBL2 order by id";
inline constexpr std::string_view kEbl3SqlText = "SELECT * from EBL3 order by id";
inline constexpr std::string_view kAkMainSqlText = "select 'العدد' Modla,* from akMain";
inline constexpr std::string_view kAkChildSqlText = "select * from akChild order by kID,PSno";

// Every table of the database, in creation order.
inline constexpr std::string_view kKindredTables[] = {
    "RepResult", "mdlon", "Rhm", "RhmNzl", "EBL1", "EBL2", "EBL3", "akMain", "akChild"};

class KindredDb {
 public:
  // Data maintenance as the options window and the command line offer it: opens the
  // database (building it when missing) and rebuilds its tables; a damaged file is
  // moved aside and a new one built, so that the program can repair it itself.
  static KindredDb MaintainData(const std::filesystem::path& programFolder,
                                DataMaintenanceResult& result);

  // Data/sqlite below the program folder.
  static std::filesystem::path FileIn(const std::filesystem::path& programFolder);

  // Opens the database, creating and seeding it when the file is missing or holds no
  // tables at all. Throws KindredDbError for a file that is damaged, read-only or
  // cannot be opened; such a file is left exactly as it was.
  static KindredDb Open(const std::filesystem::path& programFolder);

  // Explicit repair of a damaged file: moves it (with its journal) aside to
  // Data/sqlite.damaged, .damaged1, ... and builds a fresh database. Returns the new
  // database; `keptAs` receives where the old file went (empty when there was none).
  static KindredDb Rebuild(const std::filesystem::path& programFolder,
                           std::filesystem::path* keptAs = nullptr);

  // True when this Open built the database.
  bool WasCreated() const { return created_; }
  // Tables of kKindredTables the file lacks (a foreign or older file); DataMaintain and
  // RecreateInputTables add them.
  std::vector<std::string> MissingTables();

  // Rebuilds RepResult, mdlon, Rhm and RhmNzl: the user's counts and the working rows
  // are cleared and the relation lists seeded again. All or nothing; throws on failure.
  void DataMaintain();
  // The two seeding steps of DataMaintain, each all or nothing.
  void RhmMaint();
  void NzlMaint();
  // Rebuilds the five input tables: EBL1 with five empty rows, akMain with its 37 groups.
  void RecreateInputTables();

  // The forgiving runner for composed SQL: failures are recorded in Sql().Failures().
  bool DoSql(std::string_view sql) { return db_.DoSql(sql); }
  bool DoSql(std::string_view sql, std::span<const SqlValue> params) {
    return db_.DoSql(sql, params);
  }
  SqliteDb& Sql() { return db_; }

  // Stores the count of relation No1; an ascendant is counted at most once. Returns the
  // value stored; nothing when there is no such relation or the write failed.
  std::optional<int> SetRhmCount(int no1, int count);
  // Empties the count of relation No1 (NULL); false when nothing was written.
  bool ClearRhmCount(int no1);
  // Stores the count of substitution row `id` with the same rule.
  std::optional<int> SetRhmNzlCount(int id, int count);

  // The relation lists as stored; Rhm by No1, RhmNzl by SortNo, DqrbaFather, No2.
  std::vector<RhmRow> ReadRhm();
  std::vector<RhmNzlRow> ReadRhmNzl();

  // Adds a row to mdlon; a row whose MNo is 0 is not stored. False when not stored.
  bool PostMdlon(const MdlonRow& row);
  // Replaces the rows of RepResult, all or nothing.
  void FillRepResult(const std::vector<RepResultRow>& rows);

 private:
  KindredDb(SqliteDb db, std::filesystem::path file) : db_(std::move(db)), file_(std::move(file)) {}
  static KindredDb Create(const std::filesystem::path& programFolder);
  // Opens an existing file, building it when it holds no tables.
  static KindredDb OpenBuilt(const std::filesystem::path& file);
  // Builds every table of a new file in one transaction.
  void BuildAll();
  // The steps of BuildAll: the maintained tables, then the input tables.
  void BuildSteps();
  // Runs one rebuilding step in a transaction; a failure undoes it and throws.
  void Maintain(void (KindredDb::*step)());
  // RepResult recreated, then RhmSteps and NzlSteps.
  void DataMaintainSteps();
  // mdlon recreated and Rhm recreated from its seed rows.
  void RhmSteps();
  // RhmNzl recreated from its seed rows.
  void NzlSteps();
  // The five input tables recreated: EBL1..EBL3, akMain and akChild.
  void InputTableSteps();

  SqliteDb db_;
  std::filesystem::path file_;
  bool created_ = false;
};

}  // namespace zalvar
