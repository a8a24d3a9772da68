#include "platform/prefs/StoreFile.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <system_error>

namespace duv {

namespace {

using Status = StoreOpenResult::Status;

// SQLite's word for "these bytes are not a database we can read", as opposed to a disk or permission failure.
bool MeansNotAStore(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_ROW, SQLITE_DONE or an error code (also a failed prepare).
  int Step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

// The failure `rc` while doing `what`, after closing the database.
StoreOpenResult Fail(sqlite3* db, int rc, const std::string& what) {
  StoreOpenResult result;
  result.status = MeansNotAStore(rc) ? Status::NotAStore : Status::Failed;
  result.reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  sqlite3_close(db);
  return result;
}

StoreOpenResult NotAStore(sqlite3* db, std::string reason) {
  sqlite3_close(db);
  StoreOpenResult result;
  result.status = Status::NotAStore;
  result.reason = std::move(reason);
  return result;
}

}  // namespace

StoreOpenResult OpenStoreFile(const std::string& path) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(db, rc, "cannot open it");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);  // another copy of the game closing: wait rather than fail

  // The first read tells garbage from a database; quick_check finds a damaged one.
  {
    Statement check(db, "PRAGMA quick_check");
    rc = check.Step();
    if (rc != SQLITE_ROW) return Fail(db, rc, "cannot read it");
    if (const std::string verdict = check.Text(0); verdict != "ok") {
      return NotAStore(db, "it is damaged: " + verdict);
    }
  }

  // A fresh (empty) file, or one with our table; another program's database is left alone.
  std::set<std::string> tables;
  {
    Statement list(
        db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    while ((rc = list.Step()) == SQLITE_ROW) tables.insert(list.Text(0));
    if (rc != SQLITE_DONE) return Fail(db, rc, "cannot read its tables");
  }
  if (!tables.empty() && !tables.count("prefs")) {
    return NotAStore(db, "it is a database without preferences (table " + *tables.begin() + ")");
  }
  if (tables.count("prefs")) {
    std::set<std::string> columns;
    Statement info(db, "PRAGMA table_info(prefs)");
    while ((rc = info.Step()) == SQLITE_ROW) columns.insert(info.Text(1));
    if (rc != SQLITE_DONE) return Fail(db, rc, "cannot read its table prefs");
    if (columns != std::set<std::string>{"key", "type", "value"}) {
      return NotAStore(db, "its table prefs does not have the columns key, type, value");
    }
  }

  if (tables.empty()) {
    // A few hundred bytes of values: small pages make each commit write a quarter of the default's bytes.
    rc = sqlite3_exec(db, "PRAGMA page_size = 1024", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot set its page size");
  }

  StoreOpenResult result;
  {
    // WAL with NORMAL sync: a commit is in the OS's hands when it returns, so a killed process loses nothing,
    // at tens of microseconds a write instead of an fsync each.
    Statement wal(db, "PRAGMA journal_mode = WAL");
    rc = wal.Step();
    if (rc != SQLITE_ROW) return Fail(db, rc, "cannot set its journal mode");
    if (const std::string mode = wal.Text(0); mode != "wal") {
      result.warning = "the preference store " + path + " runs in journal mode " + mode + " instead of wal";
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

std::string MoveStoreAside(const std::string& path, long long unixTime, std::string* error) {
  namespace fs = std::filesystem;
  const std::string stem = path + ".unreadable-" + std::to_string(unixTime);
  std::string aside = stem;
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
    aside = stem + "-" + std::to_string(n);

  fs::rename(path, aside, ec);
  if (ec) {
    if (error) *error = "cannot move " + path + " aside to " + aside + ": " + ec.message();
    return "";
  }
  // A -wal left beside the new file would be replayed into it; it belongs with the file it was written for.
  for (const char* suffix : {"-wal", "-journal"}) {
    const std::string companion = path + suffix;
    if (fs::exists(companion, ec)) {
      fs::rename(companion, aside + suffix, ec);
      if (ec) fs::remove(companion, ec);
    }
  }
  fs::remove(path + "-shm", ec);
  return aside;
}

}  // namespace duv
