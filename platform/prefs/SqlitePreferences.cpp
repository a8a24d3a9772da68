#include "platform/prefs/SqlitePreferences.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/prefs/StoreFile.h"

namespace duv {

namespace {

using Status = StoreOpenResult::Status;

std::unique_ptr<SqlitePreferences> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return nullptr;
}

// SQLite binds a null pointer as NULL, so an empty view must still point somewhere.
const char* NonNull(std::string_view text) {
  return text.data() ? text.data() : "";
}

// Reads every stored row into `values`; rows of an unknown type are skipped and counted.
int LoadRows(sqlite3* db, PrefValueMap& values, std::string* failure) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
  int skipped = 0;
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    switch (static_cast<StoredType>(sqlite3_column_int(stmt, 1))) {
      case StoredType::Int:
        values.Set(key, static_cast<int32_t>(sqlite3_column_int64(stmt, 2)));
        break;
      case StoredType::Float:
        // SQLite keeps a NaN as NULL; a float row can hold NULL no other way.
        values.Set(key, sqlite3_column_type(stmt, 2) == SQLITE_NULL
                            ? std::numeric_limits<float>::quiet_NaN()
                            : static_cast<float>(sqlite3_column_double(stmt, 2)));
        break;
      case StoredType::String: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        values.Set(key, std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
        break;
      }
      default:
        ++skipped;
    }
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_DONE && failure) *failure = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? skipped : -1;
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path, Log& log,
                                                           std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
  if (!fs::is_directory(folder, ec)) {
    return Fail(error, "cannot use the preference store " + path + ": its folder " + folder.string() +
                           " does not exist");
  }
  if (fs::is_directory(path, ec)) {
    return Fail(error, "cannot use the preference store " + path + ": it is a folder");
  }

  StoreOpenResult opened = OpenStoreFile(path);
  if (opened.status == Status::NotAStore) {
    std::string moveError;
    const std::string aside = MoveStoreAside(path, static_cast<long long>(std::time(nullptr)), &moveError);
    if (aside.empty()) {
      return Fail(error, "the preference store " + path + " cannot be read (" + opened.reason +
                             ") and cannot be moved aside: " + moveError);
    }
    log.Error("The preference store " + path + " cannot be read (" + opened.reason + "); moved it to " +
              aside + " and started a new store");
    opened = OpenStoreFile(path);
  }
  if (opened.status != Status::Ok) {
    return Fail(error, "cannot use the preference store " + path + ": " + opened.reason);
  }
  if (!opened.warning.empty()) log.Warning(opened.warning);

  sqlite3_stmt* put = nullptr;
  const int rc =
      sqlite3_prepare_v3(opened.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                         SQLITE_PREPARE_PERSISTENT, &put, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(opened.db);
    sqlite3_close(opened.db);
    return Fail(error, "cannot use the preference store " + path + ": " + message);
  }
  std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(path, log, opened.db, put));

  std::string failure;
  const int skipped = LoadRows(store->db_, store->values_, &failure);
  if (skipped < 0) return Fail(error, "cannot read the preference store " + path + ": " + failure);
  if (skipped > 0) {
    log.Warning("The preference store " + path + " has " + std::to_string(skipped) +
                " rows of an unknown type; they read as absent");
  }
  return store;
}

SqlitePreferences::SqlitePreferences(std::string path, Log& log, sqlite3* db, sqlite3_stmt* put)
    : path_(std::move(path)), log_(log), db_(db), put_(put) {}

SqlitePreferences::~SqlitePreferences() {
  sqlite3_finalize(put_);
  sqlite3_close(db_);
}

void SqlitePreferences::SetInt(std::string_view key, int32_t value) {
  Put(key, value);
}
void SqlitePreferences::SetFloat(std::string_view key, float value) {
  Put(key, value);
}
void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void SqlitePreferences::Put(std::string_view key, const PrefValueMap::Value& value) {
  // Bound, never spliced: keys and values are the player's text too.
  sqlite3_bind_text64(put_, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(put_, 2, static_cast<int>(StoredType::Int));
    sqlite3_bind_int(put_, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(put_, 2, static_cast<int>(StoredType::Float));
    sqlite3_bind_double(put_, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(put_, 2, static_cast<int>(StoredType::String));
    sqlite3_bind_text64(put_, 3, NonNull(s), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  // Autocommit: the step is the whole transaction, committed to the WAL before it returns.
  const int rc = sqlite3_step(put_);
  if (rc != SQLITE_DONE) {
    log_.Error("Could not save the preference \"" + std::string(key) + "\" to " + path_ + ": " +
               sqlite3_errmsg(db_));
  }
  sqlite3_reset(put_);
  sqlite3_clear_bindings(put_);
  values_.Set(key, value);
}

}  // namespace duv
