// The executable as a tester runs it: exit statuses, the data folder of scripts and the autoplayer, and the
// values a script reads from the saved state.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/ExitCodes.h"
#include "app/GameApp.h"
#include "app/GameScriptHost.h"
#include "app/TempDataDir.h"
#include "platform/prefs/Preferences.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
  int code;
  std::string out;  // stdout and stderr together
};

// Runs the built program through the shell and collects what it prints. The SDL variables pick
// drivers that need no display or sound device. The shell splits args at spaces, so a path with a
// space in it would arrive as two arguments.
Ran Duvuve(const std::string& args) {
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(DUV_BINARY_DIR) +
                    "/duvuve " + args + " 2>&1";
  // -1 stands for "did not start" or "did not exit normally"; an exit status is 0 to 255, so it
  // can't pass for an expected one.
  Ran r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.out += buf;
  int status = pclose(p);
  // A run ended by a signal has no exit status, hence the check before reading it.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Each call writes the same t.duv, so a second script in one folder replaces the first.
std::string WriteScript(const app::TempDataDir& dir, const std::string& text) {
  std::string path = dir.path() + "/t.duv";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // program opens it.
  std::ofstream(path) << text;
  return path;
}

TEST(CommandLine, EachKindOfFailureHasItsOwnExitStatus) {
  app::TempDataDir dir;
  // A plain file where the last case needs a parent folder, which makes creating a-file/sub fail.
  std::ofstream(dir.path() + "/a-file") << "not a folder";
  struct Case {
    const char* what;
    std::string args;
    int code;
    const char* says;
  };
  // The texts are matched as parts of the output. "t.duv:1:" depends on the file name in
  // WriteScript and on the bad key being on the script's first line.
  const Case cases[] = {
      {"a bad option", "--nonsense", app::kExitBadInput, "unknown option"},
      {"an unknown key", "--headless --script " + WriteScript(dir, "key banana\n"), app::kExitBadInput,
       "t.duv:1: unknown key name 'banana'"},
      {"a data folder that cannot be made",
       "--headless --autoplay 1 --data-dir " + dir.path() + "/a-file/sub", app::kExitStartFailed,
       "cannot start: cannot create the data folder"},
  };
  for (const Case& c : cases) {
    Ran r = Duvuve(c.args);
    EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << "\n" << r.out;
  }
  Ran help = Duvuve("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* code : {"  3  the game logged an error", "  4  the game could not start"})
    EXPECT_NE(help.out.find(code), std::string::npos) << code;
}

// An asset folder whose tops table has a fourteenth row that nothing else was made for: the program stops
// at start with one line naming the row.
TEST(CommandLine, ATopWithoutItsLookStopsTheStart) {
  app::TempDataDir dir;
  const fs::path shipped = fs::path(DUV_SOURCE_DIR) / "assets";
  const fs::path assets = fs::path(dir.path()) / "assets";
  fs::create_directories(assets / "DataConfigs");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "DataConfigs")
      fs::create_symlink(entry.path(), assets / entry.path().filename());
  for (const char* table : {"NameBase.json", "SceneBase.json"})
    fs::create_symlink(shipped / "DataConfigs" / table, assets / "DataConfigs" / table);
  std::ifstream in(shipped / "DataConfigs" / "DuvUveBase.json");
  std::string tops((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto lastRow = tops.rfind('}', tops.rfind(']'));
  tops.insert(lastRow + 1, R"(, {"ID": 14, "Name": "十四号", "Color": "8040C0", "Gold": 90000})");
  std::ofstream(assets / "DataConfigs" / "DuvUveBase.json") << tops;
  Ran r =
      Duvuve("--assets " + assets.string() + " --headless --autoplay 1 --data-dir " + dir.path() + "/data");
  EXPECT_EQ(r.code, app::kExitStartFailed) << r.out;
  EXPECT_NE(r.out.find("cannot start: DataConfigs/DuvUveBase: top 14 has no look"), std::string::npos)
      << r.out;
}

// A missing --data-dir is made, and the autoplayer keeps its battles there, so a second run goes on from
// them.
TEST(CommandLine, ScriptsAndTheAutoplayerUseAndMakeTheDataFolder) {
  app::TempDataDir dir;
  // Neither "new" nor "player" exists yet, so both levels have to be made.
  std::string data = dir.path() + "/new/player";
  Ran played = Duvuve("--headless --autoplay 1 --data-dir " + data);
  ASSERT_EQ(played.code, 0) << played.out;
  EXPECT_TRUE(fs::exists(data + "/prefs.db"));
  // This script plays no battle, so level 2 has to come from what the first run saved.
  Ran read = Duvuve("--headless --data-dir " + data + " --script " +
                    WriteScript(dir, "wait 3\nexpect state player_level 2\n"));
  EXPECT_EQ(read.code, 0) << read.out;
}

// The battle lines are the program's answer (stdout); the log's info lines reach the terminal only with -v.
TEST(CommandLine, InfoLinesReachTheTerminalOnlyWhenAskedFor) {
  Ran quiet = Duvuve("--headless --autoplay 1");
  Ran verbose = Duvuve("-v --headless --autoplay 1");
  ASSERT_EQ(quiet.code, 0) << quiet.out;
  ASSERT_EQ(verbose.code, 0) << verbose.out;
  for (const Ran* r : {&quiet, &verbose})
    EXPECT_NE(r->out.find("battle 1: level 1"), std::string::npos) << r->out;
  // The "haptics: " line stands in for info lines: absent without -v, present with it.
  EXPECT_EQ(quiet.out.find("haptics: "), std::string::npos) << quiet.out;
  EXPECT_NE(verbose.out.find("haptics: "), std::string::npos) << verbose.out;
}

// Runs the game inside the test process, since it needs to write the preferences directly. An
// absent key and a stored "0" both read "0"; a stored empty string stays "" and so can be told
// from an absent key.
TEST(CommandLine, AStoredEmptyStringReadsEmptyAndAnAbsentKeyZero) {
  app::GameApp game(app::GameDef{});
  app::GameScriptHost host(game);
  auto& prefs = game.engine().Get<duv::Preferences>();
  prefs.SetString("name", "");
  prefs.SetInt("gold", 0);
  // 2.5 has an exact binary form, so the text compared below involves no rounding.
  prefs.SetFloat("speed", 2.5f);
  prefs.SetString("title", "0");
  std::string why;
  EXPECT_EQ(host.Query("pref", "name", &why), "");
  EXPECT_EQ(host.Query("pref", "gold", &why), "0");
  EXPECT_EQ(host.Query("pref", "speed", &why), "2.5");
  EXPECT_EQ(host.Query("pref", "title", &why), "0");
  EXPECT_EQ(host.Query("pref", "never_set", &why), "0");
}

}  // namespace
