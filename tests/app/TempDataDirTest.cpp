// The temporary data folders of script, screenshot and autoplay runs: a killed run's folder goes at the next
// start, a running one's stays.
#include "app/TempDataDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks which folders a starting TempDataDir clears from its parent folder, using a child process
// that is really killed, a folder still in use and some made by hand. Each test has its own parent
// folder, passed to every TempDataDir, so the clean-up works there and not among the system's
// temporary files.
class TempDataDirTest : public ::testing::Test {
 protected:
  TempDataDirTest() {
    std::string pattern = (fs::temp_directory_path() / "duv-tempdirs-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the buffer, so parent can be set only after
    // it.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    parent = pattern;
  }
  ~TempDataDirTest() override { fs::remove_all(parent); }

  // The folder a run made before it was SIGKILLed, with a saved state in it.
  fs::path KilledRunsFolder() {
    // The folder's name is known only in the child's memory, so the pipe carries it back.
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      app::TempDataDir dir(parent.string());
      std::ofstream(dir.path() + "/prefs.db") << "saved";
      const std::string path = dir.path();
      if (write(fds[1], path.c_str(), path.size()) < 0) _exit(3);
      close(fds[1]);
      // SIGKILL ends the child without running destructors, so the folder and its prefs.db stay
      // behind.
      raise(SIGKILL);
    }
    // With this write end still open, read would wait forever if the child died before writing.
    close(fds[1]);
    char buf[4096];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    return n > 0 ? fs::path(std::string(buf, static_cast<size_t>(n))) : fs::path();
  }

  fs::path parent;
};

TEST_F(TempDataDirTest, AStartRemovesTheFoldersOfEndedRunsAndKeepsTheRest) {
  const fs::path killed = KilledRunsFolder();
  ASSERT_TRUE(fs::exists(killed / "prefs.db"));
  app::TempDataDir running(parent.string());

  // Folders by the same name that this program did not make, or that are not the current user's: a name
  // is anyone's to take, so none of them is removed, however old.
  const fs::path unmarked = parent / "duvuve-old123";
  const fs::path fakeMarker = parent / "duvuve-fake456";
  const fs::path anotherUsers = parent / "duvuve-other789";
  const fs::path someoneElses = parent / "other-tool-789";
  for (const auto& d : {unmarked, fakeMarker, anotherUsers, someoneElses}) fs::create_directory(d);
  std::ofstream(fakeMarker / ".duvuve-temp") << "made by hand\n";
  fs::copy_file(fs::path(running.path()) / ".duvuve-temp", anotherUsers / ".duvuve-temp");
  const bool asRoot = geteuid() == 0;
  if (asRoot) {
    // Root may hand a folder to another account; a normal user's test has only its own.
    constexpr uid_t kNobody = 65534;
    EXPECT_EQ(chown(anotherUsers.c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(chown((anotherUsers / ".duvuve-temp").c_str(), kNobody, kNobody), 0);
  }
  for (const auto& d : {unmarked, fakeMarker, anotherUsers, someoneElses})
    fs::last_write_time(d, fs::file_time_type::clock::now() - std::chrono::hours(2));

  {
    app::TempDataDir next(parent.string());
    EXPECT_TRUE(fs::is_directory(next.path()));
    EXPECT_FALSE(fs::exists(killed)) << "the killed run's folder";
    EXPECT_TRUE(fs::exists(running.path())) << "a run still going";
    EXPECT_TRUE(fs::exists(unmarked)) << "a folder without the marker";
    EXPECT_TRUE(fs::exists(fakeMarker)) << "a marker this program did not write";
    if (asRoot) {
      EXPECT_TRUE(fs::exists(anotherUsers)) << "another user's folder";
    }
    EXPECT_TRUE(fs::exists(someoneElses));
  }
  EXPECT_EQ(app::TempDataDir::RemoveStale(parent.string()), asRoot ? 0 : 1)
      << "a run that ended well left nothing";
}

}  // namespace
