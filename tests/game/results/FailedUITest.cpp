#include <gtest/gtest.h>

#include <vector>

#include "game/arena/CameraManage.h"
#include "game/data/DataEvets.h"
#include "game/menus/BattleUI.h"
#include "tests/game/results/ResultsFixture.h"

namespace game::testing {
namespace {

// Every showing counts a defeat and adds the kills so far; a revive goes on with the same battle.
TEST_F(ResultsFixture, DefeatReviveAndDefeatAgain) {
  prefs().SetInt(DataInfos::Player_total_gold, 300);
  StartMain();
  EnterBattle();
  hub().fire_enemy_number = 1;
  FailedUI& win = Fall();
  EXPECT_TRUE(win.isShowing());
  EXPECT_FALSE(Steering());
  EXPECT_EQ(Text("FailedUI/txt_gold"), "300");
  EXPECT_EQ(Text("FailedUI/txt_jiangbei-s"), "0s");
  EXPECT_EQ(Text("FailedUI/txt_jiangbei-b"), "1b");
  EXPECT_EQ(Text("FailedUI/txt_jisha"), "1");
  EXPECT_EQ(Losses(), 1);
  EXPECT_EQ(Reward(), 1);

  std::vector<duv::GameObject*> bots;
  for (auto& b : hub().enemy_list) bots.push_back(b.get());
  Frames(30);
  Broadcast(DataEvets::ads_fuhuo_evt);
  Seconds(0.5);
  EXPECT_FALSE(win.isShowing());
  EXPECT_TRUE(Steering());
  EXPECT_TRUE(CameraManage::GetInstance()->isFollowPlayer);
  EXPECT_TRUE(GameMainUI::gcom_battleui->isShowing());
  EXPECT_EQ(hub().fire_enemy_number, 1);
  ASSERT_EQ(hub().enemy_list.size(), bots.size());
  for (std::size_t i = 0; i < bots.size(); ++i) EXPECT_EQ(hub().enemy_list[i].get(), bots[i]) << "bot " << i;
  // The revived top stands where a rebuilt top stands, not where battle entry puts it.
  EXPECT_FLOAT_EQ(hub().player->transform().localScale().x, 3);

  hub().fire_enemy_number = 2;
  Fall();
  EXPECT_TRUE(win.isShowing());
  EXPECT_EQ(Losses(), 2);
  EXPECT_EQ(Reward(), 3);
  EXPECT_EQ(Text("FailedUI/txt_jiangbei-b"), "2b");
  EXPECT_EQ(Text("FailedUI/txt_jisha"), "2");
  EXPECT_EQ(Gold(), 300);
}

// Leaving counts nothing more: the main screen shows the loss count the window showed.
TEST_F(ResultsFixture, ExitGoesHomeWithTheSameRecord) {
  prefs().SetInt(DataInfos::Player_Fail_number, 5);
  prefs().SetInt(DataInfos::Player_total_reward, 9);
  StartMain();
  EnterBattle();
  FailedUI& win = Fall();
  EXPECT_EQ(Text("FailedUI/txt_jisha"), "0");
  EXPECT_EQ(Text("FailedUI/txt_jiangbei-b"), "6b");
  EXPECT_EQ(Reward(), 9);

  Frames(30);
  Tap("FailedUI/btn_exit");
  Seconds(0.5);
  EXPECT_FALSE(win.isShowing());
  EXPECT_EQ(Losses(), 6);
  EXPECT_EQ(Text("MainUI/txt_level"), "0s6b");
  EXPECT_EQ(hub().playerDatas.player_level, 1);
  EXPECT_TRUE(hub().enemy_list.empty());
  EXPECT_TRUE(Visible("MainUI/btn_game"));
  EXPECT_FALSE(Steering());
}

// A fall right after a revive, while the window is still fading out, is a new defeat.
TEST_F(ResultsFixture, FallDuringTheFadeOutCountsAgain) {
  StartMain();
  EnterBattle();
  FailedUI& win = Fall();
  Frames(30);
  Broadcast(DataEvets::ads_fuhuo_evt);
  Frames(2);
  Fall();
  EXPECT_EQ(Losses(), 2);
  Seconds(0.5);
  EXPECT_TRUE(win.isShowing());
}

}  // namespace
}  // namespace game::testing
