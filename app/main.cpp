// duvuve: the game's executable. Parses the command line and runs the chosen mode.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <time.h>

#include "app/AssetLocation.h"
#include "app/Autoplay.h"
#include "app/BuildVersion.h"
#include "app/Demo.h"
#include "app/ExitCodes.h"
#include "app/GameApp.h"
#include "app/GameScriptHost.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/TempDataDir.h"
#include "app/balance/Balance.h"
#include "app/policies/PlayerPolicy.h"
#include "app/replay/Recorder.h"
#include "app/replay/ReplayRun.h"
#include "app/replay/ReplayStore.h"
#include "platform/core/PrintableText.h"
#include "platform/core/RegularFile.h"
#include "platform/prefs/DataDir.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRoot.h"
#ifdef __EMSCRIPTEN__
#include "app/web/WebLoop.h"
#endif

namespace {

// The game could not be built: one line, and its own exit status.
struct StartFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The folder a run keeps its saved state in: --data-dir (made when missing), else a fresh temporary one.
std::string DataDirFor(const app::Options& o, std::optional<app::TempDataDir>& fresh) {
  if (o.dataDir.empty()) {
    fresh.emplace();
    return fresh->path();
  }
  std::string error;
  std::string dir = duv::ResolveDataDir(o.dataDir, &error);
  if (dir.empty()) throw StartFailure(error);
  return dir;
}

std::unique_ptr<app::GameApp> StartGame(const app::GameDef& def) {
  try {
    return std::make_unique<app::GameApp>(def);
  } catch (const std::exception& ex) {
    throw StartFailure(ex.what());
  }
}

// A script is a page or two of commands; anything far larger is no script.
constexpr std::size_t kLargestScript = 1u << 20;

int RunScriptFile(const app::Options& o) {
  duv::Result<std::string> read = duv::ReadRegularFile(o.script, kLargestScript);
  if (!read) {
    std::cerr << "duvuve: cannot read the script " << duv::Printable(o.script) << ": " << read.error()
              << "\n";
    return app::kExitBadInput;
  }
  const std::string& text = *read;
  std::optional<app::TempDataDir> fresh;
  app::GameDef def;
  def.seed = o.seed.value_or(1);
  def.dataDir = DataDirFor(o, fresh);
  def.window = !o.headless;
  def.realAudio = o.sound && !o.headless;
  def.windowWidth = o.windowWidth;
  def.windowHeight = o.windowHeight;
  def.dev = o.dev;
  def.adOverrides = {{"worker_thread", "false"}};
  def.recordPath = o.record;
  def.recordEcho = &std::cout;
  auto game = StartGame(def);
  app::GameScriptHost host(*game);
  return app::RunScript(text, o.script, host, std::cout).exitCode;
}

int RunScreenshot(const app::Options& o, std::uint64_t seed) {
  std::optional<app::TempDataDir> fresh;
  app::GameDef def;
  def.seed = seed;
  def.dataDir = DataDirFor(o, fresh);
  def.window = true;
  def.hiddenWindow = true;
  def.windowWidth = o.windowWidth;
  def.windowHeight = o.windowHeight;
  def.dev = o.dev;
  def.adOverrides = {{"worker_thread", "false"}};
  auto game = StartGame(def);
  int frames = static_cast<int>(o.screenshotAt * 60 + 0.5);
  for (int i = 0; i < frames; ++i) game->Step(1.0 / 60);
  if (!game->renderer()->SaveScreenshot(o.screenshot)) {
    std::cerr << "duvuve: could not write " << o.screenshot << "\n";
    return app::kExitLoggedError;
  }
  std::cout << "wrote " << o.screenshot << " at " << o.screenshotAt << " s\n";
  return app::kExitOk;
}

// Start-up as a player meets it, in wall time: from here to the end of the launch screen's first frame, and
// from the frame that builds the main screen to the end of the first one that shows its start button, which
// follow the launch wait. Headless runs take their frames
// back to back (the wait then costs no wall time). The caller adds the time before main() from the epoch
// stamp.
int RunStartupReport(const app::Options& o) {
  using Clock = std::chrono::steady_clock;
  const auto epochNs = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const long long mainEpoch = epochNs();
  const Clock::time_point start = Clock::now();
  std::optional<app::TempDataDir> fresh;
  app::GameDef def;
  def.seed = o.seed.value_or(1);
  def.dataDir = DataDirFor(o, fresh);
  def.window = !o.headless;
  def.adOverrides = {{"worker_thread", "false"}};
  app::GameApp game(def);
  auto frame = [&] { return o.headless ? game.Step(1.0 / 60) : game.Frame(); };
  // CPU time of the whole process (the driver's rasteriser threads too), milliseconds.
  const auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  frame();
  const Clock::time_point firstFrame = Clock::now();
  const double cpuAtFirstFrame = cpuMs();
  double cpuBeforeMain = 0;
  const int launchScene = game.engine().activeSceneIndex();
  auto& ui = game.engine().Get<duv::UiRoot>();
  std::optional<Clock::time_point> before;
  for (int f = 0; f < 60 * 60; ++f) {
    const Clock::time_point frameStart = Clock::now();
    if (!frame()) break;
    if (!before && game.engine().activeSceneIndex() != launchScene) {
      before = frameStart;
      cpuBeforeMain = cpuMs();
    }
    const duv::UiObject* button = before ? ui.FindByPath("MainUI/btn_game") : nullptr;
    if (button && button->visibleInTree()) {
      const Clock::time_point after = Clock::now();
      auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
      std::cout << "startup: main() at epoch " << mainEpoch << " ns\n"
                << "startup: to the launch screen's first frame " << ms(firstFrame - start) << " ms\n"
                << "startup: launch wait " << ms(*before - firstFrame) << " ms\n"
                << "startup: launch wait CPU " << (cpuBeforeMain - cpuAtFirstFrame) << " ms\n"
                << "startup: main screen built and drawn " << ms(after - *before) << " ms\n"
                << "startup: total without the wait " << ms((firstFrame - start) + (after - *before))
                << " ms\n";
      return 0;
    }
  }
  std::cerr << "duvuve: the main screen did not come within a minute\n";
  return 1;
}

int RunGame(const app::Options& o, std::uint64_t seed) {
  std::string error;
  std::string dir = duv::ResolveDataDir(o.dataDir, &error);
  if (dir.empty()) throw StartFailure(error);
  app::GameDef def;
  def.seed = seed;
  def.dataDir = dir;
  std::string logNote;
  if (o.dataDir.empty()) {
    // The player's own game: the log lives in the state folder, apart from the save.
    std::string logError;
    def.logDir = duv::ResolveStateDir(&logError);
    if (def.logDir.empty())
      std::cerr << "duvuve: " << logError << "; the log stays beside the save\n";
    else
      logNote = duv::MoveOldLog(dir, def.logDir);
  }
  def.window = true;
  def.realAudio = true;
  def.windowWidth = o.windowWidth;
  def.windowHeight = o.windowHeight;
  def.followLifecycle = true;
  def.dev = o.dev;
  // Every game is recorded, so the result windows can keep its battles for --replay last.
  def.keepReplaysDir = app::replay::ReplayDir(dir);
  std::error_code ec;
  std::filesystem::create_directories(def.keepReplaysDir, ec);
  def.recordPath = o.record;
  if (!o.record.empty()) {
    def.recordEcho = &std::cout;
  } else if (const std::string session = def.keepReplaysDir + "/session.duvr";
             !ec && duv::NotRegularReason(session).empty() &&
             std::ofstream(session, std::ios::binary | std::ios::app)) {
    def.recordPath = session;
    def.recordLimitBytes = app::replay::kSessionRecordingCap;
  } else {
    // A folder the game cannot write to still plays; only the replays are lost.
    std::cerr << "duvuve: battles are not kept for --replay last: cannot write in " << def.keepReplaysDir
              << "\n";
  }
  auto game = StartGame(def);
  if (!logNote.empty()) game->engine().log().Info(logNote);
#ifdef __EMSCRIPTEN__
  // The page owns the loop: the game goes to its frame callback and main() returns to the browser.
  web::RunInBrowser(std::move(game));
  return 0;
#else
  return game->RunWindowed();
#endif
}

duv::LogLevel TerminalLevel(int verbosity) {
  return verbosity >= 2   ? duv::LogLevel::Debug
         : verbosity == 1 ? duv::LogLevel::Info
                          : duv::LogLevel::Warning;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, &error);
  if (!options) {
    std::cerr << "duvuve: " << error << "\n";
    return app::kExitBadInput;
  }
  const app::Options& o = *options;
  if (o.help) {
    std::cout << app::HelpText();
    return app::kExitOk;
  }
  duv::Log::SetDefaultTerminalLevel(TerminalLevel(o.verbosity));
  if (o.version) {
    std::cout << "duvuve " << app::BuildVersion() << "\n";
    return app::kExitOk;
  }
  if (o.policy == "list") {
    for (const app::PolicyEntry& p : app::PolicyTable())
      std::cout << p.name << " " << p.colour << " " << p.description << "\n";
    return app::kExitOk;
  }
  if (duv::Result<void> assets = app::SettleAssetRoot(o.assets); !assets) {
    std::cerr << "duvuve: cannot start: " << assets.error() << "\n";
    return app::kExitStartFailed;
  }
  std::uint64_t seed = o.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  try {
    if (o.demo) return app::RunDemo(o.seed.value_or(1), std::cout);
    if (o.startupReport) return RunStartupReport(o);
    if (!o.replay.empty()) {
      app::replay::ReplayRunDef rd;
      rd.file = o.replay;
      rd.dataDir = o.dataDir;
      rd.headless = o.headless;
      rd.video = o.video;
      rd.from = o.from;
      rd.to = o.to;
      return app::replay::RunReplay(rd, std::cout, std::cerr);
    }
    if (!o.script.empty()) return RunScriptFile(o);
    if (o.balance) return app::RunBalanceCommand(o, std::cout, std::cerr);
    if (o.autoplay > 0) {
      if (o.policy == "all") {
        std::cerr << "duvuve: --autoplay plays one policy: " << app::PolicyNameList() << "\n";
        return app::kExitBadInput;
      }
      std::optional<app::TempDataDir> none;
      std::string dir = o.dataDir.empty() ? "" : DataDirFor(o, none);
      try {
        const std::string policy = o.policy.empty() ? "expert" : o.policy;
        return app::RunAutoplay(o.autoplay, o.seed.value_or(1), std::cout, policy, dir, o.record);
      } catch (const std::exception& ex) {
        throw StartFailure(
            ex.what());  // the game is built before the first battle; later failures are logged
      }
    }
    if (!o.screenshot.empty()) return RunScreenshot(o, o.seed.value_or(1));
    if (o.headless) {
      std::cerr << "duvuve: --headless needs --script FILE, --demo or --autoplay N (see --help)\n";
      return app::kExitBadInput;
    }
    return RunGame(o, seed);
  } catch (const StartFailure& ex) {
    std::cerr << "duvuve: cannot start: " << ex.what() << "\n";
    return app::kExitStartFailed;
  } catch (const duv::SceneLoadError& ex) {
    // The main scene is built after the launch scene's first seconds: its bad data is a start-up failure too.
    std::cerr << "duvuve: cannot start: " << ex.what() << "\n";
    return app::kExitStartFailed;
  } catch (const std::exception& ex) {
    std::cerr << "duvuve: " << ex.what() << "\n";
    return app::kExitLoggedError;
  }
}
