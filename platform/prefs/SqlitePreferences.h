// The preference store kept in one SQLite file in the player's data folder; a write is on disk when it
// returns, or kept in memory and written as soon as the disk takes it again.
#pragma once

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefValueMap.h"
#include "platform/prefs/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace duv {

// Each Set is its own committed transaction (WAL, synchronous=NORMAL): a killed process loses nothing that
// was set before it died; only a power cut may lose the last writes. Reads come from a copy in memory made at
// Open, so one store object owns its file: two objects on one file do not see each other's writes. Main
// thread only.
class SqlitePreferences final : public Preferences {
 public:
  // Opens or creates the store at `path`, whose folder must exist (ResolveDataDir makes it). A folder, FIFO
  // or device in the place of the file, its -wal or -shm is refused. Nothing is written to a file before
  // it passes its check:
  // - a -wal that makes a good file unreadable, or that was written for another store or an older state
  //   of this one, goes to "<path>.foreign-<time>-wal" and the file is kept;
  // - a file that is no readable store (header bytes included) goes with its -wal and -shm to
  //   "<path>.unreadable-<time>", and its backup "<path>.bak" takes its place, with the rows the backup
  //   lacks; without a usable backup a new store starts with every row that still reads and passes the key
  //   and type rules; what was saved and what was lost is logged by key;
  // - a missing or empty file is replaced by a usable backup: never a first start while one is there;
  // - a file that reads but cannot be written (read-only, full disk, locked) is used from memory: the run's
  //   values are kept and written when the disk takes them (HasUnsavedValues, RetryUnsaved).
  // Returns nullptr with *error (when not null) set only when the values cannot be read at all, or a
  // damaged file cannot be moved aside. `log` is kept and must outlive the store.
  [[nodiscard]] static std::unique_ptr<SqlitePreferences> Open(const std::string& path, Log& log,
                                                               std::string* error);

  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  bool HasKey(std::string_view key) const override { return values_.Has(key); }
  int32_t GetInt(std::string_view key) const override { return values_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return values_.GetFloat(key); }
  std::string GetString(std::string_view key) const override { return values_.GetString(key); }
  PrefType TypeOf(std::string_view key) const override { return values_.TypeOf(key); }

  // A write the disk refuses is kept in memory and logged once, until writing works again.
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasUnsavedValues() const override { return !unsaved_.empty(); }
  // At most once a second while values are unsaved; each try gives a lock a few milliseconds.
  void RetryUnsaved() override;
  // Tries at once, whenever it was last tried; true when nothing is left unsaved.
  bool SaveNow();
  // Writes what is unsaved, checkpoints the -wal into the file and replaces "<path>.bak" by a checked copy
  // (the older one stays when the new one fails; told once). Also done at Open and when the store closes.
  void Checkpoint() override;
  SaveRecovery recovery() const override { return recovery_; }

  const std::string& Path() const { return path_; }

 private:
  SqlitePreferences(std::string path, Log& log);
  void Put(std::string_view key, const PrefValueMap::Value& value);
  // Opens the file for writing when it is not open yet; false with *why set when it cannot be.
  bool Connect(std::string* why, int busyMs);
  // Writes every unsaved key in one transaction; false with *why set, keeping them all, when it fails.
  bool WriteUnsaved(std::string* why);
  void Disconnect();

  std::string path_;
  Log& log_;
  sqlite3* db_ = nullptr;        // null while the file cannot be opened for writing
  sqlite3_stmt* put_ = nullptr;  // kept prepared: a write is one bind-and-step
  PrefValueMap values_;
  std::set<std::string, std::less<>> unsaved_;  // keys whose value in values_ is not on disk
  bool failing_ = false;   // the last write failed: new values wait for the retry with the others
  bool marked_ = false;    // the file has its store_mark row (StoreMark.h)
  bool epochDue_ = false;  // a checkpoint came since the last write: the next one raises the epoch
  bool backupFailing_ = false;
  SaveRecovery recovery_ = SaveRecovery::None;
  std::chrono::steady_clock::time_point nextTry_{};
};

}  // namespace duv
