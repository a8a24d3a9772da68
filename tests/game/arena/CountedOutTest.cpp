// A bot counted out leaves the arena on time even when other tops touch while it is on its way out: every
// contact between tops stops all tweens, the delayed deactivation among them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/arena/ArenaFixture.h"

namespace game::testing {
namespace {

class CountedOutTest : public ArenaFixture {
 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    top().transform().SetPosition({-1, 0, 0});
    Frames(40);
    SetBattle(true);
  }
};

TEST_F(CountedOutTest, ALaterContactBetweenOtherTopsDoesNotKeepTheBotIn) {
  struct Case {
    const char* name;
    double delay;  // seconds of real time from the exit to the deactivation
    std::function<void(duv::GameObject& bot)> leave;
    std::function<void(duv::GameObject& a, duv::GameObject& b)> laterContact;
  };
  auto wall = [this](duv::GameObject& bot) { Touch(bot, Tagged("weiqiang")); };
  auto volume = [this](duv::GameObject& bot) { Enter(bot, engine->CreateObject("volume")); };
  auto botsMeet = [](duv::GameObject& a, duv::GameObject& b) {
    Touch(a, b, {1.15f, 0.1f, 1});
    Touch(b, a, {1.15f, 0.1f, 1});
  };
  auto playerHit = [this](duv::GameObject& a, duv::GameObject&) { Touch(a, top(), {0.5f, 0.1f, 1}); };
  const Case cases[] = {
      {"wall, then two bots meet", 0.1, wall, botsMeet},
      {"wall, then a bot hits the player", 0.1, wall, playerHit},
      {"trigger volume, then two bots meet", 0.5, volume, botsMeet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duv::GameObject& out = MakeBot({-1, 0, -1.5f});
    duv::GameObject& a = MakeBot({1, 0, 1});
    duv::GameObject& b = MakeBot({1.3f, 0, 1});
    Frames(2);
    hub().enemy_total_number = 3;
    engine->time().SetTimeScale(0.5f);  // the delay is real time

    c.leave(out);
    Seconds(0.05);
    c.laterContact(a, b);
    EXPECT_TRUE(out.activeSelf());  // the player still sees it fly
    Seconds(c.delay - 0.05 + 0.02);
    EXPECT_FALSE(out.activeSelf());
    Seconds(2);
    EXPECT_FALSE(out.activeSelf());
    EXPECT_EQ(hub().enemy_total_number, 2);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());

    engine->time().SetTimeScale(1);
    for (duv::GameObject* g : {&out, &a, &b}) engine->Destroy(*g);
    hub().enemy_list.clear();
    Frames(1);
  }
}

}  // namespace
}  // namespace game::testing
