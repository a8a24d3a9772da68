// The preference store kept in one SQLite file in the player's data folder; every write is on disk when it
// returns.
#pragma once

#include <memory>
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
  // Opens or creates the store at `path`, whose folder must exist (ResolveDataDir makes it). A file there
  // that is not a readable store is renamed to "<path>.unreadable-<unix time>" (its -wal file alongside),
  // logged as an error naming both paths, and a new store is made: a player's file is never overwritten in
  // place. Returns nullptr with *error (when not null) set when the folder or file cannot be used at all.
  // `log` is kept and must outlive the store: failed writes are reported there.
  static std::unique_ptr<SqlitePreferences> Open(const std::string& path, Log& log, std::string* error);

  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  bool HasKey(std::string_view key) const override { return values_.Has(key); }
  int32_t GetInt(std::string_view key) const override { return values_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return values_.GetFloat(key); }
  std::string GetString(std::string_view key) const override { return values_.GetString(key); }

  // A write that the disk refuses (full, removed) is logged as an error; the value is kept for this run.
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  const std::string& Path() const { return path_; }

 private:
  SqlitePreferences(std::string path, Log& log, sqlite3* db, sqlite3_stmt* put);
  void Put(std::string_view key, const PrefValueMap::Value& value);

  std::string path_;
  Log& log_;
  sqlite3* db_;
  sqlite3_stmt* put_;  // kept prepared: a write is one bind-and-step
  PrefValueMap values_;
};

}  // namespace duv
