// How bodies move: impulses and forces, rotation locks, friction, teleports, the time scale, determinism.
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "PhysicsFixture.h"

namespace duv::testing {
namespace {

// Drives bodies with pushes, set velocities and direct moves, advances the world by whole fixed
// steps, and compares the outcome with values worked out from the step length. Several tests
// switch gravity off so that the push or velocity under test is the sole cause of motion. The last
// part leaves the fixture aside: it builds a complete arena in its own engine, runs it twice and
// compares the collected numbers exactly.
constexpr float kDt = static_cast<float>(Time::kFixedStep);
const RigidBodyDef kFloating{.useGravity = false};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct PushCase {
  const char* name;
  ForceMode mode;
  float mass;
  Vec3 push;
  Vec3 velocityAtOnce;      // right after AddForce
  // For mass 2 and a force of 10, one step of 0.02 s gives 10 · 0.02 / 2 = 0.1.
  Vec3 velocityAfterSteps;  // after two fixed steps: a force acts over the first one only
};

TEST_F(PhysicsTest, ImpulsesAndForcesChangeVelocityByTheirAmountOverTheMass) {
  const PushCase cases[] = {
      {"impulse, mass 1", ForceMode::Impulse, 1, {3.12f, 0, -1}, {3.12f, 0, -1}, {3.12f, 0, -1}},
      {"impulse, mass 2", ForceMode::Impulse, 2, {3.12f, 0, -1}, {1.56f, 0, -0.5f}, {1.56f, 0, -0.5f}},
      {"force, mass 1", ForceMode::Force, 1, {9, 0, 0}, {}, {9 * kDt, 0, 0}},
      {"force, mass 2", ForceMode::Force, 2, {0, 0, 10}, {}, {0, 0, 10 * kDt / 2}},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    RigidBodyDef def = kFloating;
    def.mass = c.mass;
    GameObject& ball = Ball({0, 0, 0}, 0.5f, def);
    Steps(1);
    Body(ball).AddForce(c.push, c.mode);
    ExpectNear(Body(ball).velocity(), c.velocityAtOnce, 1e-5f);
    Steps(2);
    // The second step shows that a force is used up by the first: were it kept, the push of 9
    // would give 18 · kDt.
    ExpectNear(Body(ball).velocity(), c.velocityAfterSteps, 1e-5f);
    // The next case puts its ball at the same origin, so this one is removed and a step run before
    // that.
    engine.Destroy(ball);
    Steps(1);
  }
}

TEST_F(PhysicsTest, ForcesAddedBetweenStepsAddUp) {
  GameObject& ball = Ball({0, 0, 0}, 0.5f, kFloating);
  Body(ball).AddForce({5, 0, 0});
  Body(ball).AddForce({5, 0, 0});
  Steps(1);
  // No mode was passed, and the expected value is that of a force on a mass of 1, not of an
  // impulse.
  ExpectNear(Body(ball).velocity(), {10 * kDt, 0, 0}, 1e-5f);
}

TEST_F(PhysicsTest, MovingAnObjectTeleportsItsBodyAndKeepsTheVelocity) {
  GameObject& ball = Ball({0, 0, 0}, 0.5f, kFloating);
  Body(ball).SetVelocity({2, 0, 0});
  Steps(1);
  ExpectNear(Pos(ball), {2 * kDt, 0, 0}, 1e-5f);

  ball.transform().SetPosition({5, 3, 0});
  Steps(1);
  // The jump itself must not count as motion: only the kept velocity adds 2 · kDt to the new x.
  ExpectNear(Pos(ball), {5 + 2 * kDt, 3, 0}, 1e-5f);
  ball.transform().Translate({0, 0, 1});  // what a steering move does
  Steps(1);
  ExpectNear(Pos(ball), {5 + 2 * 2 * kDt, 3, 1}, 1e-5f);
  ExpectNear(Body(ball).velocity(), {2, 0, 0}, 1e-6f);
}

TEST_F(PhysicsTest, ABotSizedTopPushedWithTheDefaultImpulseSlidesUnderAMetreAndStops) {
  Floor();
  // With x and z rotation locked the sphere can't roll, so floor friction brakes it as it would a
  // sliding block. Its centre starts one radius up, just touching the floor.
  GameObject& top = Ball({0, 0.15f, 0}, 0.15f, {.freezeRotationX = true, .freezeRotationZ = true});
  Steps(10);
  float startX = Pos(top).x;
  Body(top).AddForce({3.12f, 0, 0}, ForceMode::Impulse);
  // Three seconds, well beyond the stopping time of about 3.12 / (0.6 · 9.81) ≈ 0.53 s.
  Steps(150);
  float slid = Pos(top).x - startX;
  EXPECT_LT(slid, 1.0f);
  EXPECT_GT(slid, 0.5f);  // friction about 0.6: v²/(2·0.6·g) ≈ 0.83 m
  EXPECT_LT(Body(top).velocity().Length(), 1e-3f);
  EXPECT_NEAR(Pos(top).y, 0.15f, 0.01f);  // no bounce, no sinking
}

TEST_F(PhysicsTest, LockedAxesKeepTheirRotationAndFreeOnesAreWrittenBack) {
  GameObject& spinner =
      Ball({0, 0, 0}, 0.5f, {.useGravity = false, .freezeRotationX = true, .freezeRotationZ = true});
  GameObject& locked = Ball({3, 0, 0}, 0.5f, kFloating);
  Body(locked).FreezeAllRotation();
  Body(spinner).SetAngularVelocity({1, 2, 3});
  Body(locked).SetAngularVelocity({1, 2, 3});
  // Checked before any step: the locked components are dropped as soon as the velocity is set.
  ExpectNear(Body(spinner).angularVelocity(), {0, 2, 0}, 1e-6f);
  Steps(10);
  // 2 rad/s over 10 steps of 0.02 s is 0.4 rad, about 22.9 degrees.
  float yaw = 2 * 10 * kDt * kRad2Deg;
  Quat expected = Quat::AngleAxis(yaw, Vec3::Up());
  EXPECT_LT(Angle(spinner.transform().rotation(), expected), 0.05f);
  EXPECT_EQ(locked.transform().rotation(), Quat::Identity());
}

TEST_F(PhysicsTest, HalfTimeScaleRunsHalfTheGameTimeOfFallPerRealSecond) {
  GameObject& ball = Ball({0, 0, 0});
  engine.time().SetTimeScale(0.5f);
  engine.Run(60, 1.0 / 60.0);  // one real second
  EXPECT_EQ(world->stepCount(), 25);
  // Semi-implicit Euler: after n steps the fall is g·dt²·n(n+1)/2; half a second of game time is a quarter of
  // the one-second fall.
  float n = 25;
  // 25 · 26 / 2 = 325, so the fall is 9.81 · 0.0004 · 325 ≈ 1.275 m.
  EXPECT_NEAR(Pos(ball).y, -9.81f * kDt * kDt * n * (n + 1) / 2, 1e-4f);
  engine.time().SetTimeScale(1);
  engine.Run(60, 1.0 / 60.0);
  // A second at full scale adds 50 steps to the earlier 25.
  EXPECT_EQ(world->stepCount(), 75);
}

// A small battle: tops in a walled arena with pushes; everything that comes out is kept for comparison.
std::vector<float> RunBattle() {
  Engine engine;
  engine.log().SetStderr(false);
  engine.AddSystem<PhysicsWorld>();
  engine.CreateObject("Floor").AddComponent<GroundCollider>();
  engine.CreateObject("Wall").AddComponent<RingWallCollider>(RingWallColliderDef{.innerRadius = 2});
  std::vector<GameObject*> tops;
  for (int i = 0; i < 6; ++i) {
    GameObject& t = engine.CreateObject("Top");
    // About a sixth of a turn each, which spreads the six tops over a circle of radius 1, inside
    // the wall's 2.
    float a = static_cast<float>(i) * 1.047f;
    t.transform().SetPosition({std::cos(a), 0.3f, std::sin(a)});
    t.AddComponent<RigidBody>(RigidBodyDef{.freezeRotationX = true, .freezeRotationZ = true});
    t.AddComponent<SphereCollider>(SphereColliderDef{.center = {0, 0.1f, 0}, .radius = 0.1f});
    t.AddComponent<Recorder>();
    // Scales run from 1.5 to 2.0, so the tops differ in size.
    t.transform().SetLocalScale(Vec3::One() * (1.5f + 0.1f * static_cast<float>(i)));
    tops.push_back(&t);
  }
  std::vector<float> out;
  for (int frame = 0; frame < 300; ++frame) {
    if (frame % 40 == 0)
      for (GameObject* t : tops) {
        Vec3 p = t->transform().position();
        // Aims at the arena's centre, with y left out to keep the push level, so the tops are
        // driven into each other.
        t->GetComponent<RigidBody>()->AddForce(Normalize(Vec3{-p.x, 0, -p.z}) * 3.12f, ForceMode::Impulse);
      }
    // Moves the transforms directly in every frame, so the comparison covers teleports mixed with
    // simulated motion.
    for (GameObject* t : tops) t->transform().Translate({0.004f, 0, 0}, Space::World);
    engine.Step(Time::kFixedStep);
  }
  for (GameObject* t : tops) {
    Vec3 p = t->transform().position();
    // Four floats per top, with the contact count last; the sum in the test below relies on this
    // layout.
    out.insert(out.end(), {p.x, p.y, p.z, static_cast<float>(t->GetComponent<Recorder>()->contacts.size())});
  }
  return out;
}

TEST(PhysicsDeterminism, TheSameBattleTwiceGivesTheSameResultsToTheBit) {
  std::vector<float> first = RunBattle();
  std::vector<float> second = RunBattle();
  EXPECT_EQ(first, second);
  float contacts = 0;
  for (std::size_t i = 3; i < first.size(); i += 4) contacts += first[i];
  // Landing on the floor accounts for one contact per top, six in all, so a larger sum needs
  // further touches.
  EXPECT_GT(contacts, 6);  // the tops did meet things, so the comparison covers contacts too
}

}  // namespace
}  // namespace duv::testing
