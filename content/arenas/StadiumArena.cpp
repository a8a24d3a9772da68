/*
 * Builds the metal arena from code: the helpers return coloured meshes in template units, and the
 * builder hands floor, wall and ground to AddPlayfield and hangs the rest under one "Decor"
 * object. Glowing parts are meshes of their own, because the emissive colour is set per renderer
 * and would otherwise light the metal beside them. The upper tier, towers and screens are placed
 * from the lower tier's measurements, so those must be filled in first.
 */
#include "content/arenas/StadiumArena.h"

#include <cmath>
#include <vector>

#include "content/arenas/ArenaLayout.h"
#include "content/arenas/Playfield.h"
#include "content/arenas/RingSectors.h"
#include "content/arenas/Stands.h"
#include "content/tops/Shapes.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

using duv::LathePoint;
using duv::Mat4;
using duv::Mesh;
using duv::Vec3;
using duv::Vec4;

constexpr Vec4 kPlatinum{0.8f, 0.84f, 0.9f, 1};
constexpr Vec4 kPlatinumDark{0.75f, 0.79f, 0.86f, 1};
constexpr Vec4 kChrome{0.92f, 0.94f, 0.97f, 1};
constexpr Vec4 kNavy{0.1f, 0.13f, 0.22f, 1};
constexpr Vec4 kSteel{0.32f, 0.36f, 0.44f, 1};
constexpr Vec4 kCyan{0.35f, 0.9f, 1.0f, 1};
// Emissive colour for the light strips, given to their renderers on top of the vertex colour
// kCyan.
constexpr Vec3 kCyanGlow{0.2f, 0.65f, 0.8f};

constexpr float kOuter = kFloorRadius + kWallThickness;

// Each edge is two points at one radius with different colours, so the colour jumps there instead
// of blending. The profile must not be empty, since the first point repeats the last colour, and
// r1 must be the larger radius because the walk goes inwards.
void Ring(std::vector<LathePoint>& p, float r1, float r0, Vec4 color, Vec4 after) {
  p.push_back({r1, 0, p.back().color});
  p.push_back({r1, 0, color});
  p.push_back({r0, 0, color});
  p.push_back({r0, 0, after});
}

Mesh FloorMesh() {
  std::vector<LathePoint> p;
  p.push_back({kOuter + 0.06f, -kStageDepth, Shade(kNavy, 0.8f)});
  p.push_back({kOuter + 0.06f, -kStageDepth + 0.1f, kNavy, true});
  p.push_back({kOuter, -kStageDepth + 0.16f, kSteel, true});
  p.push_back({kOuter, -0.02f, kSteel, true});
  p.push_back({kOuter, 0, kChrome, true});
  p.push_back({kFloorRadius, 0, kChrome});
  Ring(p, 1.86f, 1.8f, kNavy, kPlatinum);
  // Brushed metal: fine alternating rings, as a lathe leaves them.
  for (int i = 0; i < 30; ++i) {
    float r = 1.78f - i * 0.05f;
    // Ends the grain before the navy hub, whose edge is at 0.5: i = 25 gives 0.53 and is kept, i =
    // 26 gives 0.48 and stops.
    if (r < 0.5f) break;
    p.push_back({r, 0, i % 2 ? kPlatinum : kPlatinumDark});
  }
  Ring(p, 0.5f, 0.44f, kNavy, kNavy);
  p.push_back({0, 0, kNavy});
  return duv::MakeLathe(p, 48);
}

// Light strips let into the floor and the stage: thin glowing rings just over the surfaces.
Mesh FloorLights() {
  Mesh m;
  // The strips lie 0.002 above the floor; level with it, the two surfaces would fight in the depth
  // test.
  m.Append(duv::MakeRing(1.2f, 1.225f, 96, kCyan), Mat4::Translate({0, 0.002f, 0}));
  m.Append(duv::MakeRing(1.815f, 1.845f, 96, kCyan), Mat4::Translate({0, 0.002f, 0}));
  // The emblem: a six-pointed star inside a ring.
  m.Append(duv::MakeRing(0.36f, 0.38f, 48, kCyan), Mat4::Translate({0, 0.002f, 0}));
  std::vector<duv::Vec2> star;
  for (int i = 0; i < 12; ++i) {
    float a = (30.0f * static_cast<float>(i) + 90.0f) * duv::kDeg2Rad;
    // Even corners are tips at 0.3 and odd ones notches at 0.13, 30 degrees apart, so twelve
    // corners make six points with the first at 90 degrees.
    float r = i % 2 ? 0.13f : 0.3f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  m.Append(MakePrism(star, 0.001f, 0.003f, kCyan, Lighten(kCyan, 0.35f)));
  return m;
}

// Sits 0.004 outside the stage's steel side, which is straight from -0.44 to -0.02, so the band at
// -0.34 to -0.3 is not buried in it.
Mesh StageBand() {
  // Walked upwards at the stage's side, so it faces out.
  return duv::MakeLathe({{kOuter + 0.004f, -0.34f, kCyan}, {kOuter + 0.004f, -0.3f, kCyan}}, 96);
}

// Walked up the outer face, over the crest and down the inner face, so the surface faces outwards
// all the way. The crest is at the middle of the wall's thickness (1.535) and at the collider's
// height.
Mesh WallMesh() {
  std::vector<LathePoint> p = {
      {kOuter, 0, kChrome},
      {kOuter, 0.055f, kChrome},
      {kOuter - 0.012f, 0.075f, kChrome},
      {kOuter - 0.035f, kWallHeight, kChrome},
      {kFloorRadius + 0.012f, 0.075f, kChrome},
      {kFloorRadius, 0.055f, kChrome},
      {kFloorRadius, 0.02f, kSteel, true},
      {kFloorRadius, 0, kSteel},
  };
  return duv::MakeLathe(p, 64);
}

Mesh WallLight() {
  return duv::MakeTorus(kOuter - 0.035f, 0.008f, 96, 6, kCyan);
}

Mesh GroundMesh() {
  const Vec4 deck{0.16f, 0.18f, 0.24f, 1}, deckLine{0.22f, 0.25f, 0.33f, 1}, far{0.1f, 0.11f, 0.15f, 1};
  std::vector<LathePoint> p;
  p.push_back({24, 0, far});
  p.push_back({6.5f, 0, far});
  // One point per ring, so the two colours blend into each other, from 6.2 in to 2.35. Heights
  // stay 0 because the ground object itself is lowered to the outside level.
  for (int i = 0; i < 12; ++i) p.push_back({6.2f - i * 0.35f, 0, i % 2 ? deckLine : deck});
  // It stops under the stage: a ground hidden under the floor would still be drawn and depth-tested.
  p.push_back({kFloorRadius, 0, deck});
  return duv::MakeLathe(p, 48);
}

Mesh FloodlightTower(float height) {
  Mesh m;
  const Vec4 frame{0.55f, 0.58f, 0.64f, 1};
  m.Append(duv::MakeBox({0.22f, 0.1f, 0.22f}, kSteel), Mat4::Translate({0, 0.05f, 0}));
  // A tapered mast of four legs with cross bars.
  for (int leg = 0; leg < 4; ++leg) {
    // The two low bits of the leg number pick its corner: leg 2 gives sx = -1 and sz = 1.
    float sx = leg & 1 ? 1.0f : -1.0f, sz = leg & 2 ? 1.0f : -1.0f;
    Vec3 foot{0.09f * sx, 0, 0.09f * sz}, top{0.04f * sx, height, 0.04f * sz};
    Vec3 mid = (foot + top) * 0.5f;
    float tiltX = std::atan2(foot.z - top.z, height) * duv::kRad2Deg;
    float tiltZ = -std::atan2(foot.x - top.x, height) * duv::kRad2Deg;
    m.Append(duv::MakeBox({0.02f, height, 0.02f}, frame),
             Mat4::TRS(mid, duv::Quat::Euler(tiltX, 0, tiltZ), Vec3::One()));
  }
  for (int i = 1; i < 6; ++i) {
    // The bars shorten as the mast narrows from 0.18 at the feet to 0.08 at the top: i = 3 is half
    // way up and gives w = 0.13, with the bars 0.065 from the axis.
    float y = height * static_cast<float>(i) / 6.0f, w = 0.18f - 0.1f * static_cast<float>(i) / 6.0f;
    m.Append(duv::MakeBox({w, 0.015f, 0.015f}, frame), Mat4::Translate({0, y, w * 0.5f}));
    m.Append(duv::MakeBox({w, 0.015f, 0.015f}, frame), Mat4::Translate({0, y, -w * 0.5f}));
    m.Append(duv::MakeBox({0.015f, 0.015f, w}, frame), Mat4::Translate({w * 0.5f, y, 0}));
    m.Append(duv::MakeBox({0.015f, 0.015f, w}, frame), Mat4::Translate({-w * 0.5f, y, 0}));
  }
  // The lamp bank's back plate; its faces are lit separately.
  m.Append(duv::MakeBox({0.08f, 0.42f, 0.62f}, kSteel), Mat4::Translate({0, height + 0.2f, 0}));
  return m;
}

// Takes the same height as the tower, or the lamps leave their plate. The middle row is level with
// the plate's centre, at height + 0.2, and the boxes reach from x = -0.06 to the plate's front at
// -0.04.
Mesh FloodlightFaces(float height) {
  Mesh m;
  const Vec4 lamp{1.0f, 0.98f, 0.9f, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      m.Append(duv::MakeBox({0.02f, 0.1f, 0.12f}, lamp),
               Mat4::Translate({-0.05f, height + 0.07f + 0.13f * row, -0.22f + 0.146f * col}));
  return m;
}

// A big screen on its stilts; the picture is a glowing gradient with a bright band, like a replay slate.
Mesh ScreenFrame() {
  Mesh m;
  m.Append(duv::MakeBox({0.06f, 0.66f, 1.34f}, kNavy), Mat4::Translate({0.03f, 1.45f, 0}));
  m.Append(duv::MakeBox({0.05f, 1.3f, 0.05f}, kSteel), Mat4::Translate({0.05f, 0.5f, -0.45f}));
  m.Append(duv::MakeBox({0.05f, 1.3f, 0.05f}, kSteel), Mat4::Translate({0.05f, 0.5f, 0.45f}));
  return m;
}

Mesh ScreenPicture() {
  Mesh m;
  // Built facing -X (the arena) as two rows of coloured quads.
  const Vec4 top{0.2f, 0.45f, 1.0f, 1}, mid{0.55f, 0.9f, 1.0f, 1}, bottom{0.35f, 0.15f, 0.7f, 1};
  // Just in front of the frame's panel, whose face is at x = 0, and smaller than it, so a navy
  // border shows round the picture.
  const float x = -0.005f, z0 = -0.62f, z1 = 0.62f, y0 = 1.16f, y1 = 1.45f, y2 = 1.74f;
  auto quad = [&](float ya, float yb, Vec4 ca, Vec4 cb) {
    Vec3 n{-1, 0, 0};
    auto a = m.AddVertex({x, ya, z0}, n, ca), b = m.AddVertex({x, ya, z1}, n, ca);
    auto c = m.AddVertex({x, yb, z0}, n, cb), d = m.AddVertex({x, yb, z1}, n, cb);
    Vec3 pa{x, ya, z0}, pb{x, ya, z1}, pc{x, yb, z0};
    // Picks the corner order whose cross product agrees with the normal, so the quad still faces
    // -X if ya and yb are given the other way round.
    if (duv::Dot(duv::Cross(pb - pa, pc - pa), n) > 0) {
      m.AddTriangle(a, b, c);
      m.AddTriangle(b, d, c);
    } else {
      m.AddTriangle(a, c, b);
      m.AddTriangle(b, c, d);
    }
  };
  quad(y0, y1, bottom, mid);
  quad(y1, y2, mid, top);
  return m;
}

void AddDecor(duv::Engine& engine, duv::GameObject& root) {
  duv::GameObject& decor = engine.CreateObject("Decor", &root);
  auto add = [&](const char* name, const Mesh& mesh, Vec3 emissive = {}, bool unlit = false,
                 bool receiveShadows = false) {
    // Filled by position: the order must follow RingLook's fields.
    AddRingInSectors(engine, decor, name, mesh, {emissive, unlit, receiveShadows});
  };

  StandsDef lower;
  lower.innerRadius = 3.2f;
  lower.rows = 4;
  lower.rowDepth = 0.3f;
  lower.rowRise = 0.18f;
  lower.tread = {0.6f, 0.63f, 0.68f, 1};
  lower.riser = {0.16f, 0.32f, 0.66f, 1};
  lower.back = {0.2f, 0.23f, 0.3f, 1};
  // Copied after the lower tier is complete, so later changes to that tier would not reach this
  // one.
  StandsDef upper = lower;
  // The lower tier ends at 3.2 + 4 * 0.3 = 4.4, so this one runs from 4.75 to 5.95 and the towers
  // below stand at 6.35.
  upper.innerRadius = StandsOuterRadius(lower) + 0.35f;
  upper.baseY = lower.baseY + lower.rows * lower.rowRise + 0.25f;
  upper.rows = 4;
  upper.riser = {0.85f, 0.88f, 0.94f, 1};
  Mesh stands = MakeStands(lower);
  stands.Append(MakeStands(upper));
  // The upper tier's underside, closing it to the ground.
  stands.Append(duv::MakeLathe(
      {{upper.innerRadius, upper.baseY, lower.back}, {upper.innerRadius, kOutsideGroundY, lower.back}},
      lower.segments));
  add("Stands", std::move(stands));

  CrowdDef crowd;
  crowd.seed = 23;
  crowd.fill = 0.75f;
  crowd.shirts = {{0.2f, 0.45f, 0.95f, 1}, {0.95f, 0.95f, 0.98f, 1}, {0.3f, 0.85f, 0.95f, 1},
                  {1.0f, 0.82f, 0.2f, 1},  {0.85f, 0.25f, 0.3f, 1},  {0.15f, 0.17f, 0.22f, 1}};
  Mesh people = MakeCrowd(lower, crowd);
  // The upper tier is farther off and thinner.
  crowd.seed = 29;
  crowd.spacing = 0.28f;
  crowd.fill = 0.6f;
  people.Append(MakeCrowd(upper, crowd));
  add("Crowd", std::move(people));

  // Receives shadows like the floor it lies on, so a top's shadow is not broken by the strips.
  add("FloorLights", FloorLights(), kCyanGlow, false, true);
  add("StageBand", StageBand(), kCyanGlow);
  add("WallLight", WallLight(), kCyanGlow);

  // Four floodlight towers off the diagonals, facing the floor.
  Mesh towers, lamps;
  const float towerHeight = 3.3f, towerRadius = StandsOuterRadius(upper) + 0.4f;
  for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Tower and lamps share one placement, which keeps the separately lit faces on their plate.
    towers.Append(FloodlightTower(towerHeight), AroundAxis(a, towerRadius, kOutsideGroundY));
    lamps.Append(FloodlightFaces(towerHeight), AroundAxis(a, towerRadius, kOutsideGroundY));
  }
  add("Floodlights", std::move(towers));
  add("FloodlightLamps", std::move(lamps), {0.9f, 0.88f, 0.8f});

  // Two screens over the far stands, where the main screen's camera sees them.
  Mesh frames, pictures;
  // 25 degrees to either side of 270, which is the +Z direction.
  for (float a : {245.0f, 295.0f}) {
    frames.Append(ScreenFrame(), AroundAxis(a, towerRadius - 0.2f, upper.baseY));
    pictures.Append(ScreenPicture(), AroundAxis(a, towerRadius - 0.2f, upper.baseY));
  }
  add("Screens", std::move(frames));
  add("ScreenPictures", std::move(pictures), {0.05f, 0.1f, 0.2f}, true);
}

}  // namespace

void BuildStadiumArena(duv::Engine& engine, duv::GameObject& root) {
  root.transform().SetLocalScale(duv::Vec3::One() * kArenaTemplateScale);
  AddPlayfield(engine, root, {FloorMesh(), WallMesh(), GroundMesh()});
  AddDecor(engine, root);
}

}  // namespace content
