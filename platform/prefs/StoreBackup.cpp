#include "platform/prefs/StoreBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/RegularFile.h"
#include "platform/prefs/SqliteStatement.h"
#include "platform/prefs/StoreFile.h"

namespace duv {

namespace {

namespace fs = std::filesystem;

// Writes `bytes` to `path` (replacing it) and syncs it to the disk. False with *why set.
bool WriteSynced(const std::string& path, const std::string& bytes, std::string* why) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    *why = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *why = "cannot write " + path + ": " + std::strerror(n < 0 ? errno : ENOSPC);
      close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  const bool synced = fsync(fd) == 0;
  if (!synced) *why = "cannot write " + path + ": " + std::strerror(errno);
  close(fd);
  return synced;
}

// The folder's entry for a renamed file is on the disk too.
void SyncFolder(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The bytes of the backup file, read and checked; "" with *why set when they are no good store.
std::string CheckedBackupBytes(const std::string& backupPath, std::string* why) {
  Result<std::string> read = ReadRegularFile(backupPath, kLargestStoreCopy);
  if (!read) {
    *why = read.error();
    return "";
  }
  std::string bytes = std::move(*read);
  sqlite3* db = OpenBytesInMemory(bytes);
  if (!db) {
    *why = "it is no database";
    return "";
  }
  const StoreOpenResult checked = CheckStore(db);
  sqlite3_close(db);
  if (checked.status != StoreOpenResult::Status::Ok) {
    *why = checked.reason;
    return "";
  }
  return bytes;
}

// Puts `bytes` at `path` through "<path>.new" and a rename, once the new file reads back as a good store
// holding exactly those bytes: a write the disk mangled never takes the place of a good file.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* why) {
  const std::string fresh = path + ".new";
  if (!WriteSynced(fresh, bytes, why)) {
    std::remove(fresh.c_str());
    return false;
  }
  std::string readBack;
  if (CheckedBackupBytes(fresh, &readBack) != bytes) {
    *why = "the copy written to " + fresh + " does not read back as written" +
           (readBack.empty() ? "" : " (" + readBack + ")");
    std::remove(fresh.c_str());
    return false;
  }
  std::error_code ec;
  fs::rename(fresh, path, ec);
  if (ec) {
    *why = "cannot put " + fresh + " in the place of " + path + ": " + ec.message();
    std::remove(fresh.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

int PageSize(sqlite3* db) {
  SqliteStatement size(db, "PRAGMA page_size");
  return size.Step() == SQLITE_ROW ? sqlite3_column_int(size.get(), 0) : 0;
}

}  // namespace

bool WriteBackup(sqlite3* db, const std::string& backupPath, std::string* why) {
  sqlite3* copy = nullptr;
  if (sqlite3_open(":memory:", &copy) != SQLITE_OK) {
    *why = "cannot make a database in memory";
    sqlite3_close(copy);
    return false;
  }
  // A database in memory takes a backup only with the source's page size.
  const std::string pageSize = "PRAGMA page_size = " + std::to_string(PageSize(db));
  sqlite3_exec(copy, pageSize.c_str(), nullptr, nullptr, nullptr);
  sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
  int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
  if (backup) sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    *why = std::string("the backup failed: ") + sqlite3_errstr(rc);
    sqlite3_close(copy);
    return false;
  }
  const StoreOpenResult checked = CheckStore(copy);
  if (checked.status != StoreOpenResult::Status::Ok) {
    *why = "the copy fails its check: " + checked.reason;
    sqlite3_close(copy);
    return false;
  }
  sqlite3_int64 size = 0;
  unsigned char* data = sqlite3_serialize(copy, "main", &size, 0);
  sqlite3_close(copy);
  if (!data || size < 100) {
    sqlite3_free(data);
    *why = "cannot take the copy's bytes";
    return false;
  }
  std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  sqlite3_free(data);
  // A plain database file: it opens with no -wal or -shm beside it, and a restored copy becomes a WAL
  // store again when the store opens it.
  bytes[18] = bytes[19] = 1;

  return ReplaceFile(backupPath, bytes, why);
}

BackupContents ReadBackup(const std::string& backupPath) {
  BackupContents contents;
  std::error_code ec;
  if (!fs::exists(backupPath, ec)) return contents;
  const std::string bytes = CheckedBackupBytes(backupPath, &contents.reason);
  if (bytes.empty()) return contents;
  sqlite3* db = OpenBytesInMemory(bytes);
  contents.rows = ReadStoreRows(db);
  sqlite3_close(db);
  contents.usable = contents.rows.complete && !contents.rows.kept.empty();
  if (!contents.usable)
    contents.reason = contents.rows.complete ? "it holds no values" : contents.rows.failure;
  return contents;
}

bool RestoreBackup(const std::string& backupPath, const std::string& path, std::string* why) {
  const std::string bytes = CheckedBackupBytes(backupPath, why);
  if (bytes.empty()) return false;
  return ReplaceFile(path, bytes, why);
}

}  // namespace duv
