// duvuve: the game's executable. Parses the command line and runs the chosen mode.
#include <chrono>
#include <optional>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/balance/Balance.h"
#include "app/Demo.h"
#include "app/GameApp.h"
#include "app/GameScriptHost.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/TempDataDir.h"
#include "platform/prefs/DataDir.h"
#include "platform/render/Renderer.h"

namespace {

int RunScriptFile(const app::Options& o) {
  std::ifstream in(o.script, std::ios::binary);
  if (!in) {
    std::cerr << "duvuve: cannot read the script " << o.script << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::optional<app::TempDataDir> fresh;
  if (o.dataDir.empty()) fresh.emplace();
  app::GameDef def;
  def.seed = o.seed.value_or(1);
  def.dataDir = fresh ? fresh->path() : o.dataDir;
  def.window = !o.headless;
  def.dev = o.dev;
  def.adOverrides = {{"worker_thread", "false"}};
  app::GameApp game(def);
  game.engine().log().SetQuiet(true);
  app::GameScriptHost host(game);
  return app::RunScript(text.str(), o.script, host, std::cout).exitCode;
}

int RunScreenshot(const app::Options& o, std::uint64_t seed) {
  std::optional<app::TempDataDir> fresh;
  if (o.dataDir.empty()) fresh.emplace();
  app::GameDef def;
  def.seed = seed;
  def.dataDir = fresh ? fresh->path() : o.dataDir;
  def.window = true;
  def.hiddenWindow = true;
  def.dev = o.dev;
  def.adOverrides = {{"worker_thread", "false"}};
  app::GameApp game(def);
  int frames = static_cast<int>(o.screenshotAt * 60 + 0.5);
  for (int i = 0; i < frames; ++i) game.Step(1.0 / 60);
  if (!game.renderer()->SaveScreenshot(o.screenshot)) {
    std::cerr << "duvuve: could not write " << o.screenshot << "\n";
    return 1;
  }
  std::cout << "wrote " << o.screenshot << " at " << o.screenshotAt << " s\n";
  return 0;
}

int RunGame(const app::Options& o, std::uint64_t seed) {
  std::string error;
  std::string dir = duv::ResolveDataDir(o.dataDir, &error);
  if (dir.empty()) {
    std::cerr << "duvuve: " << error << "\n";
    return 2;
  }
  app::GameDef def;
  def.seed = seed;
  def.dataDir = dir;
  def.window = true;
  def.realAudio = true;
  def.dev = o.dev;
  app::GameApp game(def);
  return game.RunWindowed();
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, &error);
  if (!options) {
    std::cerr << "duvuve: " << error << "\n";
    return 2;
  }
  const app::Options& o = *options;
  if (o.help) {
    std::cout << app::HelpText();
    return 0;
  }
  std::uint64_t seed = o.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  try {
    if (o.demo) return app::RunDemo(o.seed.value_or(1), std::cout);
    if (!o.script.empty()) return RunScriptFile(o);
    if (o.balance) return app::RunBalanceCommand(o, std::cout, std::cerr);
    if (o.autoplay > 0) {
      if (o.policy == "all") {
        std::cerr << "duvuve: --autoplay plays one policy: expert, casual or novice\n";
        return 2;
      }
      const std::string policy = o.policy.empty() ? "expert" : o.policy;
      return app::RunAutoplay(o.autoplay, o.seed.value_or(1), std::cout, policy);
    }
    if (!o.screenshot.empty()) return RunScreenshot(o, o.seed.value_or(1));
    if (o.headless) {
      std::cerr << "duvuve: --headless needs --script FILE, --demo or --autoplay N (see --help)\n";
      return 2;
    }
    return RunGame(o, seed);
  } catch (const std::exception& ex) {
    std::cerr << "duvuve: " << ex.what() << "\n";
    return 1;
  }
}
