// The write hook the browser build persists the store by: it must hear of every write that reached the
// file, and of none that did not (a copy made then would miss the value, or copy a half-written one).
#include "platform/prefs/StoreWritten.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/prefs/SqlitePreferences.h"
#include "tests/platform/prefs/TempDir.h"

namespace duv {
namespace {

int g_written = 0;

class StoreWrittenTest : public ::testing::Test {
 protected:
  StoreWrittenTest() {
    log.SetStderr(false);
    log.SetCapture(true);
    g_written = 0;
    SetStoreWrittenHook([] { ++g_written; });
  }
  ~StoreWrittenTest() override { SetStoreWrittenHook(nullptr); }

  test::TempDir dir;
  std::string path = dir.File("prefs.db");
  Log log;
};

TEST_F(StoreWrittenTest, EachCommittedWriteIsHeardOnceAndARefusedOneOnlyWhenItLands) {
  std::string error;
  auto store = SqlitePreferences::Open(path, log, &error);
  ASSERT_TRUE(store) << error;
  g_written = 0;
  store->SetInt("Player_level", 3);
  store->SetString("Player_Name", "Duv");
  EXPECT_EQ(g_written, 2);

  // Another program holds the file: the value waits in memory and no copy may be taken for it.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("Player_level", 4);
  store->SetInt("Player_gold", 50);
  EXPECT_TRUE(store->HasUnsavedValues());
  EXPECT_EQ(g_written, 2);

  // Once it lets go, the waiting values land together: one burst, heard once.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->SaveNow());
  EXPECT_EQ(g_written, 3);

  SetStoreWrittenHook(nullptr);
  store->SetInt("Player_level", 5);
  EXPECT_EQ(g_written, 3) << "a removed hook hears nothing";
}

}  // namespace
}  // namespace duv
