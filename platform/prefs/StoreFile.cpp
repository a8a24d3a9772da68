#include "platform/prefs/StoreFile.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <system_error>

#include "platform/prefs/SqliteStatement.h"

namespace duv {

namespace {

using Status = StoreOpenResult::Status;
using Statement = SqliteStatement;

// The failure `rc` while doing `what`, after closing the database.
StoreOpenResult Fail(sqlite3* db, int rc, const std::string& what) {
  StoreOpenResult result;
  result.status = MeansNotAStore(rc) ? Status::NotAStore : Status::Failed;
  result.reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  sqlite3_close(db);
  return result;
}

// The same as Fail, leaving `db` open for its owner.
StoreOpenResult Refuse(sqlite3* db, int rc, const std::string& what) {
  StoreOpenResult result;
  result.status = MeansNotAStore(rc) ? Status::NotAStore : Status::Failed;
  result.reason = what + ": " + sqlite3_errmsg(db);
  return result;
}

StoreOpenResult NotAStore(std::string reason) {
  StoreOpenResult result;
  result.status = Status::NotAStore;
  result.reason = std::move(reason);
  return result;
}

}  // namespace

bool MeansNotAStore(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

StoreOpenResult CheckStore(sqlite3* db) {
  int rc = SQLITE_OK;
  // The first read tells garbage from a database; integrity_check finds a damaged one. Not quick_check: it
  // misses keys out of order, where a write adds a second row for a key instead of replacing it, and the
  // next start may read the old one back. A store is a few pages, so the full check costs next to nothing.
  {
    Statement check(db, "PRAGMA integrity_check");
    rc = check.Step();
    if (rc != SQLITE_ROW) return Refuse(db, rc, "cannot read it");
    if (std::string verdict = check.Text(0); verdict != "ok") {
      // SQLite's report spans lines; a log line is one.
      for (char& c : verdict)
        if (c == '\n') c = ' ';
      return NotAStore("it is damaged: " + verdict);
    }
  }

  // A fresh (empty) file, or one with our table; another program's database is left alone.
  std::set<std::string> tables;
  {
    Statement list(
        db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    while ((rc = list.Step()) == SQLITE_ROW) tables.insert(list.Text(0));
    if (rc != SQLITE_DONE) return Refuse(db, rc, "cannot read its tables");
  }
  if (!tables.empty() && !tables.count("prefs")) {
    return NotAStore("it is a database without preferences (table " + *tables.begin() + ")");
  }
  if (tables.count("prefs")) {
    std::set<std::string> columns;
    Statement info(db, "PRAGMA table_info(prefs)");
    while ((rc = info.Step()) == SQLITE_ROW) columns.insert(info.Text(1));
    if (rc != SQLITE_DONE) return Refuse(db, rc, "cannot read its table prefs");
    if (columns != std::set<std::string>{"key", "type", "value"}) {
      return NotAStore("its table prefs does not have the columns key, type, value");
    }
  }

  StoreOpenResult result;
  result.status = Status::Ok;
  return result;
}

StoreOpenResult OpenStoreFile(const std::string& path, int busyMs) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(db, rc, "cannot open it");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyMs);

  {
    // Closing a connection checkpoints its -wal into the file: a file that fails the check must leave
    // exactly as it came.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    StoreOpenResult checked = CheckStore(db);
    if (checked.status != Status::Ok) {
      sqlite3_close(db);
      return checked;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  bool fresh = false;
  {
    Statement list(db, "SELECT count(*) FROM sqlite_schema");
    rc = list.Step();
    if (rc != SQLITE_ROW) return Fail(db, rc, "cannot read its tables");
    fresh = sqlite3_column_int(list.get(), 0) == 0;
  }
  if (fresh) {
    // A few hundred bytes of values: small pages make each commit write a quarter of the default's bytes.
    rc = sqlite3_exec(db, "PRAGMA page_size = 1024", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot set its page size");
  }

  StoreOpenResult result;
  {
    // WAL with NORMAL sync: a commit is in the OS's hands when it returns, so a killed process loses nothing,
    // at tens of microseconds a write instead of an fsync each.
#ifdef __EMSCRIPTEN__
    // In the browser the file is copied to IndexedDB between frames: with the rollback journal every commit
    // is whole in the file itself, so a copy can never hold the file without its -wal.
    constexpr const char* kJournalMode = "delete";
    Statement wal(db, "PRAGMA journal_mode = DELETE");
#else
    constexpr const char* kJournalMode = "wal";
    Statement wal(db, "PRAGMA journal_mode = WAL");
#endif
    rc = wal.Step();
    if (rc != SQLITE_ROW) return Fail(db, rc, "cannot set its journal mode");
    if (const std::string mode = wal.Text(0); mode != kJournalMode) {
      result.warning =
          "the preference store " + path + " runs in journal mode " + mode + " instead of " + kJournalMode;
    }
  }
  rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(db, rc, "cannot set its sync mode");
  rc = sqlite3_exec(
      db,
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
      " WITHOUT ROWID",
      nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(db, rc, "cannot create its table");

  result.status = Status::Ok;
  result.db = db;
  return result;
}

namespace {

// A free "<stem>[-n]" for a main file, its -wal and its -shm.
std::string FreeName(const std::string& stem) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string name = stem;
  for (int n = 1; fs::exists(name, ec) || fs::exists(name + "-wal", ec) || fs::exists(name + "-shm", ec); ++n)
    name = stem + "-" + std::to_string(n);
  return name;
}

// Moves `from` to `to` when it exists; a companion that will not move is removed, so it cannot be replayed
// into the file that takes the old one's place.
void MoveCompanion(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(from, ec)) return;
  fs::rename(from, to, ec);
  if (ec) fs::remove(from, ec);
}

}  // namespace

std::string MoveStoreAside(const std::string& path, long long unixTime, std::string* error) {
  namespace fs = std::filesystem;
  const std::string aside = FreeName(path + ".unreadable-" + std::to_string(unixTime));
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    if (error) *error = "cannot move " + path + " aside to " + aside + ": " + ec.message();
    return "";
  }
  // The companions belong with the file they were written for: a -wal left beside the new file would be
  // replayed into it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) MoveCompanion(path + suffix, aside + suffix);
  return aside;
}

std::string MoveWalAside(const std::string& path, long long unixTime, std::string* error) {
  namespace fs = std::filesystem;
  const std::string aside = FreeName(path + ".foreign-" + std::to_string(unixTime));
  std::error_code ec;
  fs::rename(path + "-wal", aside + "-wal", ec);
  if (ec) {
    if (error) *error = "cannot move " + path + "-wal aside to " + aside + "-wal: " + ec.message();
    return "";
  }
  MoveCompanion(path + "-shm", aside + "-shm");
  return aside + "-wal";
}

}  // namespace duv
