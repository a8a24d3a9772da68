// Trails drop and age their points in scaled game time; ground shadows find the highest floor below.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/detail/EffectGeometry.h"
#include "platform/render/detail/GroundProbe.h"
#include "platform/render/detail/SceneGather.h"

namespace duv {
namespace {

TEST(TrailTest, PointsFollowTheObjectInWorldSpaceAndExpireAfterTheTrailTime) {
  Engine engine;
  GameObject& parent = engine.CreateObject("arena");
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& top = engine.CreateObject("top", &parent);
  auto& trail = top.AddComponent<TrailRenderer>();
  trail.time = 0.3f;
  trail.minVertexDistance = 0.05f;
  engine.time().SetTimeScale(0.5f);  // trail time is game time
  for (int i = 0; i < 10; ++i) {
    top.transform().SetLocalPosition({0.1f * static_cast<float>(i), 0, 0});
    engine.Step(0.1);  // 0.05 s of game time each
  }
  // Points 0.1 apart in local units are 0.2 apart in the world; those older than 0.3 s are gone.
  const auto& pts = trail.points();
  ASSERT_EQ(pts.size(), 7u);
  EXPECT_NEAR(pts.back().position.x, 1.8f, 1e-5f);
  EXPECT_NEAR(pts.front().position.x, 0.6f, 1e-5f);

  // Standing still, the old points run out; at most the one where the object stands is kept.
  engine.Run(10, 0.1);
  ASSERT_LE(trail.points().size(), 1u);
  EXPECT_NEAR(trail.points().back().position.x, 1.8f, 1e-5f);

  // Switching the trail off and on starts it afresh.
  top.transform().SetLocalPosition({0, 0, 0});
  engine.Step(0.1);
  top.SetActive(false);
  top.transform().SetLocalPosition({5, 0, 0});
  top.SetActive(true);
  EXPECT_TRUE(trail.points().empty());
}

TEST(TrailTest, ALongRunKeepsExactlyTheLastTrailTimeOfPointsInOrder) {
  Engine engine;
  GameObject& top = engine.CreateObject("top");
  auto& trail = top.AddComponent<TrailRenderer>();
  trail.time = 0.255f;
  trail.minVertexDistance = 0.01f;
  // A point a frame for many trail lifetimes, with pauses that let the whole tail run out now and then.
  int frame = 0;
  for (int lap = 0; lap < 6; ++lap) {
    for (int i = 0; i < 100; ++i, ++frame) {
      top.transform().SetPosition({0.1f * static_cast<float>(frame), 0, 0});
      engine.Step(0.01);
      const auto pts = trail.points();
      // Points older than the trail time are gone: the 26 newest stay.
      ASSERT_EQ(pts.size(), static_cast<std::size_t>(std::min(i + 1, 26))) << "frame " << frame;
      for (std::size_t k = 0; k < pts.size(); ++k)
        ASSERT_NEAR(pts[k].position.x,
                    0.1f * static_cast<float>(frame - static_cast<int>(pts.size() - 1 - k)), 1e-3f);
    }
    engine.Run(30, 0.01);  // standing still: all but the point where it stands run out
    ASSERT_LE(trail.points().size(), 1u);
    top.transform().SetPosition({-50, 0, 0});
    trail.Clear();
  }
}

TEST(TrailTest, RibbonNarrowsAndFadesTowardsTheTail) {
  Engine engine;
  auto& trail = engine.CreateObject("top").AddComponent<TrailRenderer>();
  trail.time = 1.0f;
  trail.startWidth = 0.4f;
  trail.endWidth = 0.0f;
  trail.startColor = {1, 0, 0, 1};
  trail.endColor = {1, 0, 0, 0};
  trail.Sample({0, 0, 0}, 0.0);
  trail.Sample({1, 0, 0}, 0.25);
  std::vector<detail::EffectVertex> verts;
  detail::EffectView view{{0, 10, 0}, {1, 0, 0}, {0, 0, 1}, 0.5};
  detail::AppendTrail(verts, trail, {2, 0, 0}, 1.0f, view);
  ASSERT_EQ(verts.size(), 12u);  // two segments of two triangles
  // Seen from above the ribbon spreads along Z. At 0.5 s the points are 0.25 and 0.5 of the trail time old.
  struct Node {
    float x, halfWidth, alpha;
  };
  for (Node want : {Node{2, 0.2f, 1.0f}, Node{1, 0.15f, 0.75f}, Node{0, 0.1f, 0.5f}}) {
    float half = 0, alpha = -1;
    for (const auto& v : verts)
      if (std::abs(v.x - want.x) < 1e-5f) {
        half = std::max(half, std::abs(v.z));
        alpha = v.a;
      }
    EXPECT_NEAR(half, want.halfWidth, 1e-5f) << "at x " << want.x;
    EXPECT_NEAR(alpha, want.alpha, 1e-5f) << "at x " << want.x;
  }
}

class GroundProbeTest : public ::testing::Test {
 protected:
  GameObject& Floor(const char* name, Mesh mesh, Vec3 pos, float scale = 1) {
    GameObject& obj = engine.CreateObject(name);
    obj.transform().SetLocalPosition(pos);
    obj.transform().SetLocalScale({scale, scale, scale});
    obj.AddComponent<MeshRenderer>(ShareMesh(std::move(mesh)));
    return obj;
  }
  float GroundUnder(Vec3 p, const GameObject* exclude = nullptr) {
    detail::SceneItems items;
    for (const auto& r : engine.roots()) detail::GatherScene(*r, false, items);
    std::vector<detail::GroundReceiver> receivers;
    // With grids, as the renderer probes: straight down a mesh's own Y goes through its grid, any other way
    // through every triangle (the tilted ramp).
    detail::CollectReceivers(
        items.opaque, [](const auto& m) { return m->bounds(); },
        [&](const auto& m) {
          auto& g = grids[m.get()];
          if (g.nx == 0) g = detail::GroundGrid::Build(*m);
          return &g;
        },
        receivers);
    return detail::FindGroundHeight(p, receivers, exclude, -100.0f);
  }
  Engine engine;
  std::map<const Mesh*, detail::GroundGrid> grids;
};

TEST_F(GroundProbeTest, FindsTheHighestReceivingSurfaceBelowThePoint) {
  Floor("outside", MakePlane(40, 40), {0, -0.5f, 0});
  Floor("arena", MakeDisc(1, 32), {0, 0.25f, 0}, 3.0f);  // radius 3 once scaled
  GameObject& roof = Floor("roof", MakePlane(2, 2), {0, 5, 0});

  EXPECT_NEAR(GroundUnder({0.5f, 1, 0.5f}), 0.25f, 1e-4f);
  EXPECT_NEAR(GroundUnder({2.5f, 1, 0}), 0.25f, 1e-4f) << "inside the scaled disc";
  EXPECT_NEAR(GroundUnder({3.5f, 1, 0}), -0.5f, 1e-4f) << "past the disc's edge: the outside ground";
  EXPECT_NEAR(GroundUnder({0, 6, 0}), 5.0f, 1e-4f);
  roof.GetComponent<MeshRenderer>()->receiveShadows = false;
  EXPECT_NEAR(GroundUnder({0, 6, 0}), 0.25f, 1e-4f);
  EXPECT_NEAR(GroundUnder({50, 1, 0}), -100.0f, 1e-4f) << "nothing below: the fallback";
}

TEST_F(GroundProbeTest, ATiltedScaledReceiverIsMetWhereItsSurfaceIs) {
  GameObject& ramp = Floor("ramp", MakePlane(2, 2), {0, 1, 0}, 2.0f);  // 4 × 4 once scaled
  ramp.transform().SetLocalEulerAngles({30, 0, 0});
  Vec3 n = ramp.transform().up();
  // The plane through (0, 1, 0) with normal n, straight below (x, z).
  auto surface = [&](float x, float z) { return 1.0f - (n.x * x + n.z * z) / n.y; };
  EXPECT_NEAR(GroundUnder({0, 5, 1}), surface(0, 1), 1e-4f);
  EXPECT_NEAR(GroundUnder({-1.5f, 5, -1}), surface(-1.5f, -1), 1e-4f);
  EXPECT_NEAR(GroundUnder({2.5f, 5, 0}), -100.0f, 1e-4f) << "past the scaled edge";
  EXPECT_NEAR(GroundUnder({0, surface(0, 1) - 0.01f, 1}), -100.0f, 1e-4f) << "a point under the ramp";
}

TEST_F(GroundProbeTest, AnObjectDoesNotCatchItsOwnShadow) {
  Floor("floor", MakePlane(10, 10), {0, 0, 0});
  GameObject& top = Floor("top", MakeDisc(0.5f, 16), {0, 0.3f, 0});
  GameObject& part = engine.CreateObject("part", &top);
  part.AddComponent<MeshRenderer>(ShareMesh(MakeDisc(0.5f, 16)));
  EXPECT_NEAR(GroundUnder({0, 1, 0}, &top), 0.0f, 1e-4f);
  EXPECT_NEAR(GroundUnder({0, 1, 0}), 0.3f, 1e-4f);
}

}  // namespace
}  // namespace duv
