// The game's answer to the window's lifecycle: standing still while away from the screen, the system's back
// key, and a lost GL context.
#include <SDL.h>

#include "app/GameApp.h"
#include "game/arena/InputManager.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/Audio.h"
#include "platform/devui/DevUi.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiWindow.h"

namespace app {

bool GameApp::HandleLifecycle() {
  if (window_->TakeContextLoss()) RebuildGraphics();
  int backPresses = window_->TakeBackPresses();
  if (!followLifecycle_) return !window_->quitRequested();
  for (; backPresses > 0 && !window_->quitRequested(); --backPresses) GoBack();
  if (window_->away() != paused_) window_->away() ? Suspend() : Resume();
  return !window_->quitRequested();
}

void GameApp::Suspend() {
  paused_ = true;
  engine_->Get<duv::Audio>().SetSuspended(true);
  engine_->Get<duv::SimulatedAdNetwork>().SetClockPaused(true);
  // Every change is written as it is made; what the disk refused earlier gets its chance now, since a phone
  // may end an app in the background without a word.
  auto& prefs = engine_->Get<duv::Preferences>();
  if (prefs.HasUnsavedValues()) prefs.RetryUnsaved();
  prefs.Checkpoint();
  engine_->log().Info("lifecycle: away from the screen; the game stands still");
}

void GameApp::Resume() {
  paused_ = false;
  engine_->Get<duv::SimulatedAdNetwork>().SetClockPaused(false);
  engine_->Get<duv::Audio>().SetSuspended(false);
  engine_->log().Info("lifecycle: back on the screen");
}

// What a phone's back key means here: an ad on screen closes first; then the topmost shown window closes
// through its own back or close button, as a tap would; a window without one (a battle's result) waits for
// the player's choice. With nothing shown, the main screen leaves the game and a battle goes on.
void GameApp::GoBack() {
  if (engine_->Get<duv::SimulatedAdNetwork>().CloseShownAd()) return;
  auto& ui = engine_->Get<duv::UiRoot>();
  for (std::size_t i = ui.numChildren(); i-- > 0;) {
    duv::UiObject& o = ui.GetChildAt(i);
    if (o.kind() != duv::UiKind::Window || !o.visible()) continue;
    auto& window = static_cast<duv::UiWindow&>(o);
    if (!window.isShowing()) continue;
    std::string name = o.name();
    if (name.empty() && window.contentPane()) name = window.contentPane()->name();
    for (const char* button : {"btn_back", "btn_close"}) {
      std::string path = name + "/" + button;
      if (ui.FindByPath(path)) {
        // Refused as a tap would be (a second click this frame, a button not yet active): the window stays.
        if (!ui.Click(path))
          engine_->log().Debug("lifecycle: the back key's click on " + path + " was refused");
        return;
      }
    }
    return;
  }
  game::InputManager* arena = game::InputManager::GetInstance(*engine_);
  if (arena && arena->isBattle) return;
  window_->RequestQuit();
}

// The scene, the image registry and the UI are on the CPU side and untouched; only the back-end's GL objects
// (programs, mesh buffers, textures, the glyph atlas) are made again in the new context.
void GameApp::RebuildGraphics() {
  window_->MakeCurrent();
  std::string error;
  if (renderer_->RebuildBackend([&] { return duv::MakeGlRenderBackend(*window_, renderDef_, &error); })) {
    engine_->log().Info("lifecycle: the GL context was lost; programs, meshes and textures made again");
    if (devui_) devui_->RebuildGraphics();
    renderer_->RenderNow();  // the scene as it stands, at once, even while the clock stands still
  } else
    engine_->log().Error("lifecycle: the GL context was lost and cannot be rebuilt: " + error);
}

}  // namespace app
