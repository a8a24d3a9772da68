#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/data/DataEvets.h"
#include "game/menus/BattleUI.h"
#include "platform/ui/UiButton.h"
#include "tests/game/results/ResultsFixture.h"

namespace game::testing {
namespace {

struct PayoutCase {
  const char* name;
  int kills;
  int beisu;   // the multiplier the window draws
  int gold;    // the gold per kill it draws
  bool video;  // the doubled-reward path instead of continue
  const char* jinbi;
  int paid;
  int rewardAdded;
};

class VictoryPayout : public ResultsFixture, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(VictoryPayout, PaysTheBattlesGoldAndCountsItsKills) {
  const PayoutCase& c = GetParam();
  StartMain();
  prefs().SetInt(DataInfos::Player_total_gold, 500);
  prefs().SetInt(DataInfos::Player_total_reward, 7);
  prefs().SetInt(DataInfos::Player_Fail_number, 4);
  hub().playerDatas.player_level = 2;
  hub().fire_enemy_number = c.kills;

  engine->random().Seed(SeedForDraws(c.beisu, c.gold));
  SuccessUI& win = ShowVictory();
  ASSERT_EQ(win.single_gold, c.gold);
  ASSERT_EQ(win.reward_beisu, c.beisu);
  EXPECT_EQ(Text("SuccessUI/txt_jinbi"), c.jinbi);
  EXPECT_EQ(ui().FindByPath("SuccessUI/btn_ads")->AsButton()->title(), "x" + std::to_string(c.beisu));
  EXPECT_EQ(Text("SuccessUI/txt_jisha"), std::to_string(c.kills));
  EXPECT_EQ(Text("SuccessUI/txt_total_gold"), "500");  // before the payout
  EXPECT_EQ(Text("SuccessUI/txt_level-s"), "2s");
  EXPECT_EQ(Text("SuccessUI/txt_level-b"), "4b");
  Frames(30);  // past the fade-in

  if (c.video) {
    Tap("SuccessUI/btn_ads");
    // Only the reward pays: the window waits for it.
    EXPECT_EQ(Gold(), 500);
    EXPECT_TRUE(win.isShowing());
    Broadcast(DataEvets::ads_reward_double_event);
    Frames(1);
  } else {
    Tap("SuccessUI/btn_jixu");
  }
  EXPECT_EQ(Gold(), 500 + c.paid);
  EXPECT_EQ(Reward(), 7 + c.rewardAdded);
  EXPECT_FALSE(win.isShowing());
  EXPECT_EQ(hub().playerDatas.player_level, 3);
  EXPECT_EQ(Losses(), 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, VictoryPayout,
                         ::testing::Values(PayoutCase{"NoKillsContinue", 0, 3, 73, false, "+73", 73, 0},
                                           PayoutCase{"NoKillsVideo", 0, 3, 150, true, "+150", 450, 0},
                                           PayoutCase{"TwoKillsContinue", 2, 5, 100, false, "+200", 200, 2},
                                           PayoutCase{"TwoKillsVideo", 2, 5, 100, true, "+200", 1000, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The draws over many showings: the multiplier is 3 or 5 with about 71 : 30, the gold per kill spans 50 to
// 150, and the title always matches what the reward will pay.
TEST_F(ResultsFixture, VictoryDrawsStayInTheirRanges) {
  StartMain();
  hub().fire_enemy_number = 1;
  int fives = 0, lowest = 1000, highest = 0;
  const int n = 2000;
  for (int i = 0; i < n; ++i) {
    SuccessUI& win = ShowVictory();
    ASSERT_TRUE(win.reward_beisu == 3 || win.reward_beisu == 5);
    ASSERT_EQ(ui().FindByPath("SuccessUI/btn_ads")->AsButton()->title(),
              "x" + std::to_string(win.reward_beisu));
    fives += win.reward_beisu == 5;
    lowest = std::min(lowest, win.single_gold);
    highest = std::max(highest, win.single_gold);
    win.HideImmediately();
  }
  EXPECT_NEAR(fives, n * 30 / 101, 90);
  EXPECT_EQ(lowest, 50);
  EXPECT_EQ(highest, 150);
}

// Showing the window takes the steering away and puts the battle HUD away.
TEST_F(ResultsFixture, VictoryWindowEndsTheBattleView) {
  StartMain();
  EnterBattle();
  ASSERT_TRUE(GameMainUI::gcom_battleui && GameMainUI::gcom_battleui->isShowing());
  SuccessUI& win = Win();
  EXPECT_TRUE(win.isShowing());
  EXPECT_FALSE(Steering());
  EXPECT_FALSE(GameMainUI::gcom_battleui->isShowing());
  EXPECT_EQ(hub().enemy_list.size(), 2u);

  Frames(30);
  ASSERT_TRUE(ui().Click("SuccessUI/btn_jixu").clicked);
  // Hiding the window undoes the zoom at once (the camera's flight home then widens the view further).
  EXPECT_FLOAT_EQ(engine->mainCamera()->fieldOfView, 10);
  Frames(1);
  EXPECT_TRUE(hub().enemy_list.empty());
  EXPECT_TRUE(Visible("MainUI/btn_game"));
}

// The player's top goes out while the victory zoom runs: the defeat window opens (and counts the defeat),
// the victory window follows on top of it, and its way home closes both.
TEST_F(ResultsFixture, LateFallOpensBothWindowsAndTheWayHomeClosesBoth) {
  StartMain();
  EnterBattle();
  hub().fire_enemy_number = 2;
  StartVictory();
  Frames(10);
  FailedUI& lost = Fall();
  Seconds(3.2);
  SuccessUI& won = *GameMainUI::gcom_successui;
  EXPECT_TRUE(won.isShowing());
  EXPECT_TRUE(lost.isShowing());
  EXPECT_EQ(Losses(), 1);
  EXPECT_EQ(Reward(), 2);
  const int gold = Gold();

  Frames(30);
  Tap("SuccessUI/btn_jixu");
  Seconds(0.5);  // the defeat window fades out
  EXPECT_FALSE(won.isShowing());
  EXPECT_FALSE(lost.isShowing());
  EXPECT_EQ(Losses(), 1);
  EXPECT_EQ(Reward(), 4);  // and the victory pays its kills again
  EXPECT_EQ(Gold(), gold + 2 * won.single_gold);
  EXPECT_EQ(hub().playerDatas.player_level, 2);
}

}  // namespace
}  // namespace game::testing
