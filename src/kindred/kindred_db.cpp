// The kindred data module: file, schema, seeding and maintenance.
#include "kindred/kindred_db.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "files/text_file.h"

namespace zalvar {
namespace fs = std::filesystem;
namespace {

// RepResult has eight text columns, F0 to F7, and FillRepResult binds a row's eight fields to them
// in that order.
constexpr std::string_view kCreateRepResult =
    "create table RepResult(F0 varchar(5),F1 varchar(20),F2 varchar(30),F3 varchar(3),"
    "F4 varchar(20),F5 varchar(20),F6 varchar(7),F7 varchar(20))";
// mdlon holds the lines of the substitution method, one per MNo, and PostMdlon inserts into it.
// RhmSteps drops and recreates it together with Rhm, so rebuilding the relations also empties it.
constexpr std::string_view kCreateMdlon =
    "create table mdlon (MNo INTEGER,NzlA VarChar(35),CountD SmallInt DEFAULT 1,"
    "Hosa VarChar(30),HosaU SmallInt DEFAULT 0,HosaD SmallInt DEFAULT 1,"
    "Count2 SmallInt DEFAULT 0,Waratha VarChar(200),MinDaraja SmallInt  DEFAULT 500,"
    "Primary Key(MNo))";
// Count1 is the only nullable count: ClearRhmCount stores NULL in it, and ReadRhm then leaves the
// row's Count1 unset rather than reading 0.
constexpr std::string_view kCreateRhm =
    "create table Rhm (No1 INTEGER primary key autoincrement, Qa VarChar(35), "
    "First1 VarChar(30), Qe VarChar(35), NzlA VarChar(35), NzlE VarChar(35), "
    "Count1 SmallInt, Note1 VarChar(20), Sex1 bit, Side1 VarChar(20), group1 SmallInt)";
// The seventeen columns are listed in the order NzlSteps binds its values and ReadRhmNzl reads
// them back.
constexpr std::string_view kCreateRhmNzl =
    "create table RhmNzl (id INTEGER primary key autoincrement, SortNo SmallInt, "
    "No2 SmallInt, Qa2 varchar(35), Qe2 varchar(35), NzlA varchar(35), NzlE varchar(35), "
    "Count2 SmallInt, Note2 varchar(30), Sex2 bit, Side2 SmallInt, DqrbaFather SmallInt, "
    "QQrba varchar(35), NzlA2 varchar(20), QQrba2 varchar(20), Hjb varchar(75), "
    "Mahjob bit default 0)";
// One row per sibling kind. InputTableSteps fills it with kSiblingKinds rows whose C is 0.
constexpr std::string_view kCreateEbl1 =
    "create table EBL1 (id INTEGER primary key autoincrement, C SmallInt default 0 NOT NULL)";
// EBL2 rows hang under EBL1 through idL1, EBL3 rows under EBL2 through idL2, and akChild rows
// under akMain through gId. InputTableSteps therefore drops the child tables before their parents.
constexpr std::string_view kCreateEbl2 =
    "create table EBL2 (id INTEGER,idL1 INTEGER ,C smallInt default 0 not null,"
    "Kind smallint default 0 not null,NName varchar(30),KKind smallint,Primary Key(id),"
    "FOREIGN KEY(idL1) REFERENCES EBL1(id))";
constexpr std::string_view kCreateEbl3 =
    "create table EBL3 (id INTEGER,idL2 INTEGER ,E smallInt default 0 not null,"
    "B smallInt default 0 not null,NName varchar(30),Primary Key(id),"
    "FOREIGN KEY(idL2) REFERENCES EBL2(id))";
// One row per intermediary group. The n columns come from kAkMainGroups, and the c counts start at
// their default of 0.
constexpr std::string_view kCreateAkMain =
    "create table akMain (id INTEGER primary key autoincrement, n1 SmallInt, n2 SmallInt, "
    "n3 SmallInt, n4 SmallInt, n5 SmallInt, n6 SmallInt, c1 SmallInt default 0 NOT NULL, "
    "c2 SmallInt default 0 NOT NULL, c3 SmallInt default 0 NOT NULL, "
    "c4 SmallInt default 0 NOT NULL, c5 SmallInt default 0 NOT NULL, "
    "c6 SmallInt default 0 NOT NULL)";
constexpr std::string_view kCreateAkChild =
    "create table akChild (id INTEGER,FName varchar(35),gId INTEGER ,KId smallInt,"
    "S smallInt default 0 not null,D smallInt default 0 not null,PSno smallInt,"
    "Primary Key(id),FOREIGN KEY(gID) REFERENCES akMain(id))";

constexpr int kSiblingKinds = 5;
// This advice is appended to every Damaged message, and MaintainData answers exactly that problem
// by calling Rebuild.
constexpr char kRepairAdvice[] =
    ". Data maintenance (options window, or zalvar-calc --maintain-data) keeps it aside and "
    "builds a new one.";
// Rebuild renames a damaged file with this suffix. When that name is taken it appends 1, 2 and so
// on: if sqlite.damaged exists, the file becomes sqlite.damaged1.
constexpr std::string_view kDamagedSuffix = ".damaged";
// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr std::string_view kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

SqlValue Text(const std::string& s) {
  return s;
}
SqlValue Int(int64_t n) {
  return n;
}
// An empty optional binds as SQL NULL, which the nullable Count1 column of Rhm accepts.
SqlValue OptionalInt(std::optional<int> n) {
  return n ? SqlValue(int64_t{*n}) : kSqlNull;
}

std::string Quoted(const fs::path& p) {
  return "\"" + p.string() + "\"";
}

// These two result codes decide between the Damaged problem, which MaintainData repairs, and
// CannotOpen, which it passes on.
bool IsDamageCode(int code) {
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Every SqliteError raised while opening becomes a KindredDbError, Damaged for the two damage
// codes and CannotOpen otherwise.
SqliteDb OpenExisting(const fs::path& file) {
  try {
    return SqliteDb(file, SqliteDb::Mode::ReadWrite);
  } catch (const SqliteError& e) {
    if (IsDamageCode(e.code())) {
      throw KindredDbError(KindredDbProblem::Damaged,
                           "The kindred database " + Quoted(file) +
                               " is damaged and was left untouched: " + e.what() + kRepairAdvice);
    }
    throw KindredDbError(KindredDbProblem::CannotOpen,
                         "The kindred database " + Quoted(file) + " cannot be opened: " + e.what());
  }
}

// quick_check returns the single row "ok" when it finds nothing wrong. A damage error raised
// during the check is taken as the verdict itself, so both paths end in Damaged, while any other
// error means the file cannot be read.
void CheckIntegrity(SqliteDb& db, const fs::path& file) {
  std::string verdict;
  try {
    Statement st = db.Prepare("PRAGMA quick_check");
    if (st.Step()) verdict = st.Text(0);
  } catch (const SqliteError& e) {
    if (!IsDamageCode(e.code())) {
      throw KindredDbError(KindredDbProblem::CannotOpen,
                           "The kindred database " + Quoted(file) + " cannot be read: " + e.what());
    }
    verdict = e.what();
  }
  // A check that returned no row leaves the verdict empty, which also fails this test and counts
  // as damaged.
  if (verdict != "ok") {
    throw KindredDbError(KindredDbProblem::Damaged,
                         "The kindred database " + Quoted(file) +
                             " is damaged and was left untouched: " + verdict + kRepairAdvice);
  }
}

// Only the mode bits are judged: a file with no write bit for owner, group or others is refused.
// When its status cannot be read, this returns false and OpenBuilt goes on to open it.
bool WriteForbidden(const fs::path& file) {
  std::error_code ec;
  auto perms = fs::status(file, ec).permissions();
  if (ec) return false;
  // Also honoured when running with rights that would ignore the mode bits.
  auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (perms & writeBits) == fs::perms::none;
}

// The suffix is appended to the whole path rather than replacing an extension, so "sqlite" with
// "-wal" gives "sqlite-wal".
fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  return fs::path(p.string() + std::string(suffix));
}

}  // namespace

// The database is a file named "sqlite", with no extension, in the Data folder of the program
// folder.
fs::path KindredDb::FileIn(const fs::path& programFolder) {
  return programFolder / "Data" / "sqlite";
}

// A failed existence test is CannotOpen, a missing file is created, and an existing one is checked
// and used by OpenBuilt.
KindredDb KindredDb::Open(const fs::path& programFolder) {
  const fs::path file = FileIn(programFolder);
  std::error_code ec;
  bool exists = fs::exists(file, ec);
  if (ec) {
    throw KindredDbError(KindredDbProblem::CannotOpen, "The kindred database " + Quoted(file) +
                                                           " cannot be reached: " + ec.message());
  }
  if (!exists) return Create(programFolder);
  return OpenBuilt(file);
}

// Checks run in order: regular file, write bits, opening, SQLite's own read-only state, then
// integrity. Only after all of them pass are the tables built, and only when the file has no
// schema objects at all.
KindredDb KindredDb::OpenBuilt(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    throw KindredDbError(KindredDbProblem::CannotOpen,
                         "The kindred database " + Quoted(file) + " is not a file");
  }
  if (WriteForbidden(file)) {
    throw KindredDbError(KindredDbProblem::ReadOnly,
                         "The kindred database " + Quoted(file) + " is read-only");
  }
  SqliteDb db = OpenExisting(file);
  if (db.IsReadOnly()) {
    throw KindredDbError(KindredDbProblem::ReadOnly,
                         "The kindred database " + Quoted(file) + " cannot be written");
  }
  CheckIntegrity(db, file);
  KindredDb kindred(std::move(db), file);
  // An empty file is what an interrupted first start leaves behind: nothing to lose.
  bool empty = false;
  {
    // Any table, index or other object in sqlite_master makes the file count as built, and its
    // content is left alone.
    Statement count = kindred.db_.Prepare("select count(*) from sqlite_master");
    count.Step();
    empty = count.Int(0) == 0;
  }
  if (empty) {
    kindred.BuildAll();
    kindred.created_ = true;
  }
  return kindred;
}

KindredDb KindredDb::Create(const fs::path& programFolder) {
  const fs::path file = FileIn(programFolder);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    throw KindredDbError(
        KindredDbProblem::CannotCreate,
        "The folder " + Quoted(file.parent_path()) + " cannot be created: " + ec.message());
  }
  // The database is built under a temporary name and linked into place only when
  // complete: another process starting at the same time never sees it half built, and
  // a failure here never removes a database another process made.
  RemoveLeftoverTemporaries(file);
  // The cleanup below closes and unlinks the temporary file only once it exists, that is when fd
  // is not negative.
  TemporaryFile temp;
  try {
    temp = CreateTemporaryFor(file);
    KindredDb building(SqliteDb(temp.path, SqliteDb::Mode::ReadWrite), temp.path);
    building.BuildAll();
  } catch (const std::exception& e) {
    if (temp.fd >= 0) {
      ::unlink(temp.path.c_str());
      ::close(temp.fd);
    }
    throw KindredDbError(KindredDbProblem::CannotCreate, "The kindred database " + Quoted(file) +
                                                             " cannot be created: " + e.what());
  }
  // link fails with EEXIST when the name is already taken, so a database placed by another process
  // is never overwritten. ours records whether this call's file won.
  bool ours = ::link(temp.path.c_str(), file.c_str()) == 0;
  int err = ours ? 0 : errno;
  // A rename is tried only for a failure other than EEXIST, and only while still no file exists at
  // the name.
  if (!ours && err != EEXIST && !fs::exists(file, ec)) {
    // A folder that cannot hold hard links: the plain rename may only replace a
    // database made in the meantime, which is as complete as this one.
    ours = ::rename(temp.path.c_str(), file.c_str()) == 0;
    err = ours ? 0 : errno;
  }
  ::unlink(temp.path.c_str());
  ::close(temp.fd);
  // EEXIST is not an error here: the database the other process put in place is opened below.
  if (!ours && err != EEXIST) {
    throw KindredDbError(
        KindredDbProblem::CannotCreate,
        "The kindred database " + Quoted(file) + " cannot be put in place: " + std::strerror(err));
  }
  // Another process put its database in place first: that one is used.
  KindredDb kindred = OpenBuilt(file);
  // created_ is false when another process's database is used, so MaintainData then runs
  // maintenance on it instead of taking it as new.
  kindred.created_ = ours;
  return kindred;
}

// Moves the existing file aside and then creates a new one. keptAs is cleared first and set only
// when this call did the moving.
KindredDb KindredDb::Rebuild(const fs::path& programFolder, fs::path* keptAs) {
  const fs::path file = FileIn(programFolder);
  if (keptAs) keptAs->clear();
  std::error_code ec;
  if (fs::exists(file, ec)) {
    fs::path target = WithSuffix(file, kDamagedSuffix);
    // Steps through the numbered suffixes until a free name is found.
    for (int n = 1; fs::exists(target, ec); ++n) {
      target = WithSuffix(file, std::string(kDamagedSuffix) + std::to_string(n));
    }
    fs::rename(file, target, ec);
    const bool moved = !ec;
    // Another process repairing at the same time may have moved it already.
    if (!moved && fs::exists(file)) {
      throw KindredDbError(
          KindredDbProblem::CannotCreate,
          "The kindred database " + Quoted(file) + " cannot be moved aside: " + ec.message());
    }
    // Each companion follows the file under the same new name, for example sqlite-wal becomes
    // sqlite.damaged-wal. Errors moving a companion are ignored.
    for (auto suffix : kCompanionSuffixes) {
      fs::path companion = WithSuffix(file, suffix);
      if (fs::exists(companion, ec)) fs::rename(companion, WithSuffix(target, suffix), ec);
    }
    if (keptAs && moved) *keptAs = target;
  }
  return Create(programFolder);
}

// Only the Damaged problem leads to a rebuild; every other open error propagates. A freshly
// created database needs no maintenance, while an existing one gets its reference tables rebuilt.
KindredDb KindredDb::MaintainData(const fs::path& programFolder, DataMaintenanceResult& result) {
  result = {};
  std::optional<KindredDb> db;
  try {
    db.emplace(Open(programFolder));
  } catch (const KindredDbError& e) {
    if (e.problem() != KindredDbProblem::Damaged) throw;
    db.emplace(Rebuild(programFolder, &result.damagedKeptAs));
  }
  result.created = db->WasCreated();
  if (!result.created) {
    db->DataMaintain();
    // A file from elsewhere may lack the input tables that maintenance leaves alone.
    if (!db->MissingTables().empty()) db->RecreateInputTables();
  }
  return std::move(*db);
}

// A single prepared statement is reset and rebound for each table name, and names are compared
// case-insensitively.
std::vector<std::string> KindredDb::MissingTables() {
  std::vector<std::string> missing;
  Statement st = db_.Prepare(
      "select count(*) from sqlite_master where type='table' and name=? collate nocase");
  for (auto table : kKindredTables) {
    st.Reset();
    st.BindText(1, table);
    st.Step();
    if (st.Int(0) == 0) missing.emplace_back(table);
  }
  return missing;
}

// Runs one step function inside a writing transaction. An SqliteError leaves it uncommitted and is
// reported as WriteFailed "and was undone"; exceptions of other types pass through unchanged.
void KindredDb::Maintain(void (KindredDb::*step)()) {
  try {
    Transaction transaction(db_, Transaction::Kind::Writing);
    (this->*step)();
    transaction.Commit();
  } catch (const SqliteError& e) {
    throw KindredDbError(KindredDbProblem::WriteFailed,
                         "Rebuilding tables of the kindred database " + Quoted(file_) +
                             " failed and was undone: " + e.what());
  }
}

// Both groups of tables are built in one transaction, so a failed build leaves no partial schema.
void KindredDb::BuildAll() {
  Maintain(&KindredDb::BuildSteps);
}

// The reference tables are built first, then the input tables.
void KindredDb::BuildSteps() {
  DataMaintainSteps();
  InputTableSteps();
}

void KindredDb::DataMaintain() {
  Maintain(&KindredDb::DataMaintainSteps);
}
void KindredDb::RhmMaint() {
  Maintain(&KindredDb::RhmSteps);
}
void KindredDb::NzlMaint() {
  Maintain(&KindredDb::NzlSteps);
}
void KindredDb::RecreateInputTables() {
  Maintain(&KindredDb::InputTableSteps);
}

// Rebuilds RepResult, mdlon, Rhm and RhmNzl from their seeds, discarding any counts stored in
// them. The EBL and ak input tables are not touched.
void KindredDb::DataMaintainSteps() {
  db_.Exec("DROP TABLE IF EXISTS Result");  // a table of an older layout
  db_.Exec("DROP TABLE IF EXISTS RepResult");
  db_.Exec(kCreateRepResult);
  RhmSteps();
  NzlSteps();
}

void KindredDb::RhmSteps() {
  db_.Exec("DROP TABLE IF EXISTS mdlon");
  db_.Exec(kCreateMdlon);
  db_.Exec("DROP TABLE IF EXISTS Rhm");
  db_.Exec(kCreateRhm);
  // The eleven placeholders follow Rhm's column order. No1 is supplied explicitly, so the seed
  // numbers are kept even though the column autoincrements.
  Statement insert = db_.Prepare("insert into Rhm values(?,?,?,?,?,?,?,?,?,?,?)");
  for (const RhmRow& r : RhmSeed()) {
    const SqlValue values[] = {Int(r.No1),   Text(r.Qa),    Text(r.First1),        Text(r.Qe),
                               Text(r.NzlA), Text(r.NzlE),  OptionalInt(r.Count1), Text(r.Note1),
                               Int(r.Sex1),  Text(r.Side1), Int(r.group1)};
    insert.BindAll(values);
    insert.Run();
    // Resetting after each Run lets one prepared statement insert every seed row.
    insert.Reset();
  }
}

void KindredDb::NzlSteps() {
  db_.Exec("DROP TABLE IF EXISTS RhmNzl");
  db_.Exec(kCreateRhmNzl);
  // Seventeen placeholders, one per RhmNzl column in declared order, with id taken from the seed.
  Statement insert = db_.Prepare("insert into RhmNzl values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  for (const RhmNzlRow& r : RhmNzlSeed()) {
    const SqlValue values[] = {
        Int(r.id),     Int(r.SortNo), Int(r.No2),     Text(r.Qa2), Text(r.Qe2),  Text(r.NzlA),
        Text(r.NzlE),  Int(r.Count2), Text(r.Note2),  Int(r.Sex2), Int(r.Side2), Int(r.DqrbaFather),
        Text(r.QQrba), Text(r.NzlA2), Text(r.QQrba2), Text(r.Hjb), Int(r.Mahjob)};
    insert.BindAll(values);
    insert.Run();
    insert.Reset();
  }
}

void KindredDb::InputTableSteps() {
  db_.Exec("DROP TABLE IF EXISTS EBL3");
  db_.Exec("DROP TABLE IF EXISTS EBL2");
  db_.Exec("DROP TABLE IF EXISTS EBL1");
  db_.Exec(kCreateEbl1);
  // The five EBL1 rows with C = 0 that KindredInputTables::Empty describes.
  for (int i = 0; i < kSiblingKinds; ++i) db_.Exec("insert into EBL1(C) values(0)");
  db_.Exec(kCreateEbl2);
  db_.Exec(kCreateEbl3);
  db_.Exec("DROP TABLE IF EXISTS akChild");
  db_.Exec("DROP TABLE IF EXISTS akMain");
  db_.Exec(kCreateAkMain);
  db_.Exec(kCreateAkChild);
  // Only n1..n6 are bound; c1..c6 take their default of 0.
  Statement insert = db_.Prepare("insert into akMain(n1,n2,n3,n4,n5,n6) values(?,?,?,?,?,?)");
  for (const auto& group : kAkMainGroups) {
    for (int k = 0; k < 6; ++k) insert.BindInt(k + 1, group[k]);
    insert.Run();
    insert.Reset();
  }
}

// Reads the row's Qa, which ClampedCount uses together with the requested count to choose the
// value stored. Returns nullopt when the No1 is unknown or a statement fails, and otherwise the
// stored value, which can differ from count.
std::optional<int> KindredDb::SetRhmCount(int no1, int count) {
  const SqlValue key[] = {Int(no1)};
  if (!db_.DoSql("select Qa from Rhm where No1=?", key) || db_.Scratch().rows.empty()) {
    return std::nullopt;
  }
  int stored = ClampedCount(SqlValueText(db_.Scratch().rows.front().front()), count);
  const SqlValue update[] = {Int(stored), Int(no1)};
  if (!db_.DoSql("update Rhm set Count1=? where No1=?", update)) return std::nullopt;
  return stored;
}

bool KindredDb::ClearRhmCount(int no1) {
  const SqlValue key[] = {Int(no1)};
  // True only when exactly one row changed, so an unknown No1 gives false.
  return db_.DoSql("update Rhm set Count1=NULL where No1=?", key) && db_.Changes() == 1;
}

std::optional<int> KindredDb::SetRhmNzlCount(int id, int count) {
  const SqlValue key[] = {Int(id)};
  if (!db_.DoSql("select Qa2 from RhmNzl where id=?", key) || db_.Scratch().rows.empty()) {
    return std::nullopt;
  }
  int stored = ClampedCount(SqlValueText(db_.Scratch().rows.front().front()), count);
  const SqlValue update[] = {Int(stored), Int(id)};
  if (!db_.DoSql("update RhmNzl set Count2=? where id=?", update)) return std::nullopt;
  return stored;
}

std::vector<RhmRow> KindredDb::ReadRhm() {
  std::vector<RhmRow> rows;
  Statement st = db_.Prepare(
      "select No1,Qa,First1,Qe,NzlA,NzlE,Count1,Note1,Sex1,Side1,group1 from Rhm order by No1");
  while (st.Step()) {
    RhmRow r;
    r.No1 = static_cast<int>(st.Int(0));
    r.Qa = st.Text(1);
    r.First1 = st.Text(2);
    r.Qe = st.Text(3);
    r.NzlA = st.Text(4);
    r.NzlE = st.Text(5);
    // A NULL Count1 leaves the RhmRow's default value in place.
    if (!st.IsNull(6)) r.Count1 = static_cast<int>(st.Int(6));
    r.Note1 = st.Text(7);
    r.Sex1 = static_cast<int>(st.Int(8));
    r.Side1 = st.Text(9);
    r.group1 = static_cast<int>(st.Int(10));
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<RhmNzlRow> KindredDb::ReadRhmNzl() {
  std::vector<RhmNzlRow> rows;
  Statement st = db_.Prepare(
      "select id,SortNo,No2,Qa2,Qe2,NzlA,NzlE,Count2,Note2,Sex2,Side2,DqrbaFather,QQrba,NzlA2,"
      "QQrba2,Hjb,Mahjob from RhmNzl order by SortNo,DqrbaFather,No2,id");
  while (st.Step()) {
    RhmNzlRow r;
    r.id = static_cast<int>(st.Int(0));
    r.SortNo = static_cast<int>(st.Int(1));
    r.No2 = static_cast<int>(st.Int(2));
    r.Qa2 = st.Text(3);
    r.Qe2 = st.Text(4);
    r.NzlA = st.Text(5);
    r.NzlE = st.Text(6);
    r.Count2 = static_cast<int>(st.Int(7));
    r.Note2 = st.Text(8);
    r.Sex2 = static_cast<int>(st.Int(9));
    r.Side2 = static_cast<int>(st.Int(10));
    r.DqrbaFather = static_cast<int>(st.Int(11));
    r.QQrba = st.Text(12);
    r.NzlA2 = st.Text(13);
    r.QQrba2 = st.Text(14);
    r.Hjb = st.Text(15);
    r.Mahjob = static_cast<int>(st.Int(16));
    rows.push_back(std::move(r));
  }
  return rows;
}

bool KindredDb::PostMdlon(const MdlonRow& row) {
  // A line with MNo 0 is refused without running a query. A second line with an existing MNo runs
  // into mdlon's primary key.
  if (row.MNo == 0) return false;
  const SqlValue values[] = {Int(row.MNo),    Text(row.NzlA),    Int(row.CountD),
                             Text(row.Hosa),  Int(row.HosaU),    Int(row.HosaD),
                             Int(row.Count2), Text(row.Waratha), Int(row.MinDaraja)};
  return db_.DoSql(
      "insert into mdlon(MNo,NzlA,CountD,Hosa,HosaU,HosaD,Count2,Waratha,MinDaraja) "
      "values(?,?,?,?,?,?,?,?,?)",
      values);
}

// Replaces every report row inside one transaction, so a failure keeps the previous rows and is
// reported as WriteFailed.
void KindredDb::FillRepResult(const std::vector<RepResultRow>& rows) {
  try {
    Transaction transaction(db_, Transaction::Kind::Writing);
    db_.Exec("delete from RepResult");
    Statement insert = db_.Prepare("insert into RepResult values(?,?,?,?,?,?,?,?)");
    for (const RepResultRow& row : rows) {
      // The eight fields of a row are bound as text to F0..F7 in order.
      for (int f = 0; f < 8; ++f) insert.BindText(f + 1, row[f]);
      insert.Run();
      insert.Reset();
    }
    transaction.Commit();
  } catch (const SqliteError& e) {
    throw KindredDbError(KindredDbProblem::WriteFailed, "The report rows could not be stored in " +
                                                            Quoted(file_) + ": " + e.what());
  }
}

}  // namespace zalvar
