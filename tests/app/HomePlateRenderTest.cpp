// The player's name over the home screen's top, drawn by the real game at the phone's 1080 × 1920: a plate
// of about 48 pixels of text under the title and left of the boost column, and one line however long the
// name. Its ink is what changes in the frame when the plate is taken away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "game/arena/RotateVector3.h"
#include "game/data/DataInfos.h"
#include "game/flow/GameMainUI.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "tests/support/LoggedErrors.h"

namespace {

struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0; }
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

Box Changed(const duv::Image& a, const duv::Image& b) {
  Box box;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t *p = a.at(x, y), *q = b.at(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 48) continue;
      box.x0 = std::min(box.x0, x);
      box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x);
      box.y1 = std::max(box.y1, y);
    }
  return box;
}

TEST(HomePlateRenderTest, TheHomeNameIsAPlateUnderTheTitleAndClearOfTheButtons) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  app::GameDef def;
  def.window = true;
  def.hiddenWindow = true;
  def.windowWidth = 1080;
  def.windowHeight = 1920;
  def.adOverrides = {{"worker_thread", "false"}};
  // A player past the first-run overlay, which would dim the screen.
  def.prepare = [](duv::Engine& e) { e.Get<duv::Preferences>().SetInt("OpenStartUI", 1); };
  std::unique_ptr<app::GameApp> game;
  try {
    game = std::make_unique<app::GameApp>(def);
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no offscreen window: " << e.what();
  }
  duv::Renderer& renderer = *game->renderer();
  renderer.SetFrameDrawing(false);
  auto& ads = game->engine().Get<duv::SimulatedAdNetwork>();
  for (int f = 0; f < 60 * 5 && !game::GameMainUI::GetInstance(game->engine()); ++f)
    ASSERT_TRUE(game->Step(1.0 / 60));
  for (int f = 0; f < 60 && ads.Screen().shown; ++f) {
    ads.CloseShownAd();
    ASSERT_TRUE(game->Step(1.0 / 60));
  }
  game::GameMainUI* hub = game::GameMainUI::GetInstance(game->engine());
  ASSERT_TRUE(hub);
  renderer.SetFrameDrawing(true);
  // The showcase tops spin whatever the clock: out of the picture, they leave the plate alone to differ.
  for (game::RotateVector3* spin : game->engine().FindAll<game::RotateVector3>())
    spin->gameObject().SetActive(false);

  struct Case {
    const char* what;
    std::string name;
  };
  const Case cases[] = {
      {"a short name", "玩家小明"},
      {"a name far wider than the plate", "一二三四五六七八九十一二三四五六七八九十"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->engine().Get<duv::Preferences>().SetString(game::DataInfos::Player_Name, c.name);
    hub->OnPlayer();
    // The new top settles on the floor; then the clock stands, so that only the plate differs between the
    // two frames.
    game->engine().time().SetTimeScale(1);
    for (int f = 0; f < 60; ++f) ASSERT_TRUE(game->Step(1.0 / 60));
    game->engine().time().SetTimeScale(0);
    ASSERT_TRUE(game->Step(1.0 / 60));
    duv::Image with, without;
    ASSERT_TRUE(renderer.ReadFrame(with));
    ASSERT_EQ(with.width, 1080);
    duv::GameObject* bar = hub->player ? hub->player->Find("HeadBar") : nullptr;
    ASSERT_TRUE(bar);
    bar->SetActive(false);
    ASSERT_TRUE(game->Step(1.0 / 60));
    ASSERT_TRUE(renderer.ReadFrame(without));
    const Box ink = Changed(with, without);
    ASSERT_FALSE(ink.empty()) << "the plate shows";
    // 48 pixels of text, its outline and its shadow.
    EXPECT_LE(ink.height(), 64) << "text about 48 pixels tall";
    EXPECT_GE(ink.height(), 36) << "still a name one reads";
    EXPECT_LE(ink.width(), 480) << "the plate's width is capped";
    EXPECT_GT(ink.y0, 540) << "under the title";
    EXPECT_LT(ink.x1, 900) << "left of the boost column";
    EXPECT_GT(ink.x0, 180);
  }
  duv::test::LoggedErrorCheck().Verify(game->engine().log());
}

}  // namespace
