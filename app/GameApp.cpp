#include "app/GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "app/replay/Recorder.h"
#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "content/sounds/Sounds.h"
#include "game/Registration.h"
#include "platform/devui/DevUi.h"
#include "platform/input/Input.h"
#include "platform/render/DebugLines.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiRoot.h"

namespace app {

GameApp::GameApp(const GameDef& def)
    : followLifecycle_(def.followLifecycle), shareWindowExtent_(def.shareWindowExtent) {
  if (def.window) {
    duv::WindowDef wd;
    wd.hidden = def.hiddenWindow;
    if (def.windowWidth > 0 && def.windowHeight > 0) {
      wd.width = def.windowWidth;
      wd.height = def.windowHeight;
    }
    std::string error;
    window_ = duv::Window::Create(wd, &error);
    if (!window_) throw std::runtime_error("cannot open the game window: " + error);
  }
  duv::RuntimeDef rd;
  rd.seed = def.seed;
  rd.dataDir = def.dataDir;
  rd.logDir = def.logDir;
  rd.realAudio = def.realAudio;
  rd.mixer = {content::kSoundSampleRate, content::kSoundChannels};
  rd.adOverrides = def.adOverrides;
  if (!def.recordPath.empty()) rd.adOverrides.emplace_back("worker_thread", "false");
  engine_ = duv::CreateEngine(rd);
  if (def.quietTerminal) engine_->log().SetStderr(false);
  std::unique_ptr<duv::RenderBackend> backend;
  if (window_) {
    std::string error;
    duv::RenderDef& renderDef = renderDef_;
    // The developer panels draw over the finished picture; the engine (and so the panels) is made first.
    if (def.dev)
      renderDef.beforeSwap = [this] {
        if (devui_) devui_->DrawOverlay();
      };
    backend = duv::MakeGlRenderBackend(*window_, renderDef, &error);
    if (!backend) throw std::runtime_error("cannot draw in the game window: " + error);
  }
  renderer_ = &engine_->AddSystem<duv::Renderer>(*engine_, std::move(backend));
  if (def.dev) {
    duv::DevUiDef dd;
    dd.draw = window_ != nullptr;
    dd.window = window_ ? window_->sdlWindow() : nullptr;
    dd.glContext = window_ ? window_->glContext() : nullptr;
    devui_ = &engine_->AddSystem<duv::DevUi>(*engine_, dd);
    engine_->AddSystem<duv::DebugLines>();
  }
  game::RegisterBehaviours(*engine_);
  content::RegisterContent(*engine_);
  if (window_) content::RegisterPictures(*engine_, *renderer_);
  content::RegisterScenes(*engine_);
  if (window_) {
    // Typing goes to the focused input field (the name editor).
    auto& ui = engine_->Get<duv::UiRoot>();
    window_->SetTextHandlers(
        [this, &ui](std::string_view text) {
          if (recorder_) recorder_->Note({.kind = replay::Event::Kind::Type, .text = std::string(text)});
          ui.TypeText(text);
        },
        [this, &ui] {
          if (recorder_) recorder_->Note({.kind = replay::Event::Kind::Backspace});
          ui.DeleteBackward();
        });
  }
  if (def.prepare) def.prepare(*engine_);
  if (!def.recordPath.empty()) {
    replay::RecordDef record;
    record.path = def.recordPath;
    record.limitBytes = def.recordLimitBytes;
    record.keepDir = def.keepReplaysDir;
    record.seed = def.seed;
    record.dev = def.dev;
    record.echo = def.recordEcho;
    recorder_ = std::make_unique<replay::Recorder>(*engine_, record);
  }
  engine_->LoadSceneNow(0);
}

GameApp::~GameApp() {
  // The engine's objects and renderer go before the window whose GL context they use.
  engine_.reset();
  window_.reset();
  recorder_.reset();
}

bool GameApp::PollWindow() {
  if (!window_) return true;
  auto& input = engine_->Get<duv::Input>();
  if (devui_) {
    // The panels see events first, so typing into a panel does not also steer or press keys in the game.
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (!devui_->HandleEvent(ev)) window_->HandleEvent(ev, &input);
    return !window_->quitRequested();
  }
  return window_->PollEvents(&input);
}

void GameApp::ShareWindowExtent() {
  auto* ui = engine_->Find<duv::UiRoot>();
  const duv::Letterbox box = window_->drawableLetterbox();
  if (!ui || box.scale <= 0 || box.width <= 0) return;
  // The design surface sits in the window at the letterbox; the window round it, in the root's pixels.
  const float k = ui->width() / box.width;
  ui->SetWindowExtent({-box.x * k, -box.y * k, static_cast<float>(window_->drawableWidth()) * k,
                       static_cast<float>(window_->drawableHeight()) * k});
}

bool GameApp::Step(double dt) {
  if (!PollWindow()) return false;
  if (window_) {
    if (!HandleLifecycle()) return false;
    if (paused_) return true;
  }
  if (window_ && shareWindowExtent_) ShareWindowExtent();
  if (recorder_) recorder_->BeforeFrame();
  engine_->Step(dt);
  if (recorder_) recorder_->AfterFrame();
  return true;
}

namespace {

// A frame may count up to this much time: what the engine's fixed steps catch up on in one frame (25 of
// 0.02 s). A slow frame then still moves every timed wait on by its real length, while a stall (a
// breakpoint, a dragged window) does not fling the game forward.
constexpr double kMaxFrameStep = 0.5;

// The offscreen and dummy drivers accept a swap interval but never wait for one.
bool SwapWaits(duv::Window* window) {
  if (!window || !window->vsync()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string_view name = driver ? driver : "";
  return name != "offscreen" && name != "dummy";
}

}  // namespace

bool GameApp::Frame() {
  if (!pacer_) pacer_ = std::make_unique<duv::FramePacer>(SwapWaits(window_.get()) ? 0 : 60, kMaxFrameStep);
  if (!recorder_) return Step(pacer_->Tick());
  // Whole 1/60 s frames, as many as real time asks: none on a faster display's in-between refresh, up to
  // four after a slow one (so a stall does not fling the game on), only the last of them drawn, so a slow
  // machine keeps the game's pace.
  constexpr double kFrame = 1.0 / 60;
  owedFrames_ += pacer_->Tick() / kFrame;
  const int steps = std::clamp(static_cast<int>(owedFrames_ + 0.25), 0, 4);
  owedFrames_ = std::clamp(owedFrames_ - steps, 0.0, 1.0);
  if (steps == 0) {
    if (!PollWindow()) return false;
    if (renderer_) renderer_->RenderNow();
    return true;
  }
  bool open = true;
  for (int i = 0; i < steps && open; ++i) {
    if (renderer_) renderer_->SetFrameDrawing(i + 1 == steps);
    open = Step(kFrame);
  }
  if (renderer_) renderer_->SetFrameDrawing(true);
  return open;
}

int GameApp::RunWindowed() {
  while (Frame()) {
    if (paused_) SDL_WaitEventTimeout(nullptr, 100);  // away from the screen: wake for events, not frames
  }
  return 0;
}

}  // namespace app
