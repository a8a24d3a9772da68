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
  EXPECT_TRUE(CameraManage::GetInstance(*engine)->isFollowPlayer);
  EXPECT_TRUE(hub().gcom_battleui->isShowing());
  EXPECT_EQ(hub().fire_enemy_number, 1);
  ASSERT_EQ(hub().enemy_list.size(), bots.size());
  for (std::size_t i = 0; i < bots.size(); ++i) EXPECT_EQ(hub().enemy_list[i].get(), bots[i]) << "bot " << i;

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

struct ReviveCase {
  const char* name;
  bool sizeBoost;
  float scale;
};

class RevivePlacement : public ResultsFixture, public ::testing::WithParamInterface<ReviveCase> {};

// The revived top comes back where the battle is and at the battle's size, the size boost included: not at
// the main screen's display place and scale.
TEST_P(RevivePlacement, RevivedTopStandsInTheBattle) {
  const ReviveCase& c = GetParam();
  StartMain();
  hub().isSkill_tj = c.sizeBoost;
  EnterBattle();
  hub().fire_enemy_number = 2;
  hub().player->transform().SetLocalScale(duv::Vec3::One() * 3.2f);  // grown by knock-outs before the fall
  Fall();
  Frames(30);
  Broadcast(DataEvets::ads_fuhuo_evt);
  duv::Transform& top = hub().player->transform();
  EXPECT_EQ(top.localPosition(), (duv::Vec3{0, 1, 0}));
  EXPECT_EQ(top.localScale(), duv::Vec3::One() * c.scale);
  // The name lies flat for the battle camera, as at the fight's start.
  EXPECT_NEAR(hub().player->Find("HeadBar")->transform().localEulerAngles().x, 90, 1e-3);
  EXPECT_TRUE(Steering());
  Seconds(0.5);
  EXPECT_FALSE(DefeatShown());
}

INSTANTIATE_TEST_SUITE_P(Boost, RevivePlacement,
                         ::testing::Values(ReviveCase{"SizeBoost", true, 2.5f},
                                           ReviveCase{"NoBoost", false, 1.5f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct TapsCase {
  const char* name;
  std::vector<const char*> taps;  // in one frame
};

class DefeatTaps : public ResultsFixture, public ::testing::WithParamInterface<TapsCase> {};

// Two taps in one frame on the defeat window go home once, and a revive video closing after the way home
// leaves the main screen as it is: no steering, no battle view.
TEST_P(DefeatTaps, OneWayOnAndNoLateRevive) {
  StartMain();
  EnterBattle();
  Fall();
  Frames(30);
  // Taps after the first of a frame may be refused: what each did is read from the window below.
  for (const char* button : GetParam().taps) static_cast<void>(ui().Click(std::string("FailedUI/") + button));
  Frames(1);
  Broadcast(DataEvets::ads_fuhuo_evt);  // the revive's video closes
  Seconds(0.5);
  EXPECT_FALSE(DefeatShown());
  EXPECT_FALSE(Steering());
  EXPECT_TRUE(Visible("MainUI/btn_game"));
  EXPECT_FALSE(hub().gcom_battleui->isShowing());
  EXPECT_FLOAT_EQ(hub().player->transform().localScale().x, 3);
  EXPECT_EQ(Losses(), 1);
}

INSTANTIATE_TEST_SUITE_P(Taps, DefeatTaps,
                         ::testing::Values(TapsCase{"ReviveThenExit", {"btn_ads", "btn_exit"}},
                                           TapsCase{"ExitThenRevive", {"btn_exit", "btn_ads"}},
                                           TapsCase{"ExitTwice", {"btn_exit", "btn_exit"}}),
                         [](const auto& tc) { return std::string(tc.param.name); });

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
