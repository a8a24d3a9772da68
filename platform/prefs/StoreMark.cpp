#include "platform/prefs/StoreMark.h"

#include <sqlite3.h>

#include "platform/prefs/SqliteStatement.h"

namespace duv {

StoreMark ReadStoreMark(sqlite3* db) {
  StoreMark mark;
  SqliteStatement select(db, "SELECT id, epoch FROM store_mark LIMIT 1");
  if (select.Step() == SQLITE_ROW) {
    mark.present = true;
    mark.id = sqlite3_column_int64(select.get(), 0);
    mark.epoch = sqlite3_column_int64(select.get(), 1);
  }
  return mark;
}

int EnsureStoreMark(sqlite3* db) {
  return sqlite3_exec(
      db,
      "CREATE TABLE IF NOT EXISTS store_mark (id INTEGER NOT NULL, epoch INTEGER NOT NULL);"
      "INSERT INTO store_mark SELECT random(), 1 WHERE NOT EXISTS (SELECT 1 FROM store_mark);",
      nullptr, nullptr, nullptr);
}

int BumpStoreEpoch(sqlite3* db) {
  return sqlite3_exec(db, "UPDATE store_mark SET epoch = epoch + 1", nullptr, nullptr, nullptr);
}

}  // namespace duv
