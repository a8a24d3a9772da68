// Internal to platform/prefs: looking at a store file before anything may write to it, and reading what
// still reads from one that fails its check.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefValueMap.h"

struct sqlite3;

namespace duv {

// The rows of table prefs that pass the key and type rules, and a note for each one that does not.
struct StoreRows {
  std::vector<std::pair<std::string, PrefValueMap::Value>> kept;
  std::vector<std::string> dropped;  // "<key as read>" (why), one a row
  bool complete = false;             // the read reached the end of the table
  std::string failure;               // why it stopped early, when it did
};

// Reads every row of table prefs that it can. A key must be non-empty UTF-8 without control characters;
// `type` must name one of the three kinds and `value` must hold that kind (an int within 32 bits).
StoreRows ReadStoreRows(sqlite3* db);

struct StoreInspection {
  enum class Verdict {
    Good,        // a store of ours with its -wal, or no file at all
    ForeignWal,  // the file alone is a good store; its -wal spoils it, or is another store's or an older one
    Damaged,     // no store of ours, with or without the -wal; `rows` holds what still reads
    Unusable,    // cannot be read for a reason outside the file (permissions, disk, a lock)
  };
  Verdict verdict = Verdict::Good;
  std::string reason;     // why, when not Good
  StoreRows rows;         // Damaged: the better of the reads with and without the -wal
  std::string walDamage;  // Good: the -wal was damaged after it was written (WalCheck.h); what is lost
};

// Looks at `path` through a read-only connection that never checkpoints, and at the main file alone from a
// copy in memory: nothing on disk is written, whatever it finds.
StoreInspection InspectStore(const std::string& path);

// A database file's bytes as a read-only database in memory, its header mended so that a WAL file or one
// with unknown version bytes still reads; null when they are shorter than a header or SQLite refuses them.
sqlite3* OpenBytesInMemory(std::string bytes);

// The largest store file read into memory whole; a store is a few kilobytes.
constexpr std::size_t kLargestStoreCopy = 16u << 20;

// Opens `path` read-only for reading its values, without a checkpoint on close; null with *error set.
sqlite3* OpenStoreReadOnly(const std::string& path, std::string* error);

}  // namespace duv
