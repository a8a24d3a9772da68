// Battle entry and matchmaking: how many bots each level brings, the timeline from the tap to the fight, the
// names the bots carry, and how the player's top enters the battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/arena/MoveEnemy.h"
#include "game/arena/TestSize.h"
#include "game/menus/BattleUI.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/flow/FlowFixture.h"

namespace game::testing {
namespace {

using MatchmakingTest = FlowFixture;

struct CountCase {
  int level;
  int bots;
};
class BotCountTest : public FlowFixture, public ::testing::WithParamInterface<CountCase> {};

TEST_P(BotCountTest, LevelSetsTheBotsAndBigBattlesEnlargeTheArena) {
  const CountCase c = GetParam();
  StartReturning(c.level);
  const duv::Vec3 arenaBefore = hub().play_scene->transform().localScale();
  EnterBattle();
  EXPECT_EQ(Text("MainUI/battle/txt_pipei"), "正在匹配0/" + std::to_string(c.bots));
  EXPECT_EQ(hub().play_scene->transform().localScale(), c.bots > 3 ? duv::Vec3::One() * 2.5f : arenaBefore);
}

INSTANTIATE_TEST_SUITE_P(Levels, BotCountTest,
                         ::testing::Values(CountCase{1, 2}, CountCase{2, 2}, CountCase{3, 3}, CountCase{5, 3},
                                           CountCase{6, 4}, CountCase{8, 4}, CountCase{9, 5},
                                           CountCase{51, 19}, CountCase{53, 19}, CountCase{54, 20},
                                           CountCase{90, 20}),
                         [](const auto& tc) { return "level" + std::to_string(tc.param.level); });

TEST_F(MatchmakingTest, LevelOneTimelineFromTheTapToTheFight) {
  StartReturning(1);
  EnterBattle();  // the tap, plus one frame
  EXPECT_FALSE(Visible("MainUI/btn_game"));
  EXPECT_FALSE(Visible("MainUI/main"));
  EXPECT_TRUE(Visible("MainUI/battle"));
  EXPECT_EQ(Text("MainUI/battle/txt_pipei"), "正在匹配0/2");
  EXPECT_EQ(hub().fire_enemy_number, 0);

  Seconds(0.42);  // 0.44 s after the tap
  EXPECT_TRUE(Bots().empty());
  Seconds(0.1);  // 0.54 s: the first bot has joined
  ASSERT_EQ(Bots().size(), 1u);
  EXPECT_EQ(Text("MainUI/battle/txt_pipei"), "正在匹配1/2");
  duv::UiText* first = HeadBarTitle(Bots()[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->text().empty());
  EXPECT_EQ(Text("MainUI/battle/txt_jiaru"), "[color=#CCFF00]" + first->text() + "[/color] 加入战斗");

  Seconds(0.5);  // 1.04 s: the second bot, and the last joining line is replaced at once
  EXPECT_EQ(Bots().size(), 2u);
  EXPECT_EQ(Text("MainUI/battle/txt_pipei"), "正在匹配2/2");
  EXPECT_EQ(Text("MainUI/battle/txt_jiaru"), "开始战斗");
  EXPECT_EQ(hub().enemy_total_number, 2);

  Seconds(0.88);  // 1.92 s
  EXPECT_FALSE(TransitionPlaying());
  Seconds(0.1);  // 2.02 s: "t_game" plays
  EXPECT_TRUE(TransitionPlaying());
  const double transition = hub().t_main_game->duration();

  Seconds(transition + 0.2);  // the shrink is under way
  EXPECT_TRUE(Visible("MainUI"));
  EXPECT_LT(hub().gcom_main_ui->scale().x, 1.0f);
  Seconds(0.3);  // shrink done: the camera is flying, the fight has not started
  EXPECT_FALSE(Visible("MainUI"));
  EXPECT_FALSE(IsBattle());
  ASSERT_TRUE(hub().gcom_battleui);
  EXPECT_TRUE(hub().gcom_battleui->isShowing());
  Seconds(0.75);
  EXPECT_FALSE(IsBattle());
  Seconds(0.3);  // the camera's 1 s flight is over
  EXPECT_TRUE(IsBattle());
  EXPECT_TRUE(engine->log().Contains("开始游戏=="));
  EXPECT_EQ(Bots().size(), 2u);

  // The main screen is back in its home layout for the next time it is shown.
  hub().gcom_main_ui->SetVisible(true);
  EXPECT_TRUE(Visible("MainUI/main"));
  EXPECT_FALSE(Visible("MainUI/battle"));
}

// A script or the built-in player may tap start between the main screen's first frame and the next, before
// the arena has taken its points: the bots must still land on the points, not in a tower on the player.
TEST_F(MatchmakingTest, ATapInTheArenasFirstFrameWaitsForItsPoints) {
  prefs().SetInt("OpenStartUI", 1);
  prefs().SetInt(DataInfos::Player_level, 6);  // 4 bots: the arena is enlarged at entry
  engine->LoadSceneNow(1);
  Frames(1);
  TestSize* arena = TestSize::GetInstance(*engine);
  ASSERT_TRUE(arena && Visible("MainUI/btn_game"));
  ASSERT_FALSE(arena->collected());  // the situation itself: a start button before the points
  ASSERT_TRUE(ui().Click("MainUI/btn_game").clicked);
  Seconds(2.1);
  ASSERT_EQ(Bots().size(), 4u);
  ASSERT_FALSE(arena->list_vec.empty());
  // Taken at the arena's own scale, before the big battle enlarged it.
  for (duv::Vec3 p : arena->list_vec) EXPECT_LE(std::hypot(p.x, p.z), 0.8f * 1.5f * 2.0f + 1e-3f);
  for (duv::GameObject* bot : Bots()) {
    duv::Vec3 at = bot->transform().position();
    float nearest = 1e9f;
    for (duv::Vec3 p : arena->list_vec) nearest = std::min(nearest, std::hypot(at.x - p.x, at.z - p.z));
    EXPECT_LT(nearest, 0.3f) << "a bot at " << at.x << ", " << at.z << " is on no point";
  }
}

TEST_F(MatchmakingTest, BotsAreBuiltAsArenaTops) {
  StartReturning(6);
  EnterBattle();
  Seconds(2.1);
  const auto bots = Bots();
  ASSERT_EQ(bots.size(), 4u);
  EXPECT_EQ(hub().enemy_total_number, 4);
  for (duv::GameObject* bot : bots) {
    EXPECT_EQ(bot->tag(), "enemy");
    EXPECT_NE(bot->GetComponent<MoveEnemy>(), nullptr);
    auto* body = bot->GetComponent<duv::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->freezeRotationX() && !body->freezeRotationY() && body->freezeRotationZ());
    auto* sphere = bot->GetComponent<duv::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->center(), (duv::Vec3{0, 0.1f, 0}));
    EXPECT_FLOAT_EQ(sphere->radius(), 0.1f);
    const std::string& model = bot->name();
    ASSERT_TRUE(model.size() == 2 && model[0] == 'b' && model[1] >= '1' && model[1] <= '5') << model;
    const duv::GameObject* proto = engine->assets().Template("Duvuve_prefab/" + model);
    EXPECT_EQ(bot->transform().localScale(), proto->transform().localScale() * 1.5f);
    duv::UiPanel3D* bar = HeadBarOf(bot);
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(duv::Angle(bar->transform().localRotation(), duv::Quat::Euler(100, 0, 0)), 0, 0.01f);
  }
}

// A four-row name table: only the first two rows may ever be drawn.
TEST_F(MatchmakingTest, NameDrawNeverPicksTheLastTwoRows) {
  engine->assets().RegisterText("DataConfigs/NameBase", R"({"NameBase": [
      {"ID": 1, "Name_zh": "甲"}, {"ID": 2, "Name_zh": "乙"}, {"ID": 3, "Name_zh": "丙"}, {"ID": 4, "Name_zh": "丁"}]})");
  StartReturning(54);
  EnterBattle();
  Seconds(10.2);
  const auto bots = Bots();
  ASSERT_EQ(bots.size(), 20u);
  std::set<std::string> names;
  for (duv::GameObject* bot : bots) {
    duv::UiText* title = HeadBarTitle(bot);
    ASSERT_NE(title, nullptr);
    names.insert(title->text());
  }
  EXPECT_EQ(names, (std::set<std::string>{"甲", "乙"}));
}

struct SkillCase {
  bool sizeSkill;
  float scale;
};
class EntryScaleTest : public FlowFixture, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(EntryScaleTest, SizeSkillDecidesTheBattleScale) {
  StartReturning();
  EXPECT_EQ(player()->transform().localScale(), duv::Vec3::One() * 3.0f);
  hub().isSkill_tj = GetParam().sizeSkill;
  EnterBattle();
  duv::GameObject* top = player();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->transform().localScale(), duv::Vec3::One() * GetParam().scale);
  EXPECT_NEAR(top->transform().localPosition().x, 0, 1e-4);
  EXPECT_NEAR(top->transform().localPosition().z, 0, 1e-4);
  // The power-up effect waits on the new top, switched off.
  ASSERT_TRUE(hub().efffects);
  EXPECT_EQ(hub().efffects->parent(), top);
  EXPECT_FALSE(hub().efffects->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Skill, EntryScaleTest,
                         ::testing::Values(SkillCase{true, 2.5f}, SkillCase{false, 1.5f}));

TEST_F(MatchmakingTest, FightStartTiltsAndRaisesThePlayersHeadBar) {
  StartReturning();
  EnterBattle();
  duv::UiPanel3D* bar = HeadBarOf(player());
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(duv::Angle(bar->transform().localRotation(), duv::Quat::Identity()), 0, 0.01f);
  Seconds(1.02 + 1.0 + hub().t_main_game->duration() + 0.5);
  ASSERT_FALSE(Visible("MainUI"));
  EXPECT_NEAR(duv::Angle(bar->transform().localRotation(), duv::Quat::Euler(90, 0, 0)), 0, 0.01f);
  duv::Vec3 raised = bar->transform().position() - player()->transform().position();
  // 0.15 of the top's local offset (scaled) plus the extra 0.15 in world Y.
  EXPECT_NEAR(raised.y, 0.15f * player()->transform().localScale().y + 0.15f, 0.01f);
  EXPECT_EQ(Text("MainUI/txt_name"), prefs().GetString(DataInfos::Player_Name));
}

TEST_F(MatchmakingTest, KnockOutPowerUpPlaysTheEffectAndTheHudAnimation) {
  StartReturning();
  EnterBattle();
  Seconds(4.5);
  ASSERT_TRUE(IsBattle());
  ASSERT_TRUE(HudT0());
  hub().OnPlayerEffect(true);
  ASSERT_TRUE(hub().efffects);
  EXPECT_TRUE(hub().efffects->activeSelf());
  EXPECT_TRUE(HudT0()->playing());
}

}  // namespace
}  // namespace game::testing
