// Throwaway: screenshots of the flow's screens for a look. Deleted before hand-over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "content/Content.h"
#include "content/scenes/MainScene.h"
#include "content/ui/PackageAssembly.h"
#include "game/Registration.h"
#include "game/arena/ArenaScreens.h"
#include "game/data/InitData.h"
#include "game/flow/GameMainUI.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiController.h"

namespace {

// Renders screens of the game to image files through a hidden window, to be looked at rather than
// compared. Shot builds a new engine for each picture, calls `before` ahead of loading the main
// scene and `after` once two frames have run, then lets the given seconds pass and saves. So
// `before` suits stored preferences and `after` suits clicks, which need the screen to exist. The
// test at the end lists the pictures and is skipped unless DUV_SHOTS is set.
void Shot(const std::string& file, const std::function<void(duv::Engine&)>& before,
          const std::function<void(duv::Engine&)>& after, double seconds) {
  game::InitData::ClearForTests();
  duv::WindowDef wd;
  wd.hidden = true;
  std::string error;
  auto window = duv::Window::Create(wd, &error);
  // A failed ASSERT returns from Shot alone, so the later pictures are still tried; the clear at
  // the top of the next call makes up for the final one this return leaves out.
  ASSERT_TRUE(window) << error;
  duv::RuntimeDef rd;
  rd.seed = 7;
  auto engine = duv::CreateEngine(rd);
  engine->log().SetStderr(false);
  duv::RenderDef def;
  def.targetWidth = 540;
  def.targetHeight = 960;
  auto backend = duv::MakeGlRenderBackend(*window, def, &error);
  ASSERT_TRUE(backend) << error;
  auto& renderer = engine->AddSystem<duv::Renderer>(*engine, std::move(backend));
  game::RegisterBehaviours(*engine);
  content::RegisterContent(*engine);
  if (!engine->assets().LoadText("UI/DuvUve")) content::RegisterFolderPackage(*engine, "UI/DuvUve", "DuvUve");
  content::RegisterPictures(*engine, renderer);
  // An empty scene takes index 0 so that the main scene gets index 1, the one loaded below.
  engine->AddScene({"launch", [](duv::Engine&) {}});
  engine->AddScene({"main", content::BuildMainScene});
  before(*engine);
  engine->LoadSceneNow(1);
  engine->Run(2, 1.0 / 60);
  after(*engine);
  // Counted in frames of 1/60 s: 4.5 seconds gives 270, on top of the two already run.
  engine->Run(static_cast<int>(seconds * 60), 1.0 / 60);
  EXPECT_TRUE(renderer.SaveScreenshot(file));
  // The renderer's backend was made from the window, so the engine goes first.
  engine.reset();
  window.reset();
  game::InitData::ClearForTests();
}

auto Returning = [](duv::Engine& e) { e.Get<duv::Preferences>().SetInt("OpenStartUI", 1); };
auto Nothing = [](duv::Engine&) {};
void ShowChild(duv::Engine& e, const char* path) { e.Get<duv::UiRoot>().FindByPath(path)->SetVisible(true); }

TEST(ZzShot, Screens) {
  if (!std::getenv("DUV_SHOTS")) GTEST_SKIP();
  const std::string dir = "/tmp/flowshots/";
  Shot(dir + "main.png", Returning, Nothing, 1.0);
  Shot(dir + "first.png", Nothing, Nothing, 1.0);
  // The same click is caught after 36, 132 and 270 frames, to show successive stages of entering a
  // battle.
  Shot(dir + "match.png", Returning, [](duv::Engine& e) { e.Get<duv::UiRoot>().Click("MainUI/btn_game"); }, 0.6);
  Shot(dir + "match2.png", Returning, [](duv::Engine& e) { e.Get<duv::UiRoot>().Click("MainUI/btn_game"); }, 2.2);
  Shot(dir + "battle.png", Returning, [](duv::Engine& e) { e.Get<duv::UiRoot>().Click("MainUI/btn_game"); }, 4.5);
  Shot(dir + "name.png", Returning, [](duv::Engine& e) { e.Get<duv::UiRoot>().Click("MainUI/btn_name"); }, 0.5);
  Shot(dir + "set.png", Returning, [](duv::Engine& e) { e.Get<duv::UiRoot>().Click("MainUI/btn_set"); }, 0.5);
  Shot(dir + "boost.png", Returning, [](duv::Engine& e) { e.Get<duv::UiRoot>().Click("MainUI/btn_ll"); }, 0.5);
  Shot(dir + "boost3.png", Returning, [](duv::Engine& e) {
    // Stored before the click, so that the panel opens as it does for a size boost whose free use
    // has been taken.
    e.Get<duv::Preferences>().SetInt("Skill_tiji", 1);
    e.Get<duv::UiRoot>().Click("MainUI/btn_bd");
  }, 0.5);
  Shot(dir + "notice.png", Returning, [](duv::Engine& e) {
    ShowChild(e, "MainUI/max_up");
    e.Get<duv::UiRoot>().FindByPath("MainUI/max_up/n2")->AsText()->SetText(
        "根据你的实力，我们已经为您开启[size=80][color=#FF0000] 3 [/color][/size]人联机，请尽情享受战斗吧");
  }, 0.3);
  Shot(dir + "lock.png", Returning, [](duv::Engine& e) { ShowChild(e, "MainUI/scene_lock"); }, 0.3);
  Shot(dir + "tip.png", Returning, [](duv::Engine&) { game::GameMainUI::GetInstance()->OnSendTips("金币不足，快去战斗赚金币吧"); }, 0.5);
}

}  // namespace
