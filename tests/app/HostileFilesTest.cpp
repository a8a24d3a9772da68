// Files from outside that are not what they claim, given to the executable as a replay or a script: each is
// refused with one line and exit status 2, at once. Each kind is its own ctest entry with a short time
// limit (tests/CMakeLists.txt), so a reader that blocks or plays for long fails there; the test itself times
// nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/BuildVersion.h"
#include "app/ExitCodes.h"
#include "app/TempDataDir.h"
#include "app/replay/ReplayFile.h"

namespace {

namespace fs = std::filesystem;

struct Hostile {
  const char* name;  // also the ctest entry's: hostile_<name>
  const char* option;
  // Makes the file in `dir`; returns its path.
  std::function<std::string(const std::string& dir)> make;
  const char* says;
};

std::string Fifo(const std::string& dir) {
  const std::string path = dir + "/pipe";
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
  return path;
}

std::string Folder(const std::string& dir) {
  fs::create_directory(dir + "/folder");
  return dir + "/folder";
}

// Far past any cap, made in no time: a file of holes.
std::string Huge(const std::string& dir) {
  const std::string path = dir + "/huge";
  std::ofstream(path).close();
  fs::resize_file(path, 2ull << 30);
  return path;
}

// A whole, well-formed replay of this build that claims a day of play and holds no state hash for it.
std::string ClaimsADay(const std::string& dir) {
  const std::string path = dir + "/claims.duvr";
  app::replay::Writer w;
  app::replay::Header h;
  h.buildVersion = app::BuildVersion();
  std::string error;
  EXPECT_TRUE(w.Open(path, h, &error)) << error;
  w.End(24ll * 3600 * 60);
  w.Close();
  return path;
}

// A replay whose build version is terminal escape codes: clear the screen, retitle the window.
std::string EscapingVersion(const std::string& dir) {
  const std::string path = dir + "/escape.duvr";
  app::replay::Writer w;
  app::replay::Header h;
  h.buildVersion = "\x1b[2J\x1b]0;owned\x07";
  std::string error;
  EXPECT_TRUE(w.Open(path, h, &error)) << error;
  w.End(0);
  w.Close();
  return path;
}

std::string Constant(const char* path, const std::string&) {
  return path;
}

const Hostile kHostile[] = {
    {"replay_fifo", "--replay", Fifo, "it is a FIFO"},
    {"replay_folder", "--replay", Folder, "it is a folder"},
    {"replay_dev_zero", "--replay", [](const std::string& d) { return Constant("/dev/zero", d); },
     "it is a device"},
    {"replay_dev_urandom", "--replay", [](const std::string& d) { return Constant("/dev/urandom", d); },
     "it is a device"},
    {"replay_2GB", "--replay", Huge, "it is larger than 64 MB"},
    {"replay_claims_a_day", "--replay", ClaimsADay, "holds state hashes for 0 s"},
    {"replay_escape_codes", "--replay", EscapingVersion, "recorded by DuvUve \\x1b[2J\\x1b]0;owned\\x07;"},
    {"script_fifo", "--script", Fifo, "it is a FIFO"},
    {"script_folder", "--script", Folder, "it is a folder"},
    {"script_dev_zero", "--script", [](const std::string& d) { return Constant("/dev/zero", d); },
     "it is a device"},
    {"script_2GB", "--script", Huge, "it is larger than 1 MB"},
};

class HostileFiles : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileFiles, AreRefusedWithOneCleanLine) {
  app::TempDataDir dir;
  const std::string file = GetParam().make(dir.path());
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(DUV_BINARY_DIR) +
                          "/duvuve --headless " + GetParam().option + " " + file + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), app::kExitBadInput) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_NE(out.find(GetParam().says), std::string::npos) << out;
  EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](char c) {
    return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f;
  })) << "no control character reaches the terminal";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileFiles, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<Hostile>& kind) {
                           return std::string(kind.param.name);
                         });

}  // namespace
