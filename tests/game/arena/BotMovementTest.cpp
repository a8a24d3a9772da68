// How a bot picks where to go (a point or the player, with the seeded draws), when it moves, the watchdog
// that restarts it, and that a bot out of the battle stays out.
#include <gtest/gtest.h>

#include <map>

#include "game/arena/TestSize.h"
#include "platform/routines/Routines.h"
#include "tests/game/arena/ArenaFixture.h"

namespace game::testing {
namespace {

constexpr int kPoints = 20;

class BotMovementTest : public ArenaFixture {
 protected:
  // Points easy to tell apart: point i at x = 10 + i. The player stands elsewhere.
  void UseMarkedPoints() {
    auto& points = TestSize::GetInstance(*engine)->list_vec;
    points.clear();
    for (int i = 0; i < kPoints; ++i) points.push_back({10.0f + static_cast<float>(i), 0, 5});
    top().transform().SetPosition({-3, 0.5f, -4});
  }
  // Which point `target` is (-1 for the player's spot); fails on anything else.
  int Which(duv::Vec3 target, float botHeight) {
    EXPECT_FLOAT_EQ(target.y, botHeight);
    duv::Vec3 p = top().transform().position();
    if (target.x == p.x && target.z == p.z) return -1;
    int i = static_cast<int>(target.x - 10.0f + 0.5f);
    EXPECT_FLOAT_EQ(target.x, 10.0f + static_cast<float>(i));
    EXPECT_FLOAT_EQ(target.z, 5);
    return i;
  }
};

TEST_F(BotMovementTest, AimingNeverPicksTheLastPointAndGoesForThePlayer29TimesIn100) {
  UseMarkedPoints();
  duv::GameObject& bot = MakeBot({1, 0.3f, 1});
  Frames(1);
  MoveEnemy& brain = Brain(bot);
  std::map<int, int> picks;
  const int draws = 4000;
  for (int n = 0; n < draws; ++n) {
    brain.isMove = false;
    brain.OnAddForce();
    EXPECT_TRUE(brain.isMove);
    picks[Which(brain.target(), bot.transform().position().y)]++;
  }
  EXPECT_EQ(picks.count(kPoints - 1), 0u) << "the last point was aimed at";
  for (int i = 0; i < kPoints - 1; ++i) EXPECT_GT(picks[i], 0) << "point " << i << " never aimed at";
  EXPECT_NEAR(picks[-1] / static_cast<double>(draws), 0.29, 0.03);
  // The heading is horizontal, from the bot to where the target was.
  duv::Vec3 d = brain.heading(), p = bot.transform().position(), t = brain.target();
  EXPECT_FLOAT_EQ(d.x, t.x - p.x);
  EXPECT_FLOAT_EQ(d.y, 0);
  EXPECT_FLOAT_EQ(d.z, t.z - p.z);
}

TEST_F(BotMovementTest, ArrivalPicksAmongTheFirst16PointsOrThePlayer) {
  UseMarkedPoints();
  duv::GameObject& bot = MakeBot({1, 0.3f, 1});
  Frames(1);
  MoveEnemy& brain = Brain(bot);
  SetBattle(true);
  brain.isMove = true;
  std::map<int, int> picks;
  const int draws = 4000;
  for (int n = 0; n < draws; ++n) {
    brain.OnUpdate();        // one move tween towards the current target
    tweens().StopAll(true);  // it arrives at once; its completion re-aims
    picks[Which(brain.target(), bot.transform().position().y)]++;
  }
  for (int i = 16; i < kPoints; ++i) EXPECT_EQ(picks.count(i), 0u) << "point " << i << " picked on arrival";
  for (int i = 0; i < 16; ++i) EXPECT_GT(picks[i], 0) << "point " << i << " never picked on arrival";
  EXPECT_NEAR(picks[-1] / static_cast<double>(draws), 0.29, 0.03);
}

TEST_F(BotMovementTest, HoldsStillWhileNoBattleRunsAndHeadsForTheOriginBeforeItsFirstAim) {
  duv::GameObject& early = MakeBot({0.6f, 0, 0.8f});
  Frames(1);
  const std::size_t idle = tweens().activeCount();

  // Told to move before any battle: nothing starts.
  MoveEnemy& brain = Brain(early);
  brain.isMove = true;
  Frames(30);
  EXPECT_EQ(tweens().activeCount(), idle);
  EXPECT_NEAR(early.transform().position().x, 0.6f, 1e-3f);

  // In battle it adds one tween a frame, heading for the world origin: no aim has set a target yet.
  SetBattle(true);
  Frames(10);
  EXPECT_EQ(tweens().activeCount(), idle + 10);
  EXPECT_LT(early.transform().position().x, 0.6f);
  EXPECT_LT(early.transform().position().z, 0.8f);
  EXPECT_GT(early.transform().position().x, 0);
}

TEST_F(BotMovementTest, WaitsFiveSecondsThenAimsAtItsOwnHeight) {
  duv::GameObject& waiting = MakeBot({-0.5f, 0, -0.5f});
  Frames(1);
  SetBattle(true);
  MoveEnemy& other = Brain(waiting);
  Seconds(4.9);
  EXPECT_FALSE(other.isMove);
  EXPECT_NEAR(waiting.transform().position().x, -0.5f, 1e-3f);
  Seconds(0.2);
  ASSERT_TRUE(other.isMove);
  EXPECT_FLOAT_EQ(other.target().y, waiting.transform().position().y);
}

TEST_F(BotMovementTest, WatchdogRestartsAStoppedBotEveryTwoSeconds) {
  duv::GameObject& bot = MakeBot({0.5f, 0, 0.5f});
  Frames(1);
  MoveEnemy& brain = Brain(bot);
  // Only the watchdog is left to restart it.
  engine->Get<duv::Routines>().Cancel(brain, "OnAddForce");
  Seconds(5.05);
  EXPECT_TRUE(brain.isMove) << "the first watchdog run at 5 s";
  brain.isMove = false;
  Seconds(1.9);
  EXPECT_FALSE(brain.isMove);
  Seconds(0.1);
  EXPECT_TRUE(brain.isMove) << "the watchdog run at 7 s";
}

TEST_F(BotMovementTest, ABotThatIsOutStaysOut) {
  duv::GameObject& bot = MakeBot({0.5f, 0, 0.5f});
  duv::GameObject& plane = Tagged("plane");
  hub().enemy_total_number = 3;
  Frames(1);
  MoveEnemy& brain = Brain(bot);
  SetBattle(true);
  Touch(bot, plane);
  ASSERT_TRUE(brain.dead());
  brain.isMove = false;
  Seconds(12);  // several aims and watchdog runs
  EXPECT_FALSE(brain.isMove);
  brain.OnAddForce();
  brain.OnCheckMove();
  EXPECT_FALSE(brain.isMove);
}

}  // namespace
}  // namespace game::testing
