// Internal to platform/prefs: opening and checking the SQLite file behind SqlitePreferences, and moving an
// unreadable one aside.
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

// Whether the open database `db` reads as a store of ours: it passes integrity_check and is empty or holds a
// prefs table of our shape. Leaves `db` open; the result's db is always null.
StoreOpenResult CheckStore(sqlite3* db);

// Opens `path` for writing, making the store when it is new; a lock held elsewhere is waited for up to
// `busyMs` at each step. Only call it on a file InspectStore passed (or none): opening replays its -wal.
StoreOpenResult OpenStoreFile(const std::string& path, int busyMs);

// SQLite's word for "these bytes are not a database we can read", as opposed to a disk or permission failure.
bool MeansNotAStore(int rc);

// Renames `path` and its -wal, -shm and -journal files to a free "<path>.unreadable-<unixTime>[-n]" (the
// companions keep their suffix). Returns the new path, or "" with *error set when the main file could not be
// moved.
std::string MoveStoreAside(const std::string& path, long long unixTime, std::string* error);

// Renames only the -wal and -shm files of `path` to "<path>.foreign-<unixTime>[-n]-wal"/"-shm", leaving the
// store itself in place. Returns the new -wal path, or "" with *error set.
std::string MoveWalAside(const std::string& path, long long unixTime, std::string* error);

}  // namespace duv
