// The sparks of contacts between tops come from a pool: an effect shows for its second wherever the contact
// was, one still showing is never taken for the next contact, and one whose second is up plays again.
#include <gtest/gtest.h>

#include <vector>

#include "game/arena/SparkPool.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/arena/ArenaFixture.h"

namespace game::testing {
namespace {

class SparkPoolTest : public ArenaFixture {
 protected:
  static constexpr const char* kSparks = "Effect/pengzhuang_huohua";
  void Bump(duv::Vec3 at) { pool().Play(kSparks, at, 1.0); }
  SparkPool& pool() { return SparkPool::For(*engine); }
  // The pool's effects that are showing.
  std::vector<duv::GameObject*> Showing() {
    std::vector<duv::GameObject*> out;
    duv::GameObject& holder = pool().gameObject();
    for (std::size_t i = 0; i < holder.childCount(); ++i)
      if (holder.child(i).activeSelf()) out.push_back(&holder.child(i));
    return out;
  }
  // Every particle of an effect lies within `radius` of `at`; returns how many there are.
  static std::size_t ParticlesNear(duv::GameObject& fx, duv::Vec3 at, float radius) {
    std::vector<duv::ParticleSystem*> systems;
    fx.GetComponentsInChildren(systems);
    std::size_t n = 0;
    for (duv::ParticleSystem* s : systems)
      for (const auto& p : s->particles()) {
        EXPECT_LT(duv::Distance(p.position, at), radius);
        ++n;
      }
    return n;
  }
};

TEST_F(SparkPoolTest, ABumpBetweenBotsShowsTheHubsSparksAtTheContactPoint) {
  duv::GameObject& a = MakeBot({1, 0, 1});
  duv::GameObject& b = MakeBot({1.3f, 0, 1});
  Frames(2);
  SetBattle(true);
  const duv::Vec3 at{1.15f, 0.2f, 1};
  Touch(a, b, at);
  Frames(1);
  std::size_t here = 0;
  for (duv::GameObject* fx : Showing())
    if (duv::Distance(fx->transform().position(), at) < 1e-4f) ++here;
  EXPECT_EQ(here, 1u);
}

TEST_F(SparkPoolTest, AContactWhileASparkShowsGetsAnotherAndOneWhoseSecondIsUpIsPlayedAgain) {
  const duv::Vec3 p{1.15f, 0.2f, 1}, q{0.5f, 0.2f, -0.5f}, r{-0.3f, 0.2f, 0.8f};
  Bump(p);
  Frames(1);
  ASSERT_EQ(Showing().size(), 1u);
  duv::GameObject& first = *Showing()[0];
  EXPECT_EQ(ParticlesNear(first, p, 0.1f), 27u);  // the burst of 26 and the flash

  Seconds(0.5);
  Bump(q);  // the first still shows: left alone, and a second one starts
  Frames(1);
  ASSERT_EQ(Showing().size(), 2u);
  EXPECT_EQ(pool().size(), 2u);
  EXPECT_TRUE(first.activeSelf());
  duv::GameObject& second = *Showing()[1];
  EXPECT_NE(&second, &first);
  EXPECT_EQ(ParticlesNear(second, q, 0.1f), 27u);

  // A second after its contact the first is put away; the next contact plays it again at the new point,
  // afresh, while the second still shows.
  Seconds(0.5);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  Bump(r);
  Frames(1);
  EXPECT_EQ(pool().size(), 2u);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(ParticlesNear(first, r, 0.1f), 27u);
  auto* sparks = first.GetComponent<duv::ParticleSystem>();
  ASSERT_TRUE(sparks);
  EXPECT_TRUE(sparks->isPlaying());

  Seconds(1.05);
  EXPECT_TRUE(Showing().empty());
  EXPECT_EQ(pool().size(), 2u);
}

TEST_F(SparkPoolTest, MoreContactsAtOnceThanThePoolHoldsGrowIt) {
  Bump({1, 0.2f, 1});
  Seconds(1.1);
  ASSERT_EQ(pool().size(), 1u);
  ASSERT_TRUE(Showing().empty());
  const duv::Vec3 points[] = {{1, 0.2f, 1}, {-1, 0.2f, 0}, {0, 0.2f, -1}};
  for (duv::Vec3 at : points) Bump(at);
  Frames(1);
  EXPECT_EQ(pool().size(), 3u);
  std::vector<duv::GameObject*> showing = Showing();
  ASSERT_EQ(showing.size(), 3u);
  for (duv::GameObject* fx : showing) {
    // Each at its own point: the one that was kept is among them, none of them shared.
    std::size_t near = 0;
    for (duv::Vec3 at : points) near += duv::Distance(fx->transform().position(), at) < 1e-4f ? 1 : 0;
    EXPECT_EQ(near, 1u);
  }
  EXPECT_NE(showing[0]->transform().position().x, showing[1]->transform().position().x);
  EXPECT_NE(showing[1]->transform().position().z, showing[2]->transform().position().z);

  // A new scene takes the pool with it; the next contact makes a new one.
  engine->LoadScene(engine->activeSceneIndex());
  Frames(1);
  EXPECT_EQ(engine->FindByName("Spark pool"), nullptr);
}

}  // namespace
}  // namespace game::testing
