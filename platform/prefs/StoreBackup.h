// Internal to platform/prefs: the checked copy of the store kept beside it ("<store>.bak"), from which a
// store that will not read is restored.
#pragma once

#include <string>

#include "platform/prefs/StoreCheck.h"

struct sqlite3;

namespace duv {

// Copies the open store `db` by SQLite's online backup, checks the copy, writes it beside `backupPath`,
// reads that file back and checks it again, and only then puts it in the place of the older backup (a
// rename, so a whole good copy is there at every moment). The copy is a plain database file (no -wal).
// False with *why set when any step fails; the older backup is then left as it was.
bool WriteBackup(sqlite3* db, const std::string& backupPath, std::string* why);

struct BackupContents {
  bool usable = false;  // a regular file that passes the checks and holds at least one value
  std::string reason;   // why not, when it is there but not usable
  StoreRows rows;
};

// What the backup at `backupPath` holds; not usable (reason "") when there is none.
BackupContents ReadBackup(const std::string& backupPath);

// Puts a copy of the backup in the place of the store at `path` (which must be gone or empty), through a
// file beside it and a rename. False with *why set.
bool RestoreBackup(const std::string& backupPath, const std::string& path, std::string* why);

}  // namespace duv
