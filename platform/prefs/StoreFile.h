// Internal to platform/prefs: opening the SQLite file behind SqlitePreferences, and moving an unreadable one
// aside.
#pragma once

#include <string>

struct sqlite3;

namespace duv {

// Column `type` of table prefs: which of the three kinds `value` holds.
enum class StoredType : int { Int = 1, Float = 2, String = 3 };

struct StoreOpenResult {
  enum class Status {
    Ok,         // db is open, in WAL mode, with the prefs table
    NotAStore,  // the file is there but is no store of ours (garbage, damaged, another program's database)
    Failed,     // the file or folder cannot be used (permissions, disk, locked); nothing was changed
  };
  Status status = Status::Failed;
  sqlite3* db = nullptr;  // owned by the caller when status is Ok, else null
  std::string reason;     // why, when not Ok
  std::string warning;    // set when it opened but not as intended (e.g. no WAL on this file system)
};

StoreOpenResult OpenStoreFile(const std::string& path);

// Renames `path` (and its -wal and -journal files) to a free "<path>.unreadable-<unixTime>[-n]" and drops its
// -shm. Returns the new path, or "" with *error set when the main file could not be moved.
std::string MoveStoreAside(const std::string& path, long long unixTime, std::string* error);

}  // namespace duv
