// A whole game in a test: the runtime's engine, the game's behaviours, the content and the main scene, run
// headless with exact frame times. Ads deliver on the main thread so every run is the same.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/scenes/LaunchScene.h"
#include "content/scenes/MainScene.h"
#include "game/Registration.h"
#include "game/ads/AdsManager.h"
#include "game/data/InitData.h"
#include "game/flow/GameMainUI.h"
#include "game/menus/BattleUI.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiRoot.h"
#include "tests/support/LoggedErrors.h"

namespace game::testing {

class GameFixture : public ::testing::Test {
 protected:
  // Builds the engine; call StartMain() to open the main scene (a test may seed preferences first).
  void SetUp() override {
    duv::RuntimeDef def;
    def.seed = seed;
    def.adOverrides = {{"worker_thread", "false"}};
    engine = duv::CreateEngine(def);
    engine->log().SetStderr(false);
    engine->log().SetCapture(true);
    RegisterBehaviours(*engine);
    BeforeContent();
    content::RegisterContent(*engine);
    // With ads, the launch scene carries the ad client and facade and opens the main scene by itself.
    std::function<void(duv::Engine&)> launch = [](duv::Engine&) {};
    if (withAds) launch = content::BuildLaunchScene;
    engine->AddScene({"launch", launch});
    engine->AddScene({"main", content::BuildMainScene});
  }
  // Runs before the content is registered: a fixture may register other tables or its own content first.
  virtual void BeforeContent() {}
  void TearDown() override {
    if (engine) loggedErrors.Verify(engine->log());
    engine.reset();
  }

  // The test provokes an error containing `text` on purpose: it must be logged, and fails nothing.
  void ExpectLoggedError(std::string text) { loggedErrors.Expect(std::move(text)); }

  void StartMain(int frames = 2) {
    engine->LoadSceneNow(1);
    Frames(frames);
  }
  // A new run over the same saved state: the screens go, and the main scene is built again.
  void Restart(int frames = 2) {
    ui().Dispose();
    engine->LoadSceneNow(1);
    Frames(frames);
  }
  // Opens the launch scene (set withAds first), whose ad facade opens the main scene 2.5 s later.
  void StartFromLaunch() {
    engine->LoadSceneNow(0);
    Seconds(2.6);
  }
  void Frames(int n) { engine->Run(n, 1.0 / 60); }
  void Seconds(double s) { engine->Run(static_cast<int>(s * 60 + 0.5), 1.0 / 60); }
  duv::Preferences& prefs() { return engine->Get<duv::Preferences>(); }
  duv::UiRoot& ui() { return engine->Get<duv::UiRoot>(); }
  GameMainUI& hub() { return *GameMainUI::GetInstance(*engine); }
  // The ad client's ready flags (a fixture made with ads, once the launch scene has run a frame).
  AdReadyFlags& adFlags() { return AdsManager::GetInstance(*engine)->flags(); }
  // The battle HUD's knock-out animation; empty until the HUD was first shown.
  duv::Ref<duv::UiTransition> HudT0() {
    BattleUI* hud = hub().gcom_battleui.get();
    return hud ? hud->t0 : duv::Ref<duv::UiTransition>();
  }
  // Clicks a UI object by path and runs the frame that delivers it.
  void Tap(const std::string& path) {
    auto r = ui().Click(path);
    ASSERT_TRUE(r.clicked) << path << ": " << r.reason;
    Frames(1);
  }
  std::string Text(const std::string& path) {
    duv::UiObject* o = ui().FindByPath(path);
    duv::UiText* t = o ? o->AsText() : nullptr;
    return t ? t->text() : "<no text at " + path + ">";
  }
  bool Visible(const std::string& path) {
    duv::UiObject* o = ui().FindByPath(path);
    return o && o->visibleInTree();
  }

  std::uint64_t seed = 7;
  bool withAds = false;  // set in a derived fixture's constructor
  std::unique_ptr<duv::Engine> engine;
  duv::test::LoggedErrorCheck loggedErrors;
};

}  // namespace game::testing
