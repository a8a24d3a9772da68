// Procedural meshes: every triangle faces the way its normals say (the renderer culls by winding), normals
// are unit length, and the shapes have the extents asked for.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/MeshLibrary.h"

namespace duv {
namespace {

// Checks generated meshes by geometry alone, without drawing. Each ShapeCase pairs a maker with
// the box its mesh must fill, and one parameterised test runs the same winding, normal and extent
// checks over the whole table. The separate tests cover what a table cannot: creases and colour
// bands in a lathe profile, appending under a transform, and splitting a ring into sectors.
struct ShapeCase {
  std::string name;
  std::function<Mesh()> make;
  Vec3 min, max;
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, WindsClockwiseSeenFromItsNormalsSideWithUnitNormalsAndItsExtents) {
  const ShapeCase& c = GetParam();
  Mesh m = c.make();
  // An empty mesh would pass the loops below without checking anything.
  ASSERT_GT(m.triangleCount(), 0u);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.colors.size(), m.positions.size());
  for (const Vec3& n : m.normals) ASSERT_NEAR(n.Length(), 1.0f, 1e-4f);
  // Wrong triangles are counted rather than reported one by one, so a shape wound backwards gives
  // a single failure with its total.
  int facingWrong = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertexCount());
    Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], d = m.positions[m.indices[i + 2]];
    // The renderer's front faces: cross(b - a, c - a) points out of the visible side.
    Vec3 face = Cross(b - a, d - a);
    // A triangle with two corners in one place, as can happen at a pole, has no area and no
    // direction; its zero product would be counted as wrong below.
    if (face.Length() < 1e-9f) continue;
    // The sum of the corner normals stands for the triangle's outward side; only the sign of the
    // product matters, so it needs no averaging.
    Vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
    if (Dot(face, n) <= 0) ++facingWrong;
  }
  EXPECT_EQ(facingWrong, 0);
  Bounds b = m.bounds();
  for (auto [got, want] : {std::pair{b.min, c.min}, std::pair{b.max, c.max}}) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
  }
}

// The segment counts given here are multiples of four, so vertices fall on both the X and Z axes
// and the extents are exact. With 30 segments no vertex would lie at 90 degrees, and a unit circle
// would reach only cos 6, about 0.9945, missing the 0.001 tolerance.
INSTANTIATE_TEST_SUITE_P(
    Library, MeshShapes,
    ::testing::Values(
        ShapeCase{"box",
                  [] {
                    return MakeBox({2, 1, 4});
                  },
                  {-1, -0.5f, -2},
                  {1, 0.5f, 2}},
        ShapeCase{"cylinder", [] { return MakeCylinder(0.5f, 2, 32); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        ShapeCase{"sphere", [] { return MakeSphere(1, 16, 32); }, {-1, -1, -1}, {1, 1, 1}},
        ShapeCase{
            "torus", [] { return MakeTorus(2, 0.5f, 48, 16); }, {-2.5f, -0.5f, -2.5f}, {2.5f, 0.5f, 2.5f}},
        ShapeCase{"disc", [] { return MakeDisc(3, 40); }, {-3, 0, -3}, {3, 0, 3}},
        ShapeCase{"ring", [] { return MakeRing(1, 2, 40); }, {-2, 0, -2}, {2, 0, 2}},
        ShapeCase{"plane", [] { return MakePlane(4, 2); }, {-2, 0, -1}, {2, 0, 1}},
        ShapeCase{"top",
                  [] {
                    // Profile points are radius, then height, with an optional colour and crease
                    // flag; the largest radius, 0.5, and the heights 0 to 0.7 give the box below.
                    return MakeLathe({{0, 0},
                                      {0.5f, 0.3f, {1, 1, 1, 1}, true},
                                      {0.5f, 0.4f},
                                      {0.1f, 0.5f},
                                      {0.1f, 0.7f},
                                      {0, 0.7f}});
                  },
                  {-0.5f, 0, -0.5f},
                  {0.5f, 0.7f, 0.5f}}),
    [](const auto& tc) { return tc.param.name; });

TEST(LatheTest, CreasesKeepHardEdgesAndRepeatedPointsMakeColourBands) {
  const Vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  // A cylinder wall with a sharp rim into its flat top, and a colour change halfway up the wall.
  Mesh m = MakeLathe({{1, 0, red}, {1, 0.5f, red}, {1, 0.5f, blue}, {1, 1, blue, true}, {0, 1, blue}}, 8);
  bool sawSide = false, sawTop = false;
  for (std::size_t i = 0; i < m.vertexCount(); ++i) {
    // Of the 8 steps round the rim only the one at angle 0 reaches x = 1; the next is at 0.707.
    // The top's centre, at x = 0, is skipped too.
    if (std::abs(m.positions[i].y - 1) > 1e-5f || m.positions[i].x < 0.99f) continue;
    // At the creased rim: wall vertices face outwards, top vertices straight up, none in between.
    Vec3 n = m.normals[i];
    if (std::abs(n.y) < 1e-4f) {
      sawSide = true;
    } else if (n.y > 0.9999f) {
      sawTop = true;
    } else {
      ADD_FAILURE() << "smoothed normal at a crease: " << ToString(n);
    }
  }
  // Without this the loop could match no vertex and still pass.
  EXPECT_TRUE(sawSide && sawTop);
  for (std::size_t i = 0; i < m.vertexCount(); ++i) {
    float y = m.positions[i].y;
    // The repeated profile point puts both red and blue vertices at this height, so no single
    // colour can be expected.
    if (std::abs(y - 0.5f) < 1e-5f) continue;
    EXPECT_EQ(m.colors[i], y < 0.5f ? red : blue) << "at y " << y;
  }
}

TEST(MeshTest, AppendPlacesVerticesAndKeepsNormalsPerpendicularUnderScale) {
  Mesh slab;
  // Scale comes first, then the turn, then the move: the plane's x range of ±0.5 becomes y from
  // 1.5 to 2.5. Scaling after the turn would reach 3.5. The factor 3 acts along the plane's own
  // normal, so it moves no vertex but would leave a normal of length 3 or 1/3 if it were not made
  // unit length again.
  slab.Append(MakePlane(1, 1), Mat4::TRS({0, 2, 0}, Quat::Euler(0, 0, 90), {1, 3, 1}));
  slab.Append(MakePlane(1, 1));
  EXPECT_EQ(slab.vertexCount(), 8u);
  EXPECT_EQ(slab.indices[6], 4u) << "indices of the second mesh are offset";
  Bounds b = slab.bounds();
  EXPECT_NEAR(b.max.y, 2.5f, 1e-5f);
  // A plane turned 90 degrees about Z faces -X (or +X), whatever the scale does.
  EXPECT_NEAR(std::abs(slab.normals[0].x), 1.0f, 1e-5f);
  EXPECT_NEAR(slab.normals[0].y, 0.0f, 1e-5f);
}

}  // namespace
TEST(MeshTest, SectorsTogetherHoldEveryTriangleOnceEachInItsOwnAngle) {
  Mesh ring = MakeTorus(3.0f, 0.2f, 40, 6);
  std::vector<Mesh> parts = SplitIntoSectors(ring, 8);
  ASSERT_EQ(parts.size(), 8u);
  std::size_t triangles = 0;
  for (std::size_t s = 0; s < parts.size(); ++s) {
    const Mesh& m = parts[s];
    ASSERT_FALSE(m.indices.empty()) << "sector " << s;
    // Each sector takes 5 of the 40 steps, about an eighth of the vertices plus a shared border; a
    // copy of the whole vertex list would fail here.
    EXPECT_LT(m.vertexCount(), ring.vertexCount() / 4) << "a sector keeps only its own vertices";
    triangles += m.triangleCount();
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      // The centroid decides the sector, since corners may lie exactly on a border between two.
      Vec3 c = (m.positions[m.indices[i]] + m.positions[m.indices[i + 1]] + m.positions[m.indices[i + 2]]) *
               (1.0f / 3.0f);
      float deg = std::atan2(c.z, c.x) / kDeg2Rad;
      // atan2 gives -180 to 180, while sectors count from 0 to 360: -30 becomes 330, in sector 7.
      if (deg < 0) deg += 360;
      EXPECT_GE(deg, 45.0f * s - 1e-3f);
      EXPECT_LE(deg, 45.0f * (s + 1) + 1e-3f);
    }
  }
  EXPECT_EQ(triangles, ring.triangleCount());
  // Even an empty mesh gives the number of parts asked for.
  EXPECT_EQ(SplitIntoSectors(Mesh{}, 4).size(), 4u);
}

}  // namespace duv
