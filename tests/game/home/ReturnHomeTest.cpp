#include <gtest/gtest.h>

#include <string>

#include "game/arena/InputManager.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/home/HomeFixture.h"

namespace game::testing {
namespace {

std::string Notice(const std::string& players) {
  return "根据你的实力，我们已经为您开启[size=80][color=#FF0000] " + players +
         " [/color][/size]人联机，请尽情享受战斗吧";
}

struct NoticeCase {
  int levelBefore;
  const char* players;
};

class LevelNotice : public HomeFixture, public ::testing::WithParamInterface<NoticeCase> {};

// A victory that reaches a multiple of 3 announces the larger battle 1 s later, and offers no boost.
TEST_P(LevelNotice, AnnouncesTheNextBattleOneSecondLater) {
  const NoticeCase& c = GetParam();
  StartMain();
  hub().playerDatas.player_level = c.levelBefore;
  hub().OnSuccessBackHome();
  EXPECT_EQ(prefs().GetInt(DataInfos::Player_level), c.levelBefore + 1);
  EXPECT_EQ(Text("MainUI/max_up/n2"), Notice(c.players));

  Seconds(0.9);
  EXPECT_FALSE(Visible("MainUI/max_up"));
  Seconds(0.2);
  EXPECT_TRUE(Visible("MainUI/max_up"));
  EXPECT_FALSE(PanelShown());

  const duv::GameObject* proto = engine->assets().Template(hub().playerDatas.shengli);
  ASSERT_TRUE(proto);
  duv::GameObject* fx = engine->FindByName(proto->name());
  ASSERT_TRUE(fx) << "no celebration effect";
  EXPECT_NEAR(fx->transform().position().y, 0.18f, 1e-4);
  EXPECT_NEAR(fx->transform().position().z, -1.88f, 1e-4);
  if (auto* particles = fx->GetComponentInChildren<duv::ParticleSystem>(true)) {
    EXPECT_TRUE(particles->loop);
  }

  // What it announced is what the matchmaking then brings.
  hub().OnEnterGame();
  EXPECT_EQ(Text("MainUI/battle/txt_pipei"), std::string("正在匹配0/") + c.players);
}

// From level 54 on every battle has 20 bots, and the notice says so.
INSTANTIATE_TEST_SUITE_P(Levels, LevelNotice,
                         ::testing::Values(NoticeCase{2, "3"}, NoticeCase{5, "4"}, NoticeCase{53, "20"},
                                           NoticeCase{56, "20"}, NoticeCase{59, "20"}),
                         [](const auto& tc) { return "From" + std::to_string(tc.param.levelBefore); });

// A battle entered within the notice's second takes the notice with it: it never shows over the matchmaking.
TEST_F(HomeFixture, EarlyBattleEntryCancelsTheNotice) {
  StartMain();
  hub().playerDatas.player_level = 2;
  hub().OnSuccessBackHome();
  Seconds(0.5);
  hub().OnEnterGame();
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_FALSE(Visible("MainUI/max_up")) << "frame " << i;
  }
}

// Levels that bring no new bot show no notice.
TEST_F(HomeFixture, NoNoticeBetweenThirds) {
  StartMain();
  for (int before : {1, 3, 6}) {
    hub().playerDatas.player_level = before;
    hub().OnSuccessBackHome();
    Seconds(1.2);
    EXPECT_FALSE(Visible("MainUI/max_up")) << "after level " << before;
  }
}

struct HomeCase {
  const char* name;
  bool victory;
  int levelBefore;
  int levelAfter;
};

class BackHome : public HomeFixture, public ::testing::WithParamInterface<HomeCase> {};

// Either way home tears the battle down and leaves no boost behind, not even on the rebuilt top.
TEST_P(BackHome, TearsTheBattleDownAndClearsTheBoost) {
  const HomeCase& c = GetParam();
  StartMain();
  hub().playerDatas.player_level = c.levelBefore;
  duv::Ref<duv::GameObject> bot(&engine->CreateObject("bot"));
  hub().enemy_list.push_back(bot);
  hub().isSkill_zjl = hub().isSkill_hzl = hub().isSkill_tj = true;
  hub().add_effect = "dazhao";
  hub().play_scene->transform().SetLocalScale({2.5f, 2.5f, 2.5f});
  InputManager::GetInstance(*engine)->isBattle = true;
  const int storedLevel = prefs().GetInt(DataInfos::Player_level);

  if (c.victory)
    hub().OnSuccessBackHome();
  else
    hub().OnFailBackHome();
  Frames(1);

  EXPECT_FALSE(AnyBoost());
  EXPECT_TRUE(hub().add_effect.empty());
  EXPECT_EQ(TopChildFrom("Effect/dazhao"), nullptr);
  EXPECT_FALSE(bot) << "the bot was not destroyed";
  EXPECT_TRUE(hub().enemy_list.empty());
  EXPECT_FLOAT_EQ(hub().play_scene->transform().localScale().x, 2);
  EXPECT_FALSE(InputManager::GetInstance(*engine)->isBattle);
  EXPECT_TRUE(Visible("MainUI/btn_game"));
  EXPECT_EQ(hub().playerDatas.player_level, c.levelAfter);
  EXPECT_EQ(prefs().GetInt(DataInfos::Player_level), c.victory ? c.levelAfter : storedLevel);
  EXPECT_EQ(hub().gcom_main_ui->scale().x, 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, BackHome,
                         ::testing::Values(HomeCase{"VictoryWithNotice", true, 2, 3},
                                           HomeCase{"VictoryWithoutNotice", true, 3, 4},
                                           HomeCase{"Defeat", false, 4, 4}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// After a defeat the offer opens in 40 % of the returns home, each boost about equally often.
TEST_F(HomeFixture, OfferAfterDefeatOpensAtRandom) {
  StartMain();
  const int n = 2500;
  int opened = 0, byType[4] = {};
  for (int i = 0; i < n; ++i) {
    Panel().SetVisible(false);
    hub().OnFailBackHome();
    Frames(1);
    if (!PanelShown()) continue;
    ++opened;
    const std::string decs = Panel().Child<duv::UiText>("decs").text();
    byType[decs == "最大撞击力" ? 1 : decs == "最小后坐力" ? 2 : decs == "最大体积" ? 3 : 0]++;
  }
  EXPECT_NEAR(opened, n * 0.4, 120);
  EXPECT_EQ(byType[0], 0);
  for (int t = 1; t <= 3; ++t) EXPECT_NEAR(byType[t], opened / 3.0, 90) << "boost " << t;
}

// The popup waits 0.5 s, shows once per installation and its button moves to arena 2 at once.
TEST_F(HomeFixture, SceneLockPopupShowsOnceAndSwitchesToArenaTwo) {
  StartMain();
  const std::uint64_t arena = hub().play_scene->id();
  hub().OnShowSceneLock();
  Seconds(0.4);
  EXPECT_FALSE(Visible("MainUI/scene_lock"));
  EXPECT_FALSE(prefs().HasKey("openscenelock"));
  Seconds(0.2);
  EXPECT_TRUE(Visible("MainUI/scene_lock"));
  EXPECT_TRUE(prefs().HasKey("openscenelock"));
  EXPECT_EQ(prefs().GetInt("openscenelock"), 0);

  Press("MainUI/scene_lock/btn_use");
  EXPECT_FALSE(Visible("MainUI/scene_lock"));
  EXPECT_EQ(prefs().GetInt(DataInfos::SceneSelect), 2);
  EXPECT_NE(hub().play_scene->id(), arena);

  hub().OnShowSceneLock();
  Seconds(1);
  EXPECT_FALSE(Visible("MainUI/scene_lock"));
}

}  // namespace
}  // namespace game::testing
