// The arenas: the tagged wall and outside ground, the point markers, and real physics: a bot dropped at a
// spawn point comes to rest on the floor, a top driven at the rim meets the wall, one dropped outside lands
// on the outside ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/arenas/ArenaLayout.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace content::testing {
namespace {

std::string ArenaPath(int id) {
  return "Scene_prefab/Scene" + std::to_string(id);
}

class Touches : public duv::Cloneable<Touches> {
 public:
  std::vector<std::string> tags;
  void OnContactStart(const duv::Contact& c) override { tags.push_back(c.other->tag()); }
  bool touched(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
  }
};

// A bot as the game makes one, less its behaviour: a body frozen about X and Z and the sphere collider.
duv::GameObject& Ball(duv::Engine& e, duv::Vec3 at, float radius = 0.15f) {
  duv::GameObject& ball = e.CreateObject("Ball");
  ball.transform().SetPosition(at);
  ball.AddComponent<duv::RigidBody>(duv::RigidBodyDef{.freezeRotationX = true, .freezeRotationZ = true});
  ball.AddComponent<duv::SphereCollider>(duv::SphereColliderDef{.radius = radius});
  ball.AddComponent<Touches>();
  return ball;
}

TEST_F(ContentTest, ArenasAreTaggedAndCarryTheirPointsWellInsideTheWall) {
  for (int id : ItemsOf(*engine).arenas) {
    SCOPED_TRACE(ArenaPath(id));
    const duv::GameObject& arena = Template(ArenaPath(id));
    EXPECT_EQ(arena.transform().localPosition(), duv::Vec3::Zero());
    EXPECT_EQ(arena.transform().localScale(), duv::Vec3::One() * 2.0f);
    for (const char* tag : {"weiqiang", "plane"}) {
      auto tagged = WithTag(arena, tag);
      ASSERT_EQ(tagged.size(), 1u) << tag;
      EXPECT_NE(tagged[0]->GetComponent<duv::Collider>(), nullptr) << tag << " must be touchable";
    }
    const duv::GameObject* points = arena.Find("TestSize");
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->components().size(), 1u);
    EXPECT_EQ(points->components()[0]->TypeName(), "PointCollectorStandIn");
    ASSERT_GE(points->childCount(), 16u);
    for (std::size_t i = 0; i < points->childCount(); ++i) {
      duv::Vec3 p = points->child(i).transform().localPosition();
      EXPECT_LE(std::hypot(p.x, p.z), content::kPointRadiusLimit) << "point " << i;
      EXPECT_NEAR(p.y, 0, 1e-4f) << "point " << i;
    }
  }
}

TEST_F(ContentTest, TheFirstSixteenPointsCoverTheWholeFloor) {
  // Bots arriving anywhere draw from the first 16 only: no quarter of the floor may be left without one.
  const duv::GameObject* points = Template(ArenaPath(1)).Find("TestSize");
  ASSERT_NE(points, nullptr);
  int quarter[4] = {}, near = 0, far = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    duv::Vec3 p = points->child(i).transform().localPosition();
    quarter[(p.x >= 0 ? 1 : 0) + (p.z >= 0 ? 2 : 0)]++;
    (std::hypot(p.x, p.z) < 0.45f * kFloorRadius ? near : far)++;
  }
  for (int q : quarter) EXPECT_GE(q, 3);
  EXPECT_GE(near, 4);
  EXPECT_GE(far, 8);
}

struct DropCase {
  int arena;
  float scale;  // 2 as made and after a return home, 2.5 for battles of four bots or more
};

TEST_F(ContentTest, BotsDroppedAtSpawnPointsComeToRestOnTheFloor) {
  for (DropCase c : {DropCase{1, 2.0f}, DropCase{2, 2.0f}, DropCase{1, 2.5f}, DropCase{2, 2.5f}}) {
    SCOPED_TRACE(ArenaPath(c.arena) + " at scale " + std::to_string(c.scale));
    auto e = duv::CreateEngine({});
    e->log().SetStderr(false);
    e->components().Register<PointCollectorStandIn>("TestSize");
    RegisterContent(*e);
    duv::GameObject* arena = e->Instantiate(ArenaPath(c.arena));
    ASSERT_NE(arena, nullptr);
    arena->transform().SetLocalScale(duv::Vec3::One() * c.scale);
    duv::GameObject* points = arena->Find("TestSize");
    ASSERT_NE(points, nullptr);
    std::vector<duv::Ref<duv::GameObject>> balls;
    for (std::size_t i = 0; i < points->childCount(); ++i)
      balls.push_back(&Ball(*e, points->child(i).transform().position() + duv::Vec3{0, 1, 0}));
    // The player's top on the main screen: scale 3, placed at (0, 1, -1.4), then it falls.
    balls.push_back(&Ball(*e, {0, 1, -1.4f}, 0.3f));
    e->Run(120);  // two seconds
    for (std::size_t i = 0; i < balls.size(); ++i) {
      SCOPED_TRACE("ball " + std::to_string(i));
      duv::GameObject& b = *balls[i];
      float radius = i + 1 == balls.size() ? 0.3f : 0.15f;
      duv::Vec3 at = b.transform().position();
      EXPECT_NEAR(at.y, radius, 0.01f) << "resting on the floor's top";
      EXPECT_LT(std::hypot(at.x, at.z), kFloorRadius * c.scale - radius);
      EXPECT_LT(b.GetComponent<duv::RigidBody>()->velocity().Length(), 0.05f);
      const auto& touched = b.GetComponent<Touches>()->tags;
      EXPECT_FALSE(b.GetComponent<Touches>()->touched("plane"));
      EXPECT_FALSE(b.GetComponent<Touches>()->touched("weiqiang")) << touched.size();
    }
  }
}

TEST_F(ContentTest, ATopKnockedToTheRimMeetsTheWallAndOneOutsideLandsOnTheGround) {
  for (int id : ItemsOf(*engine).arenas) {
    SCOPED_TRACE(ArenaPath(id));
    auto e = duv::CreateEngine({});
    e->log().SetStderr(false);
    e->components().Register<PointCollectorStandIn>("TestSize");
    RegisterContent(*e);
    ASSERT_NE(e->Instantiate(ArenaPath(id)), nullptr);
    duv::GameObject& knocked =
        Ball(*e, {0, 0.15f, 3.2f});  // 0.45 from the wall; a 3.12 impulse slides a bot 0.8
    duv::GameObject& outside = Ball(*e, {0, 1, 6.5f});
    e->Run(2);
    knocked.GetComponent<duv::RigidBody>()->AddForce({0, 0, 3.12f}, duv::ForceMode::Impulse);
    e->Run(90);
    EXPECT_TRUE(knocked.GetComponent<Touches>()->touched("weiqiang"));
    EXPECT_TRUE(outside.GetComponent<Touches>()->touched("plane"));
    EXPECT_NEAR(outside.transform().position().y, -1.2f + 0.15f, 0.02f)
        << "the outside ground lies under the stage";
  }
}

}  // namespace
}  // namespace content::testing

namespace {

// The rings are the designer's data: a bad file stops the arena's build with one line naming the member.
TEST(ArenaPointsTest, TheRingsFileIsReadAndABadOneRefusedByName) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    std::size_t points;
    const char* says;
  };
  const Case cases[] = {
      {"two rings",
       R"({"rings": [{"count": 10, "radius": 0.5, "phase": 0}, {"count": 6, "radius": 0.3, "phase": 30}]})",
       16, nullptr},
      {"missing", nullptr, 0, "ArenaPoints: not found"},
      {"not JSON", "{rings", 0, "ArenaPoints: "},
      {"too few", R"({"rings": [{"count": 15, "radius": 0.5, "phase": 0}]})", 0, "fewer than 16 points"},
      {"past the cap", R"({"rings": [{"count": 16, "radius": 0.95, "phase": 0}]})", 0, "rings[0].radius"},
      {"a ring of none",
       R"({"rings": [{"count": 16, "radius": 0.5, "phase": 0}, {"count": 0, "radius": 0.5, "phase": 0}]})", 0,
       "rings[1].count"},
      {"no phase", R"({"rings": [{"count": 16, "radius": 0.5}]})", 0, "rings[0].phase: expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duv::Engine engine;
    duv::Assets& assets = engine.assets();
    assets.SetRoot("/nonexistent");
    if (c.text) assets.RegisterText(content::kArenaPointsPath, c.text);
    if (!c.says) {
      std::vector<duv::Vec3> points = content::ArenaPointLayout(assets);
      ASSERT_EQ(points.size(), c.points);
      EXPECT_NEAR(std::hypot(points[0].x, points[0].z), 0.5f * content::kFloorRadius, 1e-5f);
      EXPECT_NEAR(points[10].z, 0.3f * content::kFloorRadius * 0.5f, 1e-5f);  // 30 degrees round
      continue;
    }
    try {
      content::ArenaPointLayout(assets);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& ex) {
      EXPECT_NE(std::string(ex.what()).find(c.says), std::string::npos) << ex.what();
    }
  }
}

}  // namespace
