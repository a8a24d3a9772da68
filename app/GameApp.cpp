#include "app/GameApp.h"

#include <stdexcept>

#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "game/Registration.h"
#include "platform/input/Input.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"

namespace app {

GameApp::GameApp(const GameDef& def) {
  if (def.window) {
    duv::WindowDef wd;
    wd.hidden = def.hiddenWindow;
    std::string error;
    window_ = duv::Window::Create(wd, &error);
    if (!window_) throw std::runtime_error("cannot open the game window: " + error);
  }
  duv::RuntimeDef rd;
  rd.seed = def.seed;
  rd.dataDir = def.dataDir;
  rd.realAudio = def.realAudio;
  rd.adOverrides = def.adOverrides;
  engine_ = duv::CreateEngine(rd);
  std::unique_ptr<duv::RenderBackend> backend;
  if (window_) {
    std::string error;
    backend = duv::MakeGlRenderBackend(*window_, {}, &error);
    if (!backend) throw std::runtime_error("cannot draw in the game window: " + error);
  }
  renderer_ = &engine_->AddSystem<duv::Renderer>(*engine_, std::move(backend));
  game::RegisterBehaviours(*engine_);
  content::RegisterContent(*engine_);
  if (window_) content::RegisterPictures(*engine_, *renderer_);
  content::RegisterScenes(*engine_);
  engine_->LoadSceneNow(0);
}

GameApp::~GameApp() {
  // The engine's objects and renderer go before the window whose GL context they use.
  engine_.reset();
  window_.reset();
}

bool GameApp::Step(double dt) {
  if (window_ && !window_->PollEvents(&engine_->Get<duv::Input>())) return false;
  engine_->Step(dt);
  return true;
}

int GameApp::RunWindowed() {
  duv::FramePacer pacer(window_ && window_->vsync() ? 0 : 60);
  while (Step(pacer.Tick())) {
  }
  return 0;
}

}  // namespace app
