#include "platform/prefs/StoreCheck.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/prefs/SqliteStatement.h"
#include "platform/prefs/StoreFile.h"

namespace duv {

namespace {

using Status = StoreOpenResult::Status;
using Verdict = StoreInspection::Verdict;

// Whole UTF-8 sequences (shortest form, no surrogates, at most U+10FFFF) and no control characters.
bool IsCleanKey(const std::string& key) {
  if (key.empty()) return false;
  size_t i = 0;
  while (i < key.size()) {
    const auto c = static_cast<unsigned char>(key[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7f) return false;
      ++i;
      continue;
    }
    int more = 0;
    uint32_t cp = 0;
    if (c >= 0xc2 && c <= 0xdf) {
      more = 1, cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      more = 2, cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      more = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + more >= key.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto cc = static_cast<unsigned char>(key[i + k]);
      if ((cc & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10ffff)) ||
        (cp >= 0xd800 && cp <= 0xdfff) || (cp >= 0x80 && cp < 0xa0))
      return false;
    i += static_cast<size_t>(more) + 1;
  }
  return true;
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

// A store is a few kilobytes; a larger file is read through a connection rather than copied.
constexpr uintmax_t kLargestCopy = 16u << 20;

// The main file's bytes as a database in memory, so its -wal plays no part; null when it cannot be made
// (also for a file shorter than a database header, which a connection reads as an empty database).
sqlite3* OpenFileAloneInMemory(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.eof() && in.fail()) return nullptr;
  if (bytes.size() < 100) return nullptr;
  // Bytes 18 and 19 mark a WAL database, which a database in memory cannot be: read it as a plain one.
  bytes[18] = bytes[19] = 1;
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

// A damaged key as the log can show it: bytes outside printable ASCII as \xNN.
std::string Escaped(const std::string& key) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7f) {
      out += ch;
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

StoreRows ReadStoreRows(sqlite3* db) {
  StoreRows rows;
  SqliteStatement select(db, "SELECT key, type, value FROM prefs");
  int rc;
  while ((rc = select.Step()) == SQLITE_ROW) {
    const std::string key = select.Text(0);
    PrefValueMap::Value value;
    std::string why;
    if (!IsCleanKey(key)) {
      rows.dropped.push_back("\"" + Escaped(key) + "\" (a damaged key)");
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
  if (!hasWal && fs::file_size(path, ec) <= kLargestCopy && !ec) {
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

  std::string error;
  sqlite3* withWal = OpenStoreReadOnly(path, &error);
  if (!withWal) {
    result.verdict = Verdict::Unusable;
    result.reason = "cannot open it: " + error;
    return result;
  }
  const StoreOpenResult checked = CheckStore(withWal);
  if (IsGood(checked)) {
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
  const auto walSize = fs::file_size(path + "-wal", ec);
  const bool hasWal = !ec && walSize > 0;
  sqlite3* alone = hasWal && fs::file_size(path, ec) <= kLargestCopy ? OpenFileAloneInMemory(path) : nullptr;
  if (alone && IsGood(CheckStore(alone))) {
    sqlite3_close(alone);
    sqlite3_close(withWal);
    result.verdict = Verdict::ForeignWal;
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
