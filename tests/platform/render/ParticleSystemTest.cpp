// Particle systems: bursts, steady rates, cycles and looping, stopping, and repeatable randomness —
// all in scaled game time, with no renderer involved.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace duv {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem& Make(bool playOnAwake = false) {
    GameObject& obj = engine.CreateObject("effect");
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.playOnAwake = playOnAwake;
    ps.lifetime = 0.5f;
    ps.lifetimeRandom = 0;
    ps.duration = 1.0f;
    return ps;
  }
  Engine engine;
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeThenTheSystemStopsPlaying) {
  ParticleSystem& ps = Make();
  ps.burstCount = 12;
  EXPECT_FALSE(ps.isPlaying());
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 12u);
  engine.Run(20, 0.02);  // 0.4 s
  EXPECT_EQ(ps.particleCount(), 12u);
  engine.Run(10, 0.02);  // 0.6 s: all dead, but the 1 s cycle is still running
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_TRUE(ps.isPlaying());
  engine.Run(25, 0.02);  // past the cycle's end
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsUntilTurnedOffAtRunTime) {
  ParticleSystem& ps = Make();
  ps.burstCount = 5;
  ps.lifetime = 2.0f;
  ps.loop = true;
  ps.Play();
  engine.Run(125, 0.02);  // 2.5 s: bursts at 0, 1 and 2 s; the first has died
  EXPECT_EQ(ps.particleCount(), 10u);
  EXPECT_TRUE(ps.isPlaying());
  ps.loop = false;  // the current cycle ends at 3 s, then no more bursts
  engine.Run(40, 0.02);
  EXPECT_EQ(ps.particleCount(), 5u);
  EXPECT_TRUE(ps.isPlaying()) << "the last burst is still alive";
  engine.Run(50, 0.02);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, SteadyRateEmitsInScaledTime) {
  ParticleSystem& ps = Make();
  ps.ratePerSecond = 50;
  ps.lifetime = 10.0f;
  engine.time().SetTimeScale(0.5f);
  ps.Play();
  engine.Run(60, 1.0 / 60);  // one real second is half a second of game time
  EXPECT_NEAR(static_cast<double>(ps.particleCount()), 25.0, 1.0);
  engine.Run(120, 1.0 / 60);  // the cycle ends at 1 s of game time
  EXPECT_NEAR(static_cast<double>(ps.particleCount()), 50.0, 1.0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearDropsLiveParticles) {
  ParticleSystem& ps = Make();
  ps.ratePerSecond = 100;
  ps.Play();
  engine.Run(10, 0.02);
  std::size_t live = ps.particleCount();
  ASSERT_GT(live, 0u);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  engine.Run(5, 0.02);
  EXPECT_LE(ps.particleCount(), live) << "no new particles after Stop";
  ps.Play();
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysEachTimeTheObjectIsActivatedAndDeactivationClears) {
  GameObject& holder = engine.CreateObject("holder");
  holder.SetActive(false);
  GameObject& obj = engine.CreateObject("effect", &holder);
  auto& ps = obj.AddComponent<ParticleSystem>();
  ps.burstCount = 3;
  engine.Step(0.02);
  EXPECT_FALSE(ps.isPlaying());
  for (int round = 0; round < 2; ++round) {
    holder.SetActive(true);
    engine.Step(0.02);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 3u);
    holder.SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0u);
  }
  // Activating and playing in the same breath gives one cycle, not two.
  holder.SetActive(true);
  ps.Play();
  engine.Step(0.02);
  EXPECT_EQ(ps.particleCount(), 3u);
}

TEST_F(ParticleSystemTest, GravityPullsDownAndParticlesStartInTheConeAboveTheObject) {
  ParticleSystem& ps = Make();
  ps.gameObject().transform().SetPosition({3, 1, 0});
  ps.burstCount = 50;
  ps.coneAngle = 20;
  ps.startSpeed = 4;
  ps.gravity = 1;
  ps.lifetime = 5;
  ps.Play();
  for (const auto& p : ps.particles()) {
    EXPECT_NEAR(p.position.y, 1.0f, 1e-5f);
    EXPECT_GT(p.velocity.y, 0.9f * ps.startSpeed * 0.7f * std::cos(20 * kDeg2Rad));
  }
  engine.Run(50, 0.02);  // 1 s: 4 up against 9.81 down
  for (const auto& p : ps.particles()) EXPECT_LT(p.velocity.y, 0.0f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticlesAndTheGameRandomIsUntouched) {
  auto positions = [](std::uint32_t seed) {
    Engine e;
    auto& ps = e.CreateObject("fx").AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.seed = seed;
    ps.burstCount = 20;
    ps.shape = ParticleShape::Sphere;
    ps.Play();
    e.Run(10, 0.02);
    std::vector<float> out;
    for (const auto& p : ps.particles()) out.insert(out.end(), {p.position.x, p.position.y, p.position.z});
    return std::pair{out, e.random().Range(0, 1000000)};
  };
  auto [a, drawA] = positions(7);
  auto [b, drawB] = positions(7);
  auto [c, drawC] = positions(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  Engine plain;
  EXPECT_EQ(drawA, plain.random().Range(0, 1000000)) << "effects draw from their own source";
  EXPECT_EQ(drawA, drawC);
}

// A run that draws nothing (a headless game) neither places nor moves particles, but every system plays,
// counts and stops as where it is drawn: particles live as long, from the same draws of its stream.
TEST(ParticleSystemHeadless, CountsLivesAndPlayingAreThoseOfADrawnRun) {
  auto run = [](bool headless) {
    Engine engine;
    if (headless) engine.AddSystem<Renderer>(engine);  // the null back-end
    std::vector<ParticleSystem*> systems;
    for (ParticleShape shape : {ParticleShape::Cone, ParticleShape::Sphere}) {
      auto& ps = engine.CreateObject("effect").AddComponent<ParticleSystem>();
      ps.shape = shape;
      ps.seed = 7;
      ps.burstCount = 6;
      ps.ratePerSecond = 40;
      ps.lifetime = 0.4f;
      ps.lifetimeRandom = 0.5f;
      systems.push_back(&ps);
    }
    std::vector<std::size_t> counts;
    for (int f = 0; f < 90; ++f) {
      engine.Step(1.0 / 60);
      for (ParticleSystem* ps : systems) {
        counts.push_back(ps->particleCount());
        counts.push_back(ps->isPlaying());
        for (const ParticleSystem::Particle& p : ps->particles())
          counts.push_back(static_cast<std::size_t>(p.life * 1e6f));
      }
    }
    return counts;
  };
  EXPECT_EQ(run(true), run(false));
}

}  // namespace
}  // namespace duv
