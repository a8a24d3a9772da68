// Where the player's data folder is found and that it is made when missing.
#include "platform/prefs/DataDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/platform/prefs/TempDir.h"

namespace duv {
namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string at once, because the setenv below may overwrite the memory getenv
    // points to. An empty old_ means the variable was unset, which the destructor keeps apart from
    // one set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, PicksOverrideThenXdgThenHomeAndCreatesIt) {
  test::TempDir tmp;
  const std::string root = tmp.Path().string();
  struct Case {
    const char* what;
    std::string overrideDir;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"override wins over XDG", root + "/custom/deep", root + "/xdg", root + "/custom/deep"},
      {"XDG_DATA_HOME", "", root + "/xdg", root + "/xdg/duvuve"},
      {"no XDG: home", "", std::nullopt, root + "/home/.local/share/duvuve"},
      {"relative XDG is ignored", "", std::string("relative/xdg"), root + "/home/.local/share/duvuve"},
      {"empty XDG is ignored", "", std::string(""), root + "/home/.local/share/duvuve"},
  };
  // Held for the whole loop, so the cases that fall back to home land under the temporary root and
  // not in the real home folder.
  EnvVar home("HOME", root + "/home");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case and undone at its end; nullopt unsets the variable, while "" leaves
    // it set but empty.
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    std::string error;
    EXPECT_EQ(ResolveDataDir(c.overrideDir, &error), c.expected);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(fs::is_directory(c.expected));
    EXPECT_EQ(ResolveDataDir(c.overrideDir, &error), c.expected) << "an existing folder is used as it is";
  }
  EXPECT_FALSE(fs::exists("relative")) << "a relative XDG_DATA_HOME must not be created";
}

TEST(DataDirTest, TheLogFolderIsTheXdgStateFolderAndAnOldLogMovesThereOnce) {
  test::TempDir tmp;
  const std::string root = tmp.Path().string();
  EnvVar home("HOME", root + "/home");
  {
    EnvVar state("XDG_STATE_HOME", std::nullopt);
    std::string error;
    EXPECT_EQ(ResolveStateDir(&error), root + "/home/.local/state/duvuve");
  }
  EnvVar state("XDG_STATE_HOME", root + "/state");
  std::string error;
  const std::string logDir = ResolveStateDir(&error);
  ASSERT_EQ(logDir, root + "/state/duvuve");
  EXPECT_TRUE(fs::is_directory(logDir));

  const std::string data = ResolveDataDir("", &error);
  std::ofstream(data + "/duvuve.log") << "old\n";
  std::ofstream(data + "/duvuve.log.1") << "older\n";
  EXPECT_THAT(MoveOldLog(data, logDir), ::testing::HasSubstr(logDir));
  EXPECT_FALSE(fs::exists(data + "/duvuve.log"));
  EXPECT_TRUE(fs::exists(logDir + "/duvuve.log.1"));
  // Once: a log in the state folder is never replaced by one an older build wrote beside the save since.
  std::ofstream(data + "/duvuve.log") << "written by an older build\n";
  EXPECT_EQ(MoveOldLog(data, logDir), "");
  std::ifstream kept(logDir + "/duvuve.log");
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "old");
}

TEST(DataDirTest, FolderThatCannotBeMadeGivesEmptyPathAndANamedError) {
  test::TempDir tmp;
  // A regular file as the parent makes creating the folder fail even for root, which permission
  // bits would not.
  const std::string blocker = tmp.File("a_file");
  // The temporary stream closes at the end of this statement, so the file exists before the call
  // below.
  std::ofstream(blocker) << "x";
  const std::string wanted = blocker + "/duvuve";
  std::string error;
  EXPECT_EQ(ResolveDataDir(wanted, &error), "");
  EXPECT_THAT(error, ::testing::HasSubstr(wanted));
}

}  // namespace
}  // namespace duv
