#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
                         [](const auto& tc) { return std::string(tc.param.name); });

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
  ASSERT_TRUE(hub().gcom_battleui && hub().gcom_battleui->isShowing());
  SuccessUI& win = Win();
  EXPECT_TRUE(win.isShowing());
  EXPECT_FALSE(Steering());
  EXPECT_FALSE(hub().gcom_battleui->isShowing());
  EXPECT_EQ(hub().enemy_list.size(), 2u);

  Frames(30);
  ASSERT_TRUE(ui().Click("SuccessUI/btn_jixu").clicked);
  // Hiding the window undoes the zoom at once (the camera's flight home then widens the view further).
  EXPECT_FLOAT_EQ(engine->mainCamera()->fieldOfView, 10);
  Frames(1);
  EXPECT_TRUE(hub().enemy_list.empty());
  EXPECT_TRUE(Visible("MainUI/btn_game"));
}

struct LateFallCase {
  const char* name;
  double after;  // seconds from the last bot out to the fall
};

class LateFall : public ResultsFixture, public ::testing::WithParamInterface<LateFallCase> {};

// Once the last bot is out the battle is won: the player's top falling during the slow motion, the zoom or
// with the victory window up opens no defeat window, counts no defeat and adds the kills only once.
TEST_P(LateFall, AfterTheLastBotTheBattleStaysWon) {
  StartMain();
  EnterBattle();
  hub().fire_enemy_number = 2;
  StartVictory(*engine);
  Seconds(GetParam().after);
  TopFallsOut();
  Seconds(3.2);
  EXPECT_FALSE(DefeatShown());
  ASSERT_TRUE(VictoryShown());
  EXPECT_EQ(Losses(), 0);
  EXPECT_EQ(Reward(), 0);

  Frames(30);
  Tap("SuccessUI/btn_jixu");
  EXPECT_FALSE(VictoryShown());
  EXPECT_EQ(Losses(), 0);
  EXPECT_EQ(Reward(), 2);
  EXPECT_EQ(Gold(), 2 * hub().gcom_successui->single_gold);
  EXPECT_EQ(hub().playerDatas.player_level, 2);
  EXPECT_EQ(Text("MainUI/txt_level"), "1s0b");

  // The next battle's falls count again.
  hub().OnEnterGame();
  for (int i = 0; i < 60 * 20 && !Steering(); ++i) Frames(1);
  Fall();
  EXPECT_TRUE(DefeatShown());
  EXPECT_EQ(Losses(), 1);
}

INSTANTIATE_TEST_SUITE_P(When, LateFall,
                         ::testing::Values(LateFallCase{"SameFrame", 0}, LateFallCase{"DuringTheZoom", 0.5},
                                           LateFallCase{"DuringTheWait", 2.2}, LateFallCase{"WindowUp", 3.2}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A victory sequence whose battle has ended (here: the defeat window, already open, was left by its exit)
// never shows its window later, so it pays neither gold nor a level, also not during the next matchmaking.
TEST_F(ResultsFixture, StaleVictoryNeverShowsOrPays) {
  StartMain();
  EnterBattle();
  Fall();
  StartVictory(*engine);
  Frames(30);
  Tap("FailedUI/btn_exit");
  hub().OnEnterGame();
  Seconds(3.2);
  EXPECT_FALSE(VictoryShown());
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(hub().playerDatas.player_level, 1);
  EXPECT_EQ(engine->time().timeScale(), 1);
}

struct TapsCase {
  const char* name;
  std::vector<const char*> taps;  // in one frame
};

class VictoryTaps : public ResultsFixture, public ::testing::WithParamInterface<TapsCase> {};

// Two taps in one frame on the victory window pay once and raise the level once, also when the ×N video
// they started closes afterwards.
TEST_P(VictoryTaps, OnePayoutAndOneLevel) {
  StartMain();
  EnterBattle();
  hub().fire_enemy_number = 1;
  SuccessUI& win = Win();
  Frames(30);
  // Taps after the first of a frame may be refused: what each did is read from the window below.
  for (const char* button : GetParam().taps)
    static_cast<void>(ui().Click(std::string("SuccessUI/") + button));
  Frames(1);
  Broadcast(DataEvets::ads_reward_double_event);  // the video closes
  Frames(1);
  EXPECT_FALSE(win.isShowing());
  EXPECT_EQ(Gold(), win.single_gold);
  EXPECT_EQ(Reward(), 1);
  EXPECT_EQ(hub().playerDatas.player_level, 2);
  EXPECT_EQ(Pref(DataInfos::Player_level), 2);
}

INSTANTIATE_TEST_SUITE_P(Taps, VictoryTaps,
                         ::testing::Values(TapsCase{"VideoThenContinue", {"btn_ads", "btn_jixu"}},
                                           TapsCase{"ContinueThenVideo", {"btn_jixu", "btn_ads"}},
                                           TapsCase{"ContinueTwice", {"btn_jixu", "btn_jixu"}}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace game::testing
