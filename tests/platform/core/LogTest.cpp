// The log: which levels reach the terminal and the file, timestamps in the file only, the file's size bound
// with one older file kept, and the error count that fails tests and scripts.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/prefs/TempDir.h"

namespace duv {
namespace {

// Reads the file anew on each call, so a test sees what the log has written so far. A path that
// cannot be opened gives an empty list, because the first getline fails at once.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// What one log sends to the terminal, caught from stderr.
std::string Terminal(LogLevel lowest) {
  // The capture has to begin before the log writes its first line. The inner block ends the log's
  // life before the text is collected, so anything still written at its destruction is part of the
  // result.
  testing::internal::CaptureStderr();
  {
    Log log;
    log.SetTerminalLevel(lowest);
    log.Debug("d");
    log.Info("i");
    log.Warning("w");
    log.Error("e");
  }
  return testing::internal::GetCapturedStderr();
}

TEST(Log, TheTerminalShowsWarningsAndUpUnlessAskedForMore) {
  EXPECT_EQ(Terminal(LogLevel::Warning), "warning: w\nerror: e\n");
  EXPECT_EQ(Terminal(LogLevel::Info), "i\nwarning: w\nerror: e\n");
  EXPECT_EQ(Terminal(LogLevel::Debug), "debug: d\ni\nwarning: w\nerror: e\n");
}

TEST(Log, TheFileKeepsInfoAndUpTimestampedAndTheCaptureStaysPlain) {
  test::TempDir dir;
  Log log;
  log.SetStderr(false);
  log.SetCapture(true);
  ASSERT_TRUE(log.OpenFile(dir.File("duvuve.log")));
  log.Debug("tuning detail");
  log.Info("battle 1 started");
  log.Error("no spawn point");
  auto lines = Lines(dir.File("duvuve.log"));
  // Three messages went in but two lines come out: the debug message reaches the capture below and
  // not the file.
  ASSERT_EQ(lines.size(), 2u);
  const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");
  // match_continuous ties the match to the start of the line; without it a stamp further along
  // would pass too.
  EXPECT_TRUE(std::regex_search(lines[0], stamp, std::regex_constants::match_continuous)) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(" battle 1 started")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with(" error: no spawn point")) << lines[1];
  EXPECT_EQ(log.Captured(),
            (std::vector<std::string>{"tuning detail", "battle 1 started", "no spawn point"}));
  EXPECT_EQ(log.errorCount(), 1u);
  log.ClearCaptured();
  EXPECT_EQ(log.errors(), std::vector<std::string>{"no spawn point"})
      << "clearing the capture hides no error";
}

TEST(Log, TheFileIsBoundedAndOneOlderFileIsKept) {
  test::TempDir dir;
  const std::string path = dir.File("duvuve.log");
  const std::int64_t limit = 2000;
  {
    Log log;
    log.SetStderr(false);
    ASSERT_TRUE(log.OpenFile(path, limit));
    // Each line takes at least 30 bytes (24 of timestamp, 6 of text), so 500 of them exceed 15000
    // bytes. Against a limit of 2000 the file fills several times, and the ".1" file has to be
    // replaced rather than joined by a ".2".
    for (int i = 0; i < 500; ++i) log.Info("line " + std::to_string(i));
  }
  namespace fs = std::filesystem;
  EXPECT_LT(fs::file_size(path), static_cast<std::uintmax_t>(limit));
  ASSERT_TRUE(fs::exists(path + ".1"));
  // The file moves aside once a line has taken it to the limit, so the older file ends at or just
  // above 2000 bytes. The 100 bytes of slack are more than one of these lines needs.
  EXPECT_GE(fs::file_size(path + ".1"), static_cast<std::uintmax_t>(limit));
  EXPECT_LT(fs::file_size(path + ".1"), static_cast<std::uintmax_t>(limit + 100));
  EXPECT_FALSE(fs::exists(path + ".2"));
  EXPECT_TRUE(Lines(path).back().ends_with(" line 499"));

  // The next run appends to the current file and moves it aside once it is full.
  std::int64_t before = static_cast<std::int64_t>(fs::file_size(path));
  {
    Log log;
    log.SetStderr(false);
    ASSERT_TRUE(log.OpenFile(path, limit));
    log.Info("next run");
  }
  // Growth shows that reopening appends instead of truncating. It relies on this one line not
  // filling the file, so a different limit or line count above could trigger the move here and
  // break the comparison.
  EXPECT_GT(static_cast<std::int64_t>(fs::file_size(path)), before);
  EXPECT_TRUE(Lines(path).back().ends_with(" next run"));
}

TEST(Log, AFolderThatCannotBeWrittenIsReported) {
  test::TempDir dir;
  Log log;
  // The folder "missing" was never made, and OpenFile returns false instead of creating it.
  EXPECT_FALSE(log.OpenFile(dir.File("missing/duvuve.log")));
}

// A FIFO in the log's place would block the start until something reads it; a folder is no log either.
// Both are refused at once (the test's time bound is the harness's) and logging goes on to the terminal.
TEST(Log, OnlyARegularFileIsOpened) {
  test::TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("fifo.log").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("folder.log"));
  for (const char* name : {"fifo.log", "folder.log"}) {
    SCOPED_TRACE(name);
    Log log;
    log.SetStderr(false);
    EXPECT_FALSE(log.OpenFile(dir.File(name)));
    log.Info("still logs");
  }
}

}  // namespace
}  // namespace duv
