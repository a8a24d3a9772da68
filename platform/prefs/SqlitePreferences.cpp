#include "platform/prefs/SqlitePreferences.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/RegularFile.h"
#include "platform/prefs/StoreBackup.h"
#include "platform/prefs/StoreCheck.h"
#include "platform/prefs/StoreFile.h"
#include "platform/prefs/StoreMark.h"
#include "platform/prefs/StoreRecovery.h"
#include "platform/prefs/StoreWritten.h"

namespace duv {

namespace {

using Status = StoreOpenResult::Status;
using Verdict = StoreInspection::Verdict;

// At start-up another copy of the game may be closing: wait for it rather than fail.
constexpr int kStartupBusyMs = 2000;
// In the frame loop a lock held elsewhere is given no more than this; the values wait in memory instead.
constexpr int kFrameBusyMs = 3;
constexpr auto kRetryEvery = std::chrono::seconds(1);

std::unique_ptr<SqlitePreferences> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return nullptr;
}

// SQLite binds a null pointer as NULL, so an empty view must still point somewhere.
const char* NonNull(std::string_view text) {
  return text.data() ? text.data() : "";
}

bool IsLock(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Reads every stored row into `values`; rows of an unknown type are skipped and counted.
int LoadRows(sqlite3* db, PrefValueMap& values, std::string* failure) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
  int skipped = 0;
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    switch (static_cast<StoredType>(sqlite3_column_int(stmt, 1))) {
      case StoredType::Int:
        values.Set(key, static_cast<int32_t>(sqlite3_column_int64(stmt, 2)));
        break;
      case StoredType::Float:
        // SQLite keeps a NaN as NULL; a float row can hold NULL no other way.
        values.Set(key, sqlite3_column_type(stmt, 2) == SQLITE_NULL
                            ? std::numeric_limits<float>::quiet_NaN()
                            : static_cast<float>(sqlite3_column_double(stmt, 2)));
        break;
      case StoredType::String: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        values.Set(key, std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
        break;
      }
      default:
        ++skipped;
    }
    rc = SQLITE_OK;
  }
  // A table that does not exist yet (a file made read-only before its first write) holds nothing.
  if (rc != SQLITE_DONE && failure) *failure = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? skipped : -1;
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path, Log& log,
                                                           std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
  if (!fs::is_directory(folder, ec)) {
    return Fail(error, "cannot use the preference store " + path + ": its folder " + folder.string() +
                           " does not exist");
  }
  // A folder, FIFO or device in the place of a file would hang SQLite or fail every write: refused at once.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    if (const std::string why = NotRegularReason(path + suffix); !why.empty())
      return Fail(error,
                  "cannot use the preference store " + path + ": " + path + suffix + " " + why.substr(3));
  }

  StoreStart start = PrepareStoreFile(path, static_cast<long long>(std::time(nullptr)), log);
  if (!start.ok) return Fail(error, start.error);

  std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(path, log));
  std::string why;
  std::string failure;
  int skipped = 0;
  if (store->Connect(&why, kStartupBusyMs)) {
    skipped = LoadRows(store->db_, store->values_, &failure);
    if (skipped < 0) return Fail(error, "cannot read the preference store " + path + ": " + failure);
  } else {
    // It reads but will not take writes (read-only file or folder, full disk, a lock): play from memory.
    if (fs::exists(path, ec)) {
      std::string openError;
      sqlite3* readOnly = OpenStoreReadOnly(path, &openError);
      if (!readOnly) return Fail(error, "cannot use the preference store " + path + ": " + why);
      sqlite3_stmt* probe = nullptr;
      const bool hasTable =
          sqlite3_prepare_v2(readOnly, "SELECT 1 FROM prefs", -1, &probe, nullptr) == SQLITE_OK;
      sqlite3_finalize(probe);
      skipped = hasTable ? LoadRows(readOnly, store->values_, &failure) : 0;
      sqlite3_close(readOnly);
      if (skipped < 0) return Fail(error, "cannot use the preference store " + path + ": " + why);
    }
    log.Error("Cannot write to the preference store " + path + " (" + why +
              "); this run's values are kept in memory and written when it works again");
    store->failing_ = true;
    store->nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
  }
  if (skipped > 0) {
    log.Warning("The preference store " + path + " has " + std::to_string(skipped) +
                " rows of an unknown type; they read as absent");
  }

  store->recovery_ = start.recovery;
  if (!start.salvaged.empty()) {
    for (auto& [key, value] : start.salvaged) {
      store->values_.Set(key, value);
      store->unsaved_.insert(key);
    }
    if (!store->failing_ && !store->WriteUnsaved(&why)) {
      store->failing_ = true;
      log.Error("Could not save the values kept from the old store to " + path + " (" + why +
                "); they are kept in memory and written when it works again");
    }
  }
  // What this start found is made safe at once: into the file, and into a fresh backup.
  store->Checkpoint();
  return store;
}

SqlitePreferences::SqlitePreferences(std::string path, Log& log) : path_(std::move(path)), log_(log) {}

SqlitePreferences::~SqlitePreferences() {
  if (unsaved_.empty()) Checkpoint();
  if (!unsaved_.empty()) {
    std::string why;
    // Closing is not a frame: a lock held elsewhere may be waited for a little longer.
    if (db_) sqlite3_busy_timeout(db_, 500);
    if (!WriteUnsaved(&why)) {
      std::vector<std::string> keys;
      for (const auto& k : unsaved_) keys.push_back("\"" + k + "\"");
      log_.Error("Could not save " + std::to_string(keys.size()) + " values to " + path_ +
                 " before closing (" + why + "): " + JoinKeys(keys));
    }
  }
  Disconnect();
}

bool SqlitePreferences::Connect(std::string* why, int busyMs) {
  if (db_) return true;
  StoreOpenResult opened = OpenStoreFile(path_, busyMs);
  if (opened.status != Status::Ok) {
    *why = opened.reason;
    return false;
  }
  if (!opened.warning.empty()) log_.Warning(opened.warning);
  const int rc =
      sqlite3_prepare_v3(opened.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                         SQLITE_PREPARE_PERSISTENT, &put_, nullptr);
  if (rc != SQLITE_OK) {
    *why = sqlite3_errmsg(opened.db);
    sqlite3_close(opened.db);
    put_ = nullptr;
    return false;
  }
  db_ = opened.db;
  sqlite3_busy_timeout(db_, kFrameBusyMs);
  // Without its mark (a store of an older build, a disk that refuses the write) the store still works; its
  // -wal is then checked by its contents alone.
  marked_ = EnsureStoreMark(db_) == SQLITE_OK;
  // Only Checkpoint moves the -wal into the file (SQLite's own at 1000 pages would not raise the epoch, and
  // the -wal after it would read as older than the file).
  sqlite3_exec(db_, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
  return true;
}

void SqlitePreferences::Disconnect() {
  sqlite3_finalize(put_);
  sqlite3_close(db_);
  put_ = nullptr;
  db_ = nullptr;
}

bool SqlitePreferences::WriteUnsaved(std::string* why) {
  if (unsaved_.empty()) return true;
  if (!Connect(why, kFrameBusyMs)) return false;
  // One key is its own autocommit transaction; several go in one, so they land together or not at all. The
  // first write after a checkpoint raises the store's epoch with it, so its -wal is known as the newest.
  const bool bump = marked_ && epochDue_;
  const bool several = unsaved_.size() > 1 || bump;
  int rc = several ? sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_OK;
  if (bump && rc == SQLITE_OK) rc = BumpStoreEpoch(db_);
  for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) {
    const std::string& key = *it;
    const PrefValueMap::Value* value = values_.Find(key);
    // Bound, never spliced: keys and values are the player's text too.
    sqlite3_bind_text64(put_, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const auto* i = std::get_if<int32_t>(value)) {
      sqlite3_bind_int(put_, 2, static_cast<int>(StoredType::Int));
      sqlite3_bind_int(put_, 3, *i);
    } else if (const auto* f = std::get_if<float>(value)) {
      sqlite3_bind_int(put_, 2, static_cast<int>(StoredType::Float));
      sqlite3_bind_double(put_, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(*value);
      sqlite3_bind_int(put_, 2, static_cast<int>(StoredType::String));
      sqlite3_bind_text64(put_, 3, NonNull(s), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    const int step = sqlite3_step(put_);
    rc = step == SQLITE_DONE ? SQLITE_OK : step;
    sqlite3_reset(put_);
    sqlite3_clear_bindings(put_);
  }
  if (several && rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    if (several) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A lock passes; anything else (a file made read-only, a full disk) is met afresh on the next try.
    if (!IsLock(rc)) Disconnect();
    return false;
  }
  unsaved_.clear();
  failing_ = false;
  if (bump) epochDue_ = false;
  NotifyStoreWritten();
  return true;
}

void SqlitePreferences::Checkpoint() {
  if (!SaveNow() || !db_) return;
  // The file moves past every -wal written so far, so a copy of one put back later reads as older.
  if (marked_) BumpStoreEpoch(db_);
  // Every write into the file itself: a -wal lost or damaged from now on loses nothing that came before.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) epochDue_ = true;
  std::string why;
  if (WriteBackup(db_, path_ + ".bak", &why)) {
    backupFailing_ = false;
    NotifyStoreWritten();
  } else if (!backupFailing_) {
    backupFailing_ = true;
    log_.Error("Could not make the backup " + path_ + ".bak of the preference store (" + why +
               "); the older backup is kept");
  }
}

void SqlitePreferences::SetInt(std::string_view key, int32_t value) {
  Put(key, value);
}
void SqlitePreferences::SetFloat(std::string_view key, float value) {
  Put(key, value);
}
void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void SqlitePreferences::Put(std::string_view key, const PrefValueMap::Value& value) {
  values_.Set(key, value);
  unsaved_.emplace(key);
  // While writes fail the value waits with the others for the next retry, so no frame pays for a lock twice.
  if (failing_) return;
  std::string why;
  if (!WriteUnsaved(&why)) {
    failing_ = true;
    log_.Error("Could not save the preference \"" + std::string(key) + "\" to " + path_ + ": " + why +
               "; keeping this run's values in memory and trying again");
    nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
  }
}

void SqlitePreferences::RetryUnsaved() {
  if (!unsaved_.empty() && std::chrono::steady_clock::now() >= nextTry_) SaveNow();
}

bool SqlitePreferences::SaveNow() {
  if (unsaved_.empty()) return true;
  std::string why;
  const size_t count = unsaved_.size();
  if (!WriteUnsaved(&why)) {
    nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
    return false;
  }
  log_.Info("Saved the " + std::to_string(count) + " values kept in memory to " + path_);
  return true;
}

}  // namespace duv
