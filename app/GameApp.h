// The whole game assembled: the runtime's engine, the game's behaviours, the content and the scenes, with or
// without a window. The executable, the script runner and the autoplayer all drive one of these.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/GlRenderBackend.h"

namespace duv {
class Window;
class Renderer;
class DevUi;
class FramePacer;
}  // namespace duv

namespace app {

namespace replay {
class Recorder;
}

struct GameDef {
  std::uint64_t seed = 1;
  std::string dataDir;         // "" keeps the saved state in memory
  std::string logDir;          // where duvuve.log goes; "" is the data folder
  bool quietTerminal = false;  // the log writes nothing to the terminal (the simulator's battles on threads)
  bool window = false;         // open a window and draw; otherwise headless
  bool hiddenWindow = false;
  int windowWidth = 0, windowHeight = 0;  // points; 0 keeps the window's default size
  bool realAudio = false;
  bool dev = false;  // developer panels: drawn in a window, clickable by scripts headless
  // The played game: away from the screen it stands still, the back key closes or leaves. Scripts and
  // screenshots in a window keep their own time whatever the window's focus.
  bool followLifecycle = false;
  // Tell the UI root where the window's edges are every frame (a replay gives the recorded ones instead).
  bool shareWindowExtent = true;
  std::vector<std::pair<std::string, std::string>> adOverrides;
  // Replays: record the run into this file (the ad network then reports on the main thread, so the run can
  // be played again); keep a copy at each result shown in `keepReplaysDir`.
  std::string recordPath;
  std::int64_t recordLimitBytes = 0;  // the recording ends at this size (0: no limit)
  std::string keepReplaysDir;
  std::ostream* recordEcho = nullptr;  // where each recorded result line is also printed
  // Runs once the engine exists, before the first scene loads (a replay writes the saved state here).
  std::function<void(duv::Engine&)> prepare;
};

class GameApp {
 public:
  // Builds everything and loads the launch scene. Throws std::runtime_error with one line on bad data or
  // settings (a configuration text, the ad settings, the data folder, no window when one was asked for).
  explicit GameApp(const GameDef& def);
  ~GameApp();

  duv::Engine& engine() { return *engine_; }
  duv::Renderer* renderer() { return renderer_; }
  duv::Window* window() { return window_.get(); }
  replay::Recorder* recorder() { return recorder_.get(); }
  // One frame of `dt` real seconds: window events (when windowed), then the engine's frame.
  // False once the window was closed.
  bool Step(double dt);
  // One frame of the window's loop at the display's pace: waits out the rest of the frame where nothing else
  // paces it (no vsync, or an offscreen driver), then steps by the real time since the last frame. False once
  // the window was closed. A browser's main loop calls this once a frame. A recorded run steps whole
  // 1/60 s frames instead, as many as real time asks (what a replay plays back).
  bool Frame();
  // Frame() until the window is closed.
  int RunWindowed();
  // True while the window is away (no focus, minimised, in the background): the game clock, the sounds and
  // the ad network's clock stand still, and Step draws nothing.
  bool paused() const { return paused_; }

 private:
  bool PollWindow();  // the window's events into the input; false once it was closed
  std::unique_ptr<replay::Recorder> recorder_;  // outlives the engine, whose objects mark results on it
  // Lifecycle notices of the window, after its events (GameLifecycle.cpp). False once the game should end.
  bool HandleLifecycle();
  // Tells the UI root where the window's edges are, for the objects anchored to them.
  void ShareWindowExtent();
  void Suspend();
  void Resume();
  void GoBack();
  void RebuildGraphics();

  std::unique_ptr<duv::Window> window_;
  std::unique_ptr<duv::Engine> engine_;
  duv::Renderer* renderer_ = nullptr;
  duv::DevUi* devui_ = nullptr;
  std::unique_ptr<duv::FramePacer> pacer_;
  double owedFrames_ = 0;     // a recorded run's real time not yet stepped, in frames
  duv::RenderDef renderDef_;  // kept to build the GL back-end again after a lost context
  bool followLifecycle_ = false;
  bool shareWindowExtent_ = true;
  bool paused_ = false;
};

}  // namespace app
