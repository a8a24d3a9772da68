// Internal to platform/prefs: the store's own mark, which tells its -wal from another store's and from an
// older copy of its own. A -wal carries no sign of the file it was written for, so SQLite replays any -wal
// with sound checksums into any file of the same page size.
#pragma once

#include <cstdint>

struct sqlite3;

namespace duv {

// Table store_mark holds one row: `id`, drawn when the store is made, and `epoch`, raised just before each
// checkpoint and again in the first write after it. So a -wal written since the last checkpoint carries the
// file's id and a higher epoch, and one that carries another id or a lower epoch (a copy put back from
// before the checkpoint) was not written for the file as it is now.
struct StoreMark {
  bool present = false;
  std::int64_t id = 0;
  std::int64_t epoch = 0;
};

StoreMark ReadStoreMark(sqlite3* db);

// Makes the table and its row when they are missing (a new store, or one made by an older build).
// SQLite's result code.
int EnsureStoreMark(sqlite3* db);

// Raises the epoch; run inside the first write transaction after a checkpoint.
int BumpStoreEpoch(sqlite3* db);

}  // namespace duv
