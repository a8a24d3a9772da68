#include "platform/prefs/StoreCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/core/PrintableText.h"
#include "platform/prefs/SqliteStatement.h"
#include "platform/prefs/StoreFile.h"
#include "platform/prefs/StoreMark.h"
#include "platform/prefs/WalCheck.h"

namespace duv {

namespace {

using Status = StoreOpenResult::Status;
using Verdict = StoreInspection::Verdict;

// Whole UTF-8 sequences and no control characters: a key a log line can quote as it is.
bool IsCleanKey(const std::string& key) {
  return !key.empty() && Printable(key) == key;
}

// The row's value as the kind its type names, or a note on why it is not one.
bool RowValue(sqlite3_stmt* stmt, PrefValueMap::Value* value, std::string* why) {
  const int type = sqlite3_column_int(stmt, 1);
  const int storage = sqlite3_column_type(stmt, 2);
  switch (static_cast<StoredType>(type)) {
    case StoredType::Int: {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (storage != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
          v > std::numeric_limits<int32_t>::max()) {
        *why = "not a 32-bit integer";
        return false;
      }
      *value = static_cast<int32_t>(v);
      return true;
    }
    case StoredType::Float:
      if (storage == SQLITE_NULL) {  // how SQLite keeps a NaN
        *value = std::numeric_limits<float>::quiet_NaN();
      } else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
        *value = static_cast<float>(sqlite3_column_double(stmt, 2));
      } else {
        *why = "not a number";
        return false;
      }
      return true;
    case StoredType::String:
      if (storage != SQLITE_TEXT) {
        *why = "not a text";
        return false;
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        *value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
      }
      return true;
  }
  *why = "unknown type " + std::to_string(type);
  return false;
}

bool IsGood(const StoreOpenResult& checked) {
  return checked.status == Status::Ok;
}

// What is wrong with the 100 header bytes of a database file that SQLite itself would not call damage but
// refuse or use crippled: versions it does not know make it refuse to read or to write for ever. "" when
// they are sound.
std::string HeaderFault(const std::string& bytes) {
  if (bytes.size() < 100) return "";
  if (bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0) return "";  // garbage: the check says
  const auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
  for (size_t i : {size_t{18}, size_t{19}})
    if (byte(i) != 1 && byte(i) != 2)
      return "its header is damaged (byte " + std::to_string(i) + ", the file format version, is " +
             std::to_string(byte(i)) + ")";
  const unsigned schema = byte(44) << 24 | byte(45) << 16 | byte(46) << 8 | byte(47);
  if (schema > 4)
    return "its header is damaged (bytes 44 to 47, the schema format, say " + std::to_string(schema) + ")";
  return "";
}

// The header a damaged one would have had, so that what its pages hold can still be read.
void MendHeader(std::string& bytes) {
  bytes[18] = bytes[19] = 1;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if ((byte(44) << 24 | byte(45) << 16 | byte(46) << 8 | byte(47)) > 4) {
    bytes[44] = bytes[45] = bytes[46] = 0;
    bytes[47] = 4;
  }
}

// The main file's bytes as a database in memory, so its -wal plays no part; null when it cannot be made
// (also for a file shorter than a database header, which a connection reads as an empty database).
sqlite3* OpenFileAloneInMemory(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.eof() && in.fail()) return nullptr;
  return OpenBytesInMemory(std::move(bytes));
}

// Why the -wal that `withWal` reads through was not written for the file as it is now, by the store's mark
// (StoreMark.h); "" when it was, or when the file alone carries no mark (a store of an older build).
std::string WalMismatch(const std::string& path, sqlite3* withWal) {
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) > kLargestStoreCopy || ec) return "";
  sqlite3* alone = OpenFileAloneInMemory(path);
  if (!alone) return "";
  const StoreMark file = ReadStoreMark(alone);
  sqlite3_close(alone);
  if (!file.present) return "";
  const StoreMark wal = ReadStoreMark(withWal);
  if (!wal.present || wal.id != file.id) return "it was written for another store";
  if (wal.epoch < file.epoch) return "it is an older copy of the store's own -wal";
  return "";
}

}  // namespace

sqlite3* OpenBytesInMemory(std::string bytes) {
  if (bytes.size() < 100) return nullptr;
  // Bytes 18 and 19 mark a WAL database, which a database in memory cannot be: read it as a plain one.
  MendHeader(bytes);
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!copy) {
    sqlite3_close(db);
    return nullptr;
  }
  std::memcpy(copy, bytes.data(), bytes.size());
  const int rc = sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                                     static_cast<sqlite3_int64>(bytes.size()),
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

StoreRows ReadStoreRows(sqlite3* db) {
  StoreRows rows;
  SqliteStatement select(db, "SELECT key, type, value FROM prefs");
  int rc;
  while ((rc = select.Step()) == SQLITE_ROW) {
    const std::string key = select.Text(0);
    PrefValueMap::Value value;
    std::string why;
    if (!IsCleanKey(key)) {
      rows.dropped.push_back("\"" + Printable(key) + "\" (a damaged key)");
    } else if (!RowValue(select.get(), &value, &why)) {
      rows.dropped.push_back("\"" + key + "\" (" + why + ")");
    } else {
      rows.kept.emplace_back(key, std::move(value));
    }
  }
  rows.complete = rc == SQLITE_DONE;
  if (!rows.complete) rows.failure = sqlite3_errmsg(db);
  return rows;
}

sqlite3* OpenStoreReadOnly(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Without a -wal the file is the whole store: a copy in memory reads it without the -shm a connection
  // would make, which a read-only folder or a full disk refuses.
  const auto walSize = fs::file_size(path + "-wal", ec);
  const bool hasWal = !ec && walSize > 0;
  if (!hasWal && fs::file_size(path, ec) <= kLargestStoreCopy && !ec) {
    if (sqlite3* copy = OpenFileAloneInMemory(path)) return copy;
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, 2000);
  return db;
}

StoreInspection InspectStore(const std::string& path) {
  namespace fs = std::filesystem;
  StoreInspection result;
  std::error_code ec;
  if (!fs::exists(path, ec)) return result;

  std::string head(100, '\0');
  {
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), 100);
    head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  }
  if (std::string fault = HeaderFault(head); !fault.empty()) {
    // SQLite would refuse it as a file of another format, not as damage: read what its pages hold through a
    // mended copy, as for any damaged file.
    result.verdict = Verdict::Damaged;
    result.reason = std::move(fault);
    if (fs::file_size(path, ec) <= kLargestStoreCopy && !ec) {
      if (sqlite3* alone = OpenFileAloneInMemory(path)) {
        result.rows = ReadStoreRows(alone);
        sqlite3_close(alone);
      }
    }
    return result;
  }

  std::string error;
  sqlite3* withWal = OpenStoreReadOnly(path, &error);
  if (!withWal) {
    result.verdict = Verdict::Unusable;
    result.reason = "cannot open it: " + error;
    return result;
  }
  const StoreOpenResult checked = CheckStore(withWal);
  const auto walSize = fs::file_size(path + "-wal", ec);
  const bool hasWal = !ec && walSize > 0;
  if (IsGood(checked)) {
    if (hasWal) result.reason = WalMismatch(path, withWal);
    if (!result.reason.empty()) result.verdict = Verdict::ForeignWal;
    if (hasWal && result.reason.empty()) result.walDamage = WalDamage(path + "-wal");
    sqlite3_close(withWal);
    return result;
  }
  if (checked.status == Status::Failed) {
    sqlite3_close(withWal);
    result.verdict = Verdict::Unusable;
    result.reason = checked.reason;
    return result;
  }

  result.reason = checked.reason;
  sqlite3* alone =
      hasWal && fs::file_size(path, ec) <= kLargestStoreCopy ? OpenFileAloneInMemory(path) : nullptr;
  if (alone && IsGood(CheckStore(alone))) {
    sqlite3_close(alone);
    sqlite3_close(withWal);
    result.verdict = Verdict::ForeignWal;
    result.reason = "with it, " + result.reason;
    return result;
  }

  result.verdict = Verdict::Damaged;
  result.rows = ReadStoreRows(withWal);
  if (alone) {
    StoreRows fromFile = ReadStoreRows(alone);
    if (fromFile.kept.size() > result.rows.kept.size()) result.rows = std::move(fromFile);
  }
  sqlite3_close(alone);
  sqlite3_close(withWal);
  return result;
}

}  // namespace duv
