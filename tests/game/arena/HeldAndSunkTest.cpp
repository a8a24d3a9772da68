// What no contact reports, from the situations themselves and the real physics: a bot held inside the
// player's grown top is knocked out of it again, and a bot pushed into the floor is counted out, as the
// outside ground would count it. Either would otherwise make a battle that can never end.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/arena/ArenaFixture.h"

namespace game::testing {
namespace {

class HeldAndSunkTest : public ArenaFixture {
 protected:
  float Gap(duv::GameObject& bot) {
    duv::Vec3 a = Sphere(bot).worldCenter(), b = Sphere(top()).worldCenter();
    return (a - b).Length() - Sphere(bot).worldRadius() - Sphere(top()).worldRadius();
  }
};

TEST_F(HeldAndSunkTest, ABotInsideAGrownTopIsKnockedOutOfItAgain) {
  // A bot deep in the player's top at its largest, as when the top grows round a bot it touches. Their
  // contact starts and the bot is knocked, but the watchdog restarts its move at once, so the move (towards
  // the world's origin, the middle of the top) holds it in: the two never part, so no contact starts again.
  top().transform().SetPosition({0, 0, 0});
  top().transform().SetLocalScale(duv::Vec3::One() * 4.3f);
  hub().isSkill_hzl = true;  // the top takes no recoil, as with the boost: nothing else parts them
  hub().enemy_total_number = 1;
  SetBattle(true);
  duv::GameObject& bot = MakeBot({0.3f, 0, 0});
  for (int f = 0; f < 10 && !engine->log().Contains("sss=========="); ++f) Frames(1);
  ASSERT_TRUE(engine->log().Contains("sss=========="));  // the contact started
  Brain(bot).OnCheckMove();                              // the watchdog, right after the knock
  Frames(6);
  ASSERT_LT(Gap(bot), -0.05f);  // held inside
  float widest = Gap(bot);
  for (int f = 0; f < 120; ++f) {
    Frames(1);
    widest = std::max(widest, Gap(bot));
  }
  EXPECT_GT(widest, 0.2f) << "the bot stayed inside the top";
  EXPECT_TRUE(bot.activeSelf());
}

TEST_F(HeldAndSunkTest, ABotPushedIntoTheFloorIsCountedOutAndOneOnItIsNot) {
  struct Case {
    const char* name;
    float y;  // the bot's foot, world metres; the floor's top is at 0
    bool out;
  };
  const Case cases[] = {
      {"resting on the floor", 0.0f, false},
      {"pressed a little into it by a fall", -0.12f, false},
      {"sunk into the stage", -0.6f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duv::GameObject& bot = MakeBot({1.0f, c.y, 0.5f});
    Frames(1);
    hub().enemy_total_number = 2;
    SetBattle(true);
    Frames(1);
    EXPECT_EQ(Brain(bot).dead(), c.out);
    EXPECT_EQ(bot.activeSelf(), !c.out);
    EXPECT_EQ(hub().enemy_total_number, c.out ? 1 : 2);
    SetBattle(false);
    engine->Destroy(bot);
    Frames(1);
  }
}

}  // namespace
}  // namespace game::testing
