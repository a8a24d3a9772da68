// The SQLite store's promises beyond the common contract: a killed game loses nothing it was told was
// written, and a file it cannot read is kept aside, never overwritten.
#include "platform/prefs/SqlitePreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/platform/prefs/FileBytes.h"
#include "tests/platform/prefs/TempDir.h"

namespace duv {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test::ReadFile;
using test::WriteFile;

std::vector<fs::path> Listing(const fs::path& dir) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

class SqlitePreferencesTest : public ::testing::Test {
 protected:
  SqlitePreferencesTest() {
    log.SetStderr(false);
    log.SetCapture(true);
  }
  // EXPECT is used because ASSERT cannot return from a function with a result. After a failure the
  // caller still receives null.
  std::unique_ptr<SqlitePreferences> Open() {
    std::string error;
    auto store = SqlitePreferences::Open(path, log, &error);
    EXPECT_TRUE(store) << error;
    return store;
  }

  // The stores are locals of the tests, so they are closed before the log and the folder are
  // destroyed.
  test::TempDir dir;
  std::string path = dir.File("prefs.db");
  Log log;
};

// Reads exactly one int32 from `fd`; false at end of file.
bool ReadReport(int fd, int32_t* value) {
  char* out = reinterpret_cast<char*>(value);
  size_t got = 0;
  // A read from a pipe may return fewer bytes than asked for, so the loop goes on until all four
  // have arrived.
  while (got < sizeof *value) {
    const ssize_t n = read(fd, out + got, sizeof *value - got);
    if (n < 0 && errno == EINTR) continue;
    // The pipe may end in the middle of a number, leaving *value partly overwritten; callers must
    // use it only after true.
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// A writer process that reports each key through a pipe only after Set returned, SIGKILLed while it writes
// on. The kill can land anywhere in a write; every reported key must be there on the next start.
TEST_F(SqlitePreferencesTest, KilledWriterLosesNoReportedWrite) {
  // All rounds share one store file, and each goes on after the last reported key. If the first
  // round ends with 40 reported, the second starts at 41, so old values cannot stand in for lost
  // writes.
  int32_t next = 0;
  for (int32_t killAfter : {1, 25, 300}) {
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " reports");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Log childLog;
      childLog.SetStderr(false);
      // The child opens its own store after the fork, because an SQLite connection must not be
      // carried across one. The parent has none open here: its store is local to each round.
      auto store = SqlitePreferences::Open(path, childLog, nullptr);
      // _exit skips the exit handlers and stdio buffers copied from the parent, so the child
      // cannot act as a second test run. The codes 2 and 3 appear in the parent's status message.
      if (!store) _exit(2);
      // Bounded so that it ends by itself should the parent never kill it.
      for (int32_t i = next; i < next + 200000; ++i) {
        store->SetInt("k" + std::to_string(i), i);
        store->SetString("s" + std::to_string(i), "名字" + std::to_string(i));
        // Sent only after both setters returned, so a report of i vouches for k and s alike.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
      _exit(0);
    }
    // While the parent held this end open, the pipe would never report its end and the draining
    // loop below would hang.
    close(fds[1]);
    int32_t reported = -1, value = 0;
    int32_t count = 0;
    // The count is tested first, so no further read blocks once enough reports are in.
    while (count < killAfter && ReadReport(fds[0], &value)) {
      reported = value;
      ++count;
    }
    kill(child, SIGKILL);
    // Reports already in the pipe count too; the pipe ends when the child is gone.
    while (ReadReport(fds[0], &value)) reported = value;
    close(fds[0]);
    int status = 0;
    // Reaps the child, so it is certainly gone, and its file locks with it, before the store is
    // opened again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(count, killAfter) << "the writer stopped early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    auto store = Open();
    ASSERT_TRUE(store);
    int missing = 0;
    // Stops at the last report: the key after it may be half written, k without s, and the next
    // round writes it again.
    for (int32_t i = next; i <= reported; ++i) {
      const std::string n = std::to_string(i);
      if (store->GetInt("k" + n) != i || store->GetString("s" + n) != "名字" + n) {
        // Only the first loss is named; the rest are counted, so a large loss does not flood the
        // output.
        if (++missing == 1) ADD_FAILURE() << "key k" << n << " or s" << n << " lost";
      }
    }
    EXPECT_EQ(missing, 0) << "of " << (reported - next + 1) << " reported writes";
    EXPECT_TRUE(log.Captured().empty()) << log.Captured().front();
    next = reported + 1;
  }
}

// What lies at the store's path before the first start.
struct UnreadableCase {
  // Also used as the gtest parameter name, so it may hold only letters, digits and underscores.
  const char* name;
  std::function<void(const std::string& path)> make;
};

std::string RandomBytes(size_t n) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 rng(1234);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// A failed ASSERT leaves only this helper; the test that called it runs on.
void SqliteExec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class SqliteUnreadableTest : public SqlitePreferencesTest,
                             public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SqliteUnreadableTest, FileIsMovedAsideWithItsBytesAndANewStoreWorks) {
  GetParam().make(path);
  const std::string original = ReadFile(path);
  // ReadFile gives "" for a missing file too, so without this check a case that made nothing could
  // pass the byte comparison below.
  ASSERT_FALSE(original.empty());

  auto store = Open();
  ASSERT_TRUE(store);
  const auto names = Listing(dir.Path());
  std::vector<fs::path> aside;
  for (const auto& n : names)
    if (n.string().starts_with("prefs.db.unreadable-")) aside.push_back(n);
  ASSERT_EQ(aside.size(), 1u) << "files: " << ::testing::PrintToString(names);
  const std::string asidePath = dir.File(aside[0].string());
  EXPECT_EQ(ReadFile(asidePath), original);

  const auto lines = log.Captured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr(path));
  EXPECT_THAT(lines[0], HasSubstr(asidePath));

  // The text_file case contains this very name, so this also shows that nothing was taken from the
  // refused file.
  EXPECT_FALSE(store->HasKey("Player_Name"));
  store->SetString("Player_Name", "输入名字");
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetString("Player_Name"), "输入名字");
  // The log was not cleared, so the one line is still that of the first open.
  EXPECT_EQ(log.Captured().size(), 1u) << "the new store itself must read back cleanly";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteUnreadableTest,
    ::testing::Values(
        UnreadableCase{"random_bytes", [](const std::string& p) { WriteFile(p, RandomBytes(8192)); }},
        UnreadableCase{"text_file",
                       [](const std::string& p) { WriteFile(p, "Player_Name=输入名字\ngold=250\n"); }},
        UnreadableCase{"sqlite_header_then_garbage",
                       [](const std::string& p) {
                         // The length 16 takes in the literal's closing NUL, which is part of
                         // SQLite's file signature.
                         WriteFile(p, std::string("SQLite format 3", 16) + RandomBytes(4000));
                       }},
        UnreadableCase{
            "truncated_store",
            [](const std::string& p) {
              // 3000 values of 200 characters make over 600,000 bytes, so the table spans many
              // pages and halving the file leaves its header intact but cuts off pages it still
              // refers to.
              SqliteExec(p,
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                         " WITHOUT ROWID;"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                         " INSERT INTO prefs SELECT 'key' || i, 3, printf('%.200c', 'v') FROM n;");
              fs::resize_file(p, fs::file_size(p) / 2);
            }},
        UnreadableCase{"another_programs_database",
                       [](const std::string& p) {
                         // A sound SQLite file, but without the prefs table: it has to be set
                         // aside like a damaged one.
                         SqliteExec(
                             p,
                             "CREATE TABLE scores (who TEXT, points INTEGER); INSERT INTO scores VALUES "
                             "('a', 1);");
                       }}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SqlitePreferencesTest, UnusableFolderGivesAnErrorAndTouchesNothing) {
  struct Case {
    const char* what;
    std::string path;
  };
  fs::create_directory(dir.File("a_folder"));
  const std::vector<Case> cases = {
      {"missing folder", dir.File("missing/prefs.db")},
      {"path is a folder", dir.File("a_folder")},
  };
  // Taken after a_folder is made, so a difference later can only come from the Open calls.
  const auto before = Listing(dir.Path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(SqlitePreferences::Open(c.path, log, &error), nullptr);
    EXPECT_THAT(error, HasSubstr(c.path));
  }
  EXPECT_EQ(Listing(dir.Path()), before);
  // Listing does not look into subfolders, so the inside of a_folder needs its own check.
  EXPECT_TRUE(fs::is_empty(dir.File("a_folder")));
}

}  // namespace
}  // namespace duv
