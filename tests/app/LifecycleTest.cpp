// The game's lifecycle in a window, driven by SDL events pushed as the system would send them.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app/GameApp.h"
#include "game/arena/InputManager.h"
#include "game/flow/GameMainUI.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/devui/DevUi.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiRoot.h"
#include "tests/support/LoggedErrors.h"

namespace {

void PushWindowEvent(app::GameApp& game, Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = SDL_GetWindowID(game.window()->sdlWindow());
  SDL_PushEvent(&e);
}
void Push(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}
void PushBackKey() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&e);
}

std::unique_ptr<app::GameApp> MakeGame(bool adWorker, bool dev = false) {
  app::GameDef def;
  def.dev = dev;
  def.window = true;
  def.hiddenWindow = true;
  def.realAudio = true;
  def.followLifecycle = true;
  if (!adWorker) def.adOverrides = {{"worker_thread", "false"}};
  auto game = std::make_unique<app::GameApp>(def);
  return game;
}

// Nothing of the lifecycle may log an error (a rebuild that failed, a click that threw).
void ExpectNoErrors(app::GameApp& game) {
  duv::test::LoggedErrorCheck().Verify(game.engine().log());
}

// Steps until the main screen is up with the launch splash closed.
void ToMainScreen(app::GameApp& game) {
  auto& ads = game.engine().Get<duv::SimulatedAdNetwork>();
  for (int f = 0; f < 60 * 5 && !game::GameMainUI::GetInstance(game.engine()); ++f)
    ASSERT_TRUE(game.Step(1.0 / 60));
  for (int f = 0; f < 60 && ads.Screen().shown; ++f) {
    ads.CloseShownAd();
    ASSERT_TRUE(game.Step(1.0 / 60));
  }
  ASSERT_TRUE(game::GameMainUI::GetInstance(game.engine()));
}

TEST(LifecycleTest, AwayFromTheScreenTheClocksAndSoundsStandStillAndGoOnAfter) {
  struct Case {
    const char* what;
    std::function<void(app::GameApp&)> leave, back;
  } cases[] = {
      {"focus", [](app::GameApp& g) { PushWindowEvent(g, SDL_WINDOWEVENT_FOCUS_LOST); },
       [](app::GameApp& g) { PushWindowEvent(g, SDL_WINDOWEVENT_FOCUS_GAINED); }},
      {"minimised", [](app::GameApp& g) { PushWindowEvent(g, SDL_WINDOWEVENT_MINIMIZED); },
       [](app::GameApp& g) { PushWindowEvent(g, SDL_WINDOWEVENT_RESTORED); }},
      {"background",
       [](app::GameApp&) { Push(SDL_APP_WILLENTERBACKGROUND), Push(SDL_APP_DIDENTERBACKGROUND); },
       [](app::GameApp&) { Push(SDL_APP_WILLENTERFOREGROUND), Push(SDL_APP_DIDENTERFOREGROUND); }},
      {"covered", [](app::GameApp& g) { g.window()->SetCovered(true); },
       [](app::GameApp& g) { g.window()->SetCovered(false); }},
  };
  auto game = MakeGame(/*adWorker=*/true);
  auto& engine = game->engine();
  auto& ads = engine.Get<duv::SimulatedAdNetwork>();
  ASSERT_FALSE(engine.Get<duv::Audio>().isSilent());
  std::vector<float> tone(44100 * 20, 0.1f);  // 10 s of stereo: sounding the whole test
  duv::PlayOneShot(engine, duv::AudioClip::FromFloat("tone", tone, 44100, 2));
  ASSERT_TRUE(game->Step(1.0 / 60));
  ASSERT_EQ(Mix_Paused(-1), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.leave(*game);
    ASSERT_TRUE(game->Step(1.0 / 60));
    EXPECT_TRUE(game->paused());
    const double gameTime = engine.time().time(), adTime = ads.NowSeconds();
    for (int f = 0; f < 5; ++f) {
      SDL_Delay(10);  // real time passes; the game's clocks must not see it
      ASSERT_TRUE(game->Step(1.0 / 60));
    }
    EXPECT_EQ(engine.time().time(), gameTime);
    EXPECT_EQ(ads.NowSeconds(), adTime);
    EXPECT_GT(Mix_Paused(-1), 0);

    c.back(*game);
    ASSERT_TRUE(game->Step(1.0 / 60));
    EXPECT_FALSE(game->paused());
    EXPECT_GT(engine.time().time(), gameTime);
    EXPECT_EQ(Mix_Paused(-1), 0);
    SDL_Delay(10);
    EXPECT_GT(ads.NowSeconds(), adTime);
  }
  ExpectNoErrors(*game);
}

TEST(LifecycleTest, TheBackKeyClosesTheTopWindowOrLeavesFromTheMainScreen) {
  auto game = MakeGame(/*adWorker=*/false);
  ToMainScreen(*game);
  auto& ui = game->engine().Get<duv::UiRoot>();
  // A shown ad goes first.
  auto& ads = game->engine().Get<duv::SimulatedAdNetwork>();
  if (ui.FindByPath("MainUI/Startui/btn_fire")) {
    ASSERT_TRUE(ui.Click("MainUI/Startui/btn_fire"));
    ASSERT_TRUE(game->Step(1.0 / 60));
  }
  ASSERT_TRUE(ui.Click("MainUI/btn_set"));
  for (int f = 0; f < 60; ++f) ASSERT_TRUE(game->Step(1.0 / 60));
  ASSERT_TRUE(ui.FindByPath("SetUI") && ui.FindByPath("SetUI")->visibleInTree());

  PushBackKey();
  for (int f = 0; f < 60; ++f)
    ASSERT_TRUE(game->Step(1.0 / 60)) << "the back key left the game with a window up";
  duv::UiObject* set = ui.FindByPath("SetUI");
  EXPECT_TRUE(!set || !set->visibleInTree());
  EXPECT_FALSE(ads.Screen().shown);

  // In a battle with nothing shown, the back key does nothing.
  game::InputManager::GetInstance(game->engine())->isBattle = true;
  PushBackKey();
  EXPECT_TRUE(game->Step(1.0 / 60));
  game::InputManager::GetInstance(game->engine())->isBattle = false;

  PushBackKey();
  EXPECT_FALSE(game->Step(1.0 / 60));
  ExpectNoErrors(*game);
}

// A reset GL context: the back-end's objects are made again and the same scene draws the same picture. The
// window is away meanwhile (a phone loses its context in the background), so the scene holds still.
TEST(LifecycleTest, ALostContextIsRebuiltWithoutLosingTheScene) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "with the developer panels" : "the game alone");
    auto game = MakeGame(/*adWorker=*/false, dev);
    ToMainScreen(*game);
    PushWindowEvent(*game, SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(game->Step(1.0 / 60));
    duv::Image before, after;
    ASSERT_TRUE(game->renderer()->ReadFrame(before));
    const std::size_t objects = game->engine().roots().size();
    Push(SDL_RENDER_DEVICE_RESET);
    ASSERT_TRUE(game->Step(1.0 / 60));
    ASSERT_FALSE(game->renderer()->isHeadless());
    ASSERT_TRUE(game->renderer()->ReadFrame(after));
    EXPECT_EQ(game->engine().roots().size(), objects);
    ASSERT_EQ(before.width, after.width);
    ASSERT_EQ(before.height, after.height);
    // The new glyph atlas packs its glyphs in another order, which may move a sample by one step; a
    // texture, mesh or text missing after the rebuild moves whole areas.
    int worst = 0;
    for (std::size_t i = 0; i < before.pixels.size(); ++i)
      worst = std::max(worst, std::abs(int(before.pixels[i]) - int(after.pixels[i])));
    EXPECT_LE(worst, 2) << "the picture changed across the rebuild";
    if (dev) {
      EXPECT_TRUE(game->engine().Get<duv::DevUi>().drawing());
    }
    PushWindowEvent(*game, SDL_WINDOWEVENT_RESTORED);
    for (int f = 0; f < 10; ++f) ASSERT_TRUE(game->Step(1.0 / 60));
    ExpectNoErrors(*game);
  }
}

// A script or screenshot in a window keeps its own time: focus comes and goes while a tester works.
TEST(LifecycleTest, RunsThatKeepTheirOwnTimeIgnoreFocus) {
  app::GameDef def;
  def.window = true;
  def.hiddenWindow = true;
  def.adOverrides = {{"worker_thread", "false"}};
  app::GameApp game(def);
  PushWindowEvent(game, SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(game.Step(1.0 / 60));
  const double t = game.engine().time().time();
  ASSERT_TRUE(game.Step(1.0 / 60));
  EXPECT_FALSE(game.paused());
  EXPECT_GT(game.engine().time().time(), t);
  PushWindowEvent(game, SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(game.Step(1.0 / 60));
  ExpectNoErrors(game);
}

}  // namespace
