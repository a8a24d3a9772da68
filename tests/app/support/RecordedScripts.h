// Whole-game scripts played against a recorded game, and their recordings read back: what the replay tests
// and the two-games test start from.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "app/BuildVersion.h"
#include "app/GameApp.h"
#include "app/GameScriptHost.h"
#include "app/ScriptRunner.h"
#include "app/TempDataDir.h"
#include "app/replay/ReplayFile.h"

namespace app::testing {

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string Scenario(const std::string& name) {
  return ReadText(std::string(DUV_SOURCE_DIR) + "/tests/scenarios/" + name + ".duv");
}

struct Recorded {
  int scriptExit = -1;
  std::string path;
};

// Plays a script against a recorded game; `setUp` may change the saved state before the first scene.
inline Recorded RecordScript(const std::string& script, const app::TempDataDir& dir,
                             const std::string& keepDir = "", std::function<void(duv::Engine&)> setUp = {}) {
  Recorded r;
  r.path = dir.path() + "/run.duvr";
  app::GameDef def;
  def.seed = 7;
  def.adOverrides = {{"worker_thread", "false"}};
  def.recordPath = r.path;
  def.keepReplaysDir = keepDir;
  def.prepare = std::move(setUp);
  app::GameApp game(def);
  app::GameScriptHost host(game);
  std::ostringstream out;
  r.scriptExit = app::RunScript(script, "test", host, out).exitCode;
  return r;
}

inline replay::Recording Load(const std::string& path) {
  std::string error;
  auto r = replay::Read(path, app::BuildVersion(), &error);
  EXPECT_TRUE(r) << error;
  return r ? *r : replay::Recording{};
}

}  // namespace app::testing
