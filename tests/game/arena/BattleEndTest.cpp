// How a battle ends: the last bot out slows the game, zooms the camera and brings the victory window; the
// player's top on the outside ground or the wall brings the defeat window; the HUD counts every frame.
#include <gtest/gtest.h>

#include <string>

#include "game/arena/CameraManage.h"
#include "game/flow/ArenaScreens.h"
#include "game/menus/BattleUI.h"
#include "game/results/FailedUI.h"
#include "game/results/SuccessUI.h"
#include "platform/core/Camera.h"
#include "platform/ui/UiTransition.h"
#include "tests/game/arena/ArenaFixture.h"

namespace game::testing {
namespace {

using BattleEndTest = ArenaFixture;

bool Showing(const duv::Ref<BattleUI>& w) {
  return w && w->isShowing();
}
bool Showing(const duv::Ref<FailedUI>& w) {
  return w && w->isShowing();
}
bool Showing(const duv::Ref<SuccessUI>& w) {
  return w && w->isShowing();
}

TEST_F(BattleEndTest, LastBotOutHalvesTimeZoomsForOneGameSecondThenShowsVictory) {
  duv::GameObject& first = MakeBot({1, 0, 0});
  duv::GameObject& last = MakeBot({-1, 0, 1});
  duv::GameObject& plane = Tagged("plane");
  hub().enemy_total_number = 2;
  Frames(2);
  SetBattle(true);
  duv::Camera& cam = *engine->mainCamera();
  const float fov = cam.fieldOfView;

  Touch(first, plane);
  EXPECT_TRUE(steering().isBattle) << "one bot is still in";
  EXPECT_FALSE(engine->log().Contains("镜头运动"));

  Touch(last, plane);
  EXPECT_TRUE(engine->log().Contains("镜头运动"));
  EXPECT_FALSE(steering().isBattle);
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.5f);
  const duv::GameObject* celebration = engine->assets().Template(hub().playerDatas.shengli);
  ASSERT_TRUE(celebration);
  EXPECT_TRUE(top().Find(celebration->name())) << "the celebration rides on the player's top";

  // One second of game time is two of real time at half speed.
  Seconds(1);
  EXPECT_LT(cam.fieldOfView, fov);
  EXPECT_GT(cam.fieldOfView, 3.5f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(cam.fieldOfView, 3.5f);
  ASSERT_TRUE(hub().gcom_successui) << "made when the zoom ends";
  EXPECT_FALSE(Showing(hub().gcom_successui));

  // 0.4 s of game time later, still at half speed: 0.8 s of frames.
  Seconds(0.75);
  EXPECT_FALSE(Showing(hub().gcom_successui));
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.5f);
  Seconds(0.1);
  EXPECT_TRUE(Showing(hub().gcom_successui));
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1);
}

TEST_F(BattleEndTest, PlayersTopOnTheOutsideGroundOrTheWallBringsTheDefeatWindow) {
  struct Case {
    const char* tag;
    bool battle;
    bool defeat;
  };
  const Case cases[] = {
      {"plane", true, true},  {"weiqiang", true, true}, {"plane", false, true},
      {"enemy", true, false}, {"", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.battle ? " in battle" : " outside a battle"));
    if (FailedUI* w = hub().gcom_failedui.get()) w->HideImmediately();
    ShowBattleHud(*engine);
    CameraManage::GetInstance(*engine)->isFollowPlayer = true;
    SetBattle(c.battle);
    Frames(1);

    Touch(top(), Tagged(c.tag));
    Frames(1);
    EXPECT_EQ(Showing(hub().gcom_failedui), c.defeat);
    EXPECT_EQ(Showing(hub().gcom_battleui), !c.defeat);
    EXPECT_EQ(CameraManage::GetInstance(*engine)->isFollowPlayer, !c.defeat);
    if (c.defeat) {
      EXPECT_FALSE(steering().isBattle) << "the defeat window ends the battle";
    }
  }
}

TEST_F(BattleEndTest, ATopThatFallsOffTheStageLosesAndIsLeftToFall) {
  ShowBattleHud(*engine);
  CameraManage::GetInstance(*engine)->isFollowPlayer = true;
  SetBattle(true);
  top().transform().SetPosition({kArenaRadius + 1.5f, 0, 0});
  Seconds(1.5);
  EXPECT_TRUE(Showing(hub().gcom_failedui));
  EXPECT_FALSE(Showing(hub().gcom_battleui));
  EXPECT_FALSE(CameraManage::GetInstance(*engine)->isFollowPlayer);
  EXPECT_TRUE(top().activeSelf());
}

// A real level-1 battle: the HUD counts both bots, then a knock-out credited to the player and one that is
// not.
TEST_F(BattleEndTest, HudCountsBotsAndKnockOutsEveryFrameOfABattle) {
  Tap("MainUI/btn_game");
  for (int i = 0; i < 60 * 20 && !steering().isBattle; ++i) Frames(1);
  ASSERT_TRUE(steering().isBattle);
  ASSERT_EQ(hub().enemy_list.size(), 2u);
  EXPECT_EQ(Text("BattleUI/txt_duishou"), "敌人：2");
  EXPECT_EQ(Text("BattleUI/txt_jisha"), "击杀：0");
  duv::GameObject& a = *hub().enemy_list[0].get();
  duv::GameObject& b = *hub().enemy_list[1].get();
  duv::GameObject& plane = Tagged("plane");
  HudT0()->Stop();

  Touch(a, top(), (a.transform().position() + top().transform().position()) * 0.5f);
  Touch(a, plane);
  Frames(1);
  EXPECT_EQ(Text("BattleUI/txt_duishou"), "敌人：1");
  EXPECT_EQ(Text("BattleUI/txt_jisha"), "击杀：1");
  EXPECT_TRUE(HudT0()->playing());

  Touch(b, a, b.transform().position() + duv::Vec3{0.1f, 0, 0});
  Touch(b, plane);
  Frames(1);
  EXPECT_EQ(Text("BattleUI/txt_duishou"), "敌人：0");
  EXPECT_EQ(Text("BattleUI/txt_jisha"), "击杀：1");
}

}  // namespace
}  // namespace game::testing
