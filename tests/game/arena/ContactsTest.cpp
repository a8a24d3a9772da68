// What a bot's contacts do: the impulses both ways with and without the boosts, the pause that every contact
// between tops imposes on all bots, the knock-outs and whom they are credited to, and the three ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/flow/ArenaScreens.h"
#include "game/menus/BattleUI.h"
#include "platform/core/Time.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UiTransition.h"
#include "tests/game/arena/ArenaFixture.h"

namespace game::testing {
namespace {

void ExpectVec(duv::Vec3 got, duv::Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

class ContactsTest : public ArenaFixture {
 protected:
  // The player's top on the floor at (-1, 0, 0) and a battle running; bots are added by the test.
  void SetUp() override {
    ArenaFixture::SetUp();
    top().transform().SetPosition({-1, 0, 0});
    Frames(40);
    SetBattle(true);
  }
  bool Logged(const std::string& line) {
    auto lines = engine->log().Captured();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(ContactsTest, BotHittingThePlayerPushesBothApartWithTheStoredForcesAndBoosts) {
  struct Case {
    const char* name;
    bool zjl, hzl;
    float attack, houzuili;
    float botForce, playerForce;  // stored "player_enemy_li", "enemy_player_li"
    float a, b;                   // impulse on the bot (outwards), on the player (away from the bot)
    const char* log;
  };
  const Case cases[] = {
      {"stored forces", false, false, 0, 0, 3.12f, 2.6f, 3.12f, 2.6f, "3.12   2.6"},
      {"knock-out bonuses", false, false, 0.2f, 0.3f, 3.12f, 2.6f, 3.32f, 2.3f, "3.32   2.3"},
      {"impact boost", true, false, 0.5f, 0, 3.12f, 2.6f, 6, 2.6f, "6   2.6"},
      {"recoil boost", false, true, 0, 0.4f, 2, 2.6f, 2, 0, "2   0"},
      {"recoil resistance past the force", false, false, 0, 3, 3.12f, 2.6f, 3.12f, -0.4f,
       "3.12   -0.4000001"},
      {"both boosts", true, true, 1, 1, 2, 2, 6, 0, "6   0"},
  };
  duv::GameObject& bot = MakeBot({1, 0, 0});
  Frames(2);
  MoveEnemy& brain = Brain(bot);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub().isSkill_zjl = c.zjl;
    hub().isSkill_hzl = c.hzl;
    hub().player_attack = c.attack;
    hub().player_houzuili = c.houzuili;
    prefs().SetFloat("player_enemy_li", c.botForce);
    prefs().SetFloat("enemy_player_li", c.playerForce);
    BodyOf(bot).SetVelocity({});
    BodyOf(top()).SetVelocity({});
    brain.isMove = true;
    engine->log().ClearCaptured();

    // The contact point sits below and on the player's side: only its horizontal offset counts.
    Touch(bot, top(), {0.85f, 0.1f, 0});
    ExpectVec(BodyOf(bot).velocity(), {c.a, 0, 0});
    ExpectVec(BodyOf(top()).velocity(), {-c.b, 0, 0});
    EXPECT_TRUE(Logged(std::string("<color=red>sss==========</color>") + c.log));
    EXPECT_EQ(brain.lastToucher(), 1);
    EXPECT_FALSE(brain.isMove);
  }
  // It resumes 0.3 s later, in real time: at half speed that is still 0.3 s of frames.
  engine->time().SetTimeScale(0.5f);
  Seconds(0.28);
  EXPECT_FALSE(brain.isMove);
  Seconds(0.04);
  EXPECT_TRUE(brain.isMove);
}

TEST_F(ContactsTest, TwoBotsEachPushThemselvesAwayAndEachVibrate) {
  duv::GameObject& a = MakeBot({1, 0, 1});
  duv::GameObject& b = MakeBot({1.3f, 0, 1});
  Frames(2);
  Touch(a, top(), {0.85f, 0.1f, 1});  // a was last touched by the player...
  auto* haptics = engine->Find<duv::Haptics>();
  ASSERT_TRUE(haptics);
  haptics->ResetCounts();
  BodyOf(a).SetVelocity({});
  BodyOf(b).SetVelocity({});
  const duv::Vec3 point{1.15f, 0.2f, 1};
  Touch(a, b, point);
  Touch(b, a, point);
  ExpectVec(BodyOf(a).velocity(), {-1.3f, 0, 0});
  ExpectVec(BodyOf(b).velocity(), {1.3f, 0, 0});
  EXPECT_EQ(Brain(a).lastToucher(), 0);  // ...and now by a bot
  EXPECT_EQ(Brain(b).lastToucher(), 0);
  EXPECT_EQ(haptics->vibrateCount(), 2);

  // A point straight above the centre gives no horizontal push, from a bot or from the player.
  BodyOf(a).SetVelocity({});
  BodyOf(top()).SetVelocity({});
  Touch(a, b, a.transform().position() + duv::Vec3{0, 0.3f, 0});
  Touch(a, top(), a.transform().position() + duv::Vec3{0, 0.3f, 0});
  ExpectVec(BodyOf(a).velocity(), {0, 0, 0});
  ExpectVec(BodyOf(top()).velocity(), {0, 0, 0});
}

TEST_F(ContactsTest, AnyContactBetweenTopsDiscardsEveryBotsMovesAndPendingResumes) {
  duv::GameObject& a = MakeBot({1, 0, 1});
  duv::GameObject& b = MakeBot({-1, 0, 1.5f});
  duv::GameObject& c = MakeBot({0.5f, 0, -1.5f});
  duv::GameObject& d = MakeBot({1.8f, 0, -0.5f});
  Frames(2);
  for (MoveEnemy* m : {&Brain(a), &Brain(b), &Brain(c), &Brain(d)}) m->isMove = true;
  Frames(20);
  ASSERT_GE(tweens().activeCount(), 80u);

  // c and d bump: each pauses with a resume pending, and d's own contact discards c's resume.
  const duv::Vec3 cd = (c.transform().position() + d.transform().position()) * 0.5f;
  Touch(c, d, cd);
  Touch(d, c, cd);
  EXPECT_EQ(tweens().activeCount(), 1u);  // d's resume
  // a hits the player: d's resume goes too, only a's own is left.
  Touch(a, top(), a.transform().position() - duv::Vec3{0.1f, 0, 0});
  EXPECT_EQ(tweens().activeCount(), 1u);
  Seconds(0.35);
  EXPECT_TRUE(Brain(a).isMove);
  EXPECT_TRUE(Brain(b).isMove);  // never stopped: it starts new moves at once
  EXPECT_FALSE(Brain(c).isMove) << "waits for its watchdog";
  EXPECT_FALSE(Brain(d).isMove) << "waits for its watchdog";
}

TEST_F(ContactsTest, KnockOutCreditedToThePlayerGrowsItBelowScale4AndPowersItUp) {
  struct Case {
    float scaleBefore, scaleAfter;
  };
  const Case cases[] = {{1.5f, 1.85f}, {3.95f, 4.3f}, {4.0f, 4.0f}, {4.3f, 4.3f}};
  ShowBattleHud(*engine);
  Frames(1);
  ASSERT_TRUE(HudT0());
  duv::GameObject& plane = Tagged("plane");
  hub().enemy_total_number = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scaleBefore);
    duv::GameObject& bot = MakeBot({1, 0, 0});
    Frames(2);
    top().transform().SetLocalScale(duv::Vec3::One() * c.scaleBefore);
    const int total = hub().enemy_total_number, kills = hub().fire_enemy_number;
    const float attack = hub().player_attack, resistance = hub().player_houzuili;
    HudT0()->Stop();

    Touch(bot, top(), {0.85f, 0.1f, 0});
    Touch(bot, plane);
    EXPECT_EQ(hub().enemy_total_number, total - 1);
    EXPECT_EQ(hub().fire_enemy_number, kills + 1);
    ExpectVec(top().transform().localScale(), duv::Vec3::One() * c.scaleAfter);
    EXPECT_NEAR(hub().player_attack, attack + 0.1f, 1e-5f);
    EXPECT_NEAR(hub().player_houzuili, resistance + 0.1f, 1e-5f);
    duv::GameObject* fx = hub().efffects.get();
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->activeSelf());
    auto* particles = fx->GetComponentInChildren<duv::ParticleSystem>(true);
    ASSERT_TRUE(particles);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(HudT0()->playing());
    EXPECT_FALSE(bot.activeSelf());
  }
}

TEST_F(ContactsTest, ABotLastTouchedByABotIsNotCredited) {
  ShowBattleHud(*engine);
  Frames(1);
  HudT0()->Stop();
  duv::GameObject& a = MakeBot({1, 0, 0});
  duv::GameObject& b = MakeBot({1.3f, 0, 0});
  duv::GameObject& wall = Tagged("weiqiang");
  Frames(2);
  hub().enemy_total_number = 2;
  top().transform().SetLocalScale(duv::Vec3::One() * 1.5f);

  Touch(a, top(), {0.85f, 0.1f, 0});  // the player pushed it...
  Touch(a, b, {1.15f, 0.1f, 0});      // ...then a bot touched it
  Touch(a, wall);
  EXPECT_EQ(hub().enemy_total_number, 1);
  EXPECT_EQ(hub().fire_enemy_number, 0);
  EXPECT_FLOAT_EQ(top().transform().localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(hub().player_attack, 0);
  EXPECT_FALSE(HudT0()->playing());
}

// The three ways out through the real physics; whatever a bot touches afterwards, it is counted once.
TEST_F(ContactsTest, WallOutsideGroundAndTriggerVolumeEachCountABotOutOnce) {
  struct Case {
    const char* name;
    std::function<void(duv::GameObject& bot)> place;
    bool dead;         // isdie set
    bool colliderOff;  // passes through everything afterwards
  };
  const float r = kArenaRadius;
  const Case cases[] = {
      {"wall",
       [&](duv::GameObject& bot) {
         bot.transform().SetPosition({r - 0.4f, 0, 0.2f});
         BodyOf(bot).SetVelocity({4, 0, 0});
       },
       true, true},
      {"outside ground",
       [&](duv::GameObject& bot) {
         bot.transform().SetPosition(
             {r + 1.5f, content::kOutsideGroundY * content::kArenaTemplateScale + 0.4f, 0});
       },
       true, false},
      {"trigger volume",
       [&](duv::GameObject& bot) {
         duv::GameObject& volume = engine->CreateObject("volume");
         volume.transform().SetPosition({0.8f, 0.2f, -0.8f});
         duv::BoxColliderDef box;
         box.size = {0.8f, 0.4f, 0.8f};
         box.isTrigger = true;
         volume.AddComponent<duv::BoxCollider>(box);
         bot.transform().SetPosition({0.8f, 0.02f, -0.8f});
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duv::GameObject& bot = MakeBot({-1, 0, 1.5f});
    hub().enemy_total_number = 5;
    Frames(3);
    c.place(bot);
    Seconds(3);
    EXPECT_EQ(hub().enemy_total_number, 4);
    EXPECT_FALSE(bot.activeSelf());
    EXPECT_EQ(Brain(bot).dead(), c.dead);
    EXPECT_EQ(!Sphere(bot).enabled(), c.colliderOff);
    if (!c.dead) {
      EXPECT_FALSE(Brain(bot).isMove);
    }
  }
}

TEST_F(ContactsTest, ExitsDeactivateAtOnceAfterATenthOrAfterHalfASecondOfRealTime) {
  duv::GameObject& plane = Tagged("plane");
  duv::GameObject& wall = Tagged("weiqiang");
  duv::GameObject& outside = MakeBot({1, 0, 1});
  duv::GameObject& flung = MakeBot({-1, 0, 1});
  duv::GameObject& lifted = MakeBot({1.2f, 0, -1.2f});
  hub().enemy_total_number = 5;
  Frames(2);
  engine->time().SetTimeScale(0.5f);  // the delays are real time

  Touch(outside, plane);
  EXPECT_FALSE(outside.activeSelf());

  Touch(flung, top(), flung.transform().position() + duv::Vec3{0.1f, 0, 0});  // last heading: -x
  BodyOf(flung).SetVelocity({});
  Touch(flung, wall);
  // Over the wall along the heading, one unit up.
  ExpectVec(BodyOf(flung).velocity(), {-3, 1, 0});
  Seconds(0.08);
  EXPECT_TRUE(flung.activeSelf());
  Seconds(0.04);
  EXPECT_FALSE(flung.activeSelf());

  // Up and away from the world origin; never marked dead, only stopped.
  BodyOf(lifted).SetVelocity({});
  Brain(lifted).isMove = true;
  Enter(lifted, engine->CreateObject("volume"));
  const float out = 1.5f / std::sqrt(2.0f);
  ExpectVec(BodyOf(lifted).velocity(), {out, 1.8f, -out});
  EXPECT_FALSE(Sphere(lifted).enabled());
  EXPECT_FALSE(Brain(lifted).isMove);
  EXPECT_FALSE(Brain(lifted).dead());
  Seconds(0.48);
  EXPECT_TRUE(lifted.activeSelf());
  Seconds(0.04);
  EXPECT_FALSE(lifted.activeSelf());
  EXPECT_EQ(hub().enemy_total_number, 2);
}

TEST_F(ContactsTest, OutsideABattleBotsIgnoreEveryContactAndTriggerVolume) {
  duv::GameObject& bot = MakeBot({1, 0, 0});
  duv::GameObject& other = MakeBot({1.3f, 0, 0});
  Frames(2);
  hub().enemy_total_number = 1;
  SetBattle(false);
  MoveEnemy& brain = Brain(bot);
  brain.isMove = true;
  bool marker = false;
  tweens().DelayedCall(5, [&] { marker = true; });
  const std::size_t running = tweens().activeCount();
  BodyOf(bot).SetVelocity({});

  for (const char* tag : {"Player", "enemy", "plane", "weiqiang"}) {
    SCOPED_TRACE(tag);
    duv::GameObject& with = std::string(tag) == "Player"  ? top()
                            : std::string(tag) == "enemy" ? other
                                                          : Tagged(tag);
    Touch(bot, with, {0.85f, 0.1f, 0});
  }
  Enter(bot, engine->CreateObject("volume"));
  EXPECT_EQ(hub().enemy_total_number, 1);
  EXPECT_TRUE(bot.activeSelf());
  EXPECT_TRUE(Sphere(bot).enabled());
  EXPECT_FALSE(brain.dead());
  EXPECT_TRUE(brain.isMove);
  EXPECT_EQ(brain.lastToucher(), 0);
  ExpectVec(BodyOf(bot).velocity(), {0, 0, 0});
  EXPECT_EQ(tweens().activeCount(), running);  // nothing was discarded or completed
  EXPECT_FALSE(marker);
  Seconds(1);
  EXPECT_TRUE(bot.activeSelf());
  EXPECT_EQ(hub().enemy_total_number, 1);
}

}  // namespace
}  // namespace game::testing
