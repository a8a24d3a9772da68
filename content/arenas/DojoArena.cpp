#include "content/arenas/DojoArena.h"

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

constexpr Vec4 kWoodLight{0.84f, 0.64f, 0.41f, 1};
constexpr Vec4 kWoodDark{0.79f, 0.59f, 0.37f, 1};
constexpr Vec4 kLacquer{0.7f, 0.1f, 0.08f, 1};
constexpr Vec4 kGold{0.95f, 0.75f, 0.3f, 1};
constexpr Vec4 kInk{0.14f, 0.1f, 0.09f, 1};
constexpr Vec4 kCream{0.96f, 0.91f, 0.8f, 1};
constexpr Vec4 kStageWood{0.36f, 0.2f, 0.12f, 1};

constexpr float kOuter = kFloorRadius + kWallThickness;

// Adds a hard ring of `color` from r0 out to r1 to a floor profile walked from the rim inwards.
void Ring(std::vector<LathePoint>& p, float r1, float r0, Vec4 color, Vec4 after) {
  p.push_back({r1, 0, p.back().color});
  p.push_back({r1, 0, color});
  p.push_back({r0, 0, color});
  p.push_back({r0, 0, after});
}

Mesh FloorMesh() {
  std::vector<LathePoint> p;
  // The stage's side first, climbing, then the floor walked inwards (so it faces up).
  p.push_back({kOuter + 0.04f, -kStageDepth, Shade(kStageWood, 0.8f)});
  p.push_back({kOuter + 0.04f, -kStageDepth + 0.05f, kStageWood, true});
  p.push_back({kOuter, -kStageDepth + 0.08f, kStageWood, true});
  p.push_back({kOuter, -0.16f, kStageWood});
  p.push_back({kOuter, -0.16f, kGold});
  p.push_back({kOuter, -0.12f, kGold});
  p.push_back({kOuter, -0.12f, kLacquer});
  p.push_back({kOuter, 0, kLacquer, true});
  p.push_back({kOuter, 0, kWoodDark});
  p.push_back({kFloorRadius, 0, kWoodDark});
  Ring(p, 1.84f, 1.7f, kLacquer, kWoodLight);
  Ring(p, 1.67f, 1.65f, kGold, kWoodLight);
  // Turned-wood grain: soft alternating rings, a dark start line at mid radius.
  for (int i = 0; i < 14; ++i) {
    float r = 1.62f - i * 0.09f;
    if (r < 0.4f) break;
    if (std::fabs(r - 1.0f) < 0.045f) {
      Ring(p, 1.02f, 0.99f, Shade(kWoodDark, 0.7f), kWoodLight);
      continue;
    }
    p.push_back({r, 0, i % 2 ? kWoodLight : kWoodDark});
  }
  Ring(p, 0.4f, 0.36f, kLacquer, kLacquer);
  p.push_back({0, 0, kLacquer});
  Mesh floor = duv::MakeLathe(p, 48);
  return floor;
}

// The taiji at the centre, laid in thin stacked layers over the floor.
Mesh EmblemMesh() {
  const float R = 0.3f;
  Mesh m;
  auto layer = [&](const Mesh& part, float x, float z, int level) {
    m.Append(part, Mat4::Translate({x, 0.0015f * static_cast<float>(level), z}));
  };
  // Highest first: the depth test then spares the shading of what the upper layers cover.
  layer(duv::MakeDisc(R * 0.13f, 16, kCream), 0, -R * 0.5f, 4);
  layer(duv::MakeDisc(R * 0.13f, 16, kInk), 0, R * 0.5f, 4);
  layer(duv::MakeDisc(R * 0.5f, 32, kInk), 0, -R * 0.5f, 3);
  layer(duv::MakeDisc(R * 0.5f, 32, kCream), 0, R * 0.5f, 3);
  layer(MakeFan(R, 90, 270, 24, kInk), 0, 0, 2);
  layer(duv::MakeDisc(R, 48, kCream), 0, 0, 1);
  return m;
}

Mesh WallMesh() {
  std::vector<LathePoint> p = {
      {kOuter, 0, kLacquer},
      {kOuter, 0.05f, kLacquer},
      {kOuter - 0.008f, 0.072f, kGold},
      {kOuter - 0.035f, kWallHeight, kGold},
      {kFloorRadius + 0.008f, 0.072f, kGold},
      {kFloorRadius, 0.05f, kLacquer},
      {kFloorRadius, 0, Shade(kLacquer, 0.8f)},
  };
  Mesh wall = duv::MakeLathe(p, 64);
  // Brass studs along the rim's outer face.
  AppendAround(wall, duv::MakeSphere(0.013f, 2, 5, kGold), 60, kOuter, 0.03f);
  return wall;
}

Mesh GroundMesh() {
  // Slate flags round the stage, a darker walkway and then the hall floor.
  const Vec4 slate{0.33f, 0.34f, 0.33f, 1}, slateDark{0.27f, 0.28f, 0.28f, 1}, hall{0.23f, 0.2f, 0.18f, 1};
  std::vector<LathePoint> p;
  p.push_back({24, 0, Shade(hall, 0.7f)});
  p.push_back({6, 0, hall});
  p.push_back({3.0f, 0, hall});
  p.push_back({3.0f, 0, slateDark});
  for (int i = 0; i < 6; ++i) p.push_back({2.9f - i * 0.15f, 0, i % 2 ? slate : slateDark});
  // It stops under the stage: a ground hidden under the floor would still be drawn and depth-tested.
  p.push_back({kFloorRadius, 0, slate});
  return duv::MakeLathe(p, 48);
}

Mesh LanternPost() {
  Mesh m;
  const float groundY = kOutsideGroundY;
  m.Append(duv::MakeCylinder(0.05f, 0.08f, 12, Shade(kStageWood, 0.8f)),
           Mat4::Translate({0, groundY + 0.04f, 0}));
  m.Append(duv::MakeCylinder(0.018f, 1.25f, 8, kStageWood), Mat4::Translate({0, groundY + 0.625f, 0}));
  m.Append(duv::MakeBox({0.2f, 0.025f, 0.025f}, kStageWood), Mat4::Translate({0.06f, groundY + 1.2f, 0}));
  return m;
}

Mesh LanternBody() {
  std::vector<LathePoint> p = {
      {0, 0, kInk},
      {0.035f, 0, kInk, true},
      {0.035f, 0.012f, kInk, true},
      {0.05f, 0.02f, kLacquer},
      {0.07f, 0.07f, kLacquer},
      {0.07f, 0.1f, kLacquer},
      {0.05f, 0.15f, kLacquer},
      {0.035f, 0.158f, kInk, true},
      {0.035f, 0.17f, kInk, true},
      {0, 0.17f, kInk},
  };
  return duv::MakeLathe(p, 12);
}

Mesh BannerMesh(Vec4 cloth, Vec4 trim) {
  Mesh m;
  m.Append(duv::MakeCylinder(0.02f, 1.9f, 8, kStageWood), Mat4::Translate({0, 0.95f, 0}));
  m.Append(duv::MakeBox({0.02f, 0.02f, 0.34f}, kStageWood), Mat4::Translate({0, 1.85f, 0.15f}));
  m.Append(duv::MakeBox({0.012f, 0.9f, 0.28f}, cloth), Mat4::Translate({0, 1.38f, 0.16f}));
  m.Append(duv::MakeBox({0.014f, 0.05f, 0.28f}, trim), Mat4::Translate({0, 0.92f, 0.16f}));
  m.Append(duv::MakeBox({0.014f, 0.05f, 0.28f}, trim), Mat4::Translate({0, 1.8f, 0.16f}));
  return m;
}

// The hall round the stands: dark panelled walls between lacquered pillars, paper lanterns along them.
Mesh HallMesh(float radius) {
  const Vec4 beam{0.2f, 0.11f, 0.07f, 1}, panel{0.3f, 0.18f, 0.11f, 1}, paper{0.86f, 0.78f, 0.6f, 1};
  // Walked downwards, so the wall faces the arena.
  std::vector<LathePoint> p = {
      {radius, 3.2f, beam},   {radius, 2.2f, beam},
      {radius, 2.2f, paper},  {radius, 1.1f, Shade(paper, 0.85f)},
      {radius, 1.1f, beam},   {radius, 0.95f, beam},
      {radius, 0.95f, panel}, {radius, kOutsideGroundY, panel},
  };
  Mesh hall = duv::MakeLathe(p, 48);
  Mesh pillar = duv::MakeBox({0.16f, 3.8f, 0.16f}, kLacquer);
  // Pillars between the lanterns, so that none stands straight behind the main screen's top.
  AppendAround(hall, pillar, 24, radius - 0.08f, kOutsideGroundY + 1.9f, 7.5f);
  // Lattice bars across the paper band.
  Mesh bar = duv::MakeBox({0.03f, 0.03f, 0.95f}, beam);
  for (int i = 0; i < 5; ++i) AppendAround(hall, bar, 48, radius - 0.03f, 1.2f + 0.2f * i, 3.75f);
  return hall;
}

void AddDecor(duv::Engine& engine, duv::GameObject& root) {
  duv::GameObject& decor = engine.CreateObject("Decor", &root);
  auto add = [&](const char* name, const Mesh& mesh, Vec3 emissive = {}) {
    AddRingInSectors(engine, decor, name, mesh, {emissive});
  };

  StandsDef stands;
  stands.innerRadius = 3.3f;
  stands.rows = 4;
  add("Stands", MakeStands(stands));
  CrowdDef crowd;
  crowd.seed = 11;
  crowd.shirts = {{0.8f, 0.2f, 0.16f, 1},  {0.95f, 0.75f, 0.3f, 1},  {0.2f, 0.4f, 0.7f, 1},
                  {0.92f, 0.9f, 0.84f, 1}, {0.25f, 0.55f, 0.35f, 1}, {0.5f, 0.3f, 0.6f, 1},
                  {0.2f, 0.2f, 0.22f, 1}};
  add("Crowd", MakeCrowd(stands, crowd));

  // Lantern posts between the stage and the stands, none in front of the main screen's camera (towards -Z,
  // a quarter turn round the axis) and none straight behind its top (+Z).
  Mesh posts, lanterns;
  const float postAngles[] = {150, 195, 238, 302, 345, 30};
  for (float a : postAngles) {
    posts.Append(LanternPost(), AroundAxis(a, 2.75f, 0));
    lanterns.Append(LanternBody(), AroundAxis(a, 2.75f + 0.12f, kOutsideGroundY + 1.0f));
  }
  add("LanternPosts", std::move(posts));
  add("Lanterns", std::move(lanterns), {0.55f, 0.16f, 0.05f});

  Mesh banners;
  const float outer = StandsOuterRadius(stands) + 0.1f;
  for (int i = 0; i < 14; ++i) {
    float a = 360.0f * static_cast<float>(i) / 14.0f;
    Vec4 cloth = i % 2 ? kLacquer : Vec4{0.95f, 0.74f, 0.26f, 1};
    banners.Append(BannerMesh(cloth, i % 2 ? kGold : kLacquer), AroundAxis(a, outer, kOutsideGroundY));
  }
  add("Banners", std::move(banners));

  const float hallRadius = 6.4f;
  add("Hall", HallMesh(hallRadius));
  Mesh hallLanterns;
  for (int i = 0; i < 24; ++i) {
    Mat4 at = AroundAxis(15.0f * static_cast<float>(i), hallRadius - 0.35f, 0.55f, {}, Vec3::One() * 1.6f);
    if (SeenByTheCameras(at.TransformPoint({}))) hallLanterns.Append(LanternBody(), at);
  }
  add("HallLanterns", std::move(hallLanterns), {0.6f, 0.2f, 0.06f});
}

}  // namespace

void BuildDojoArena(duv::Engine& engine, duv::GameObject& root) {
  root.transform().SetLocalScale(duv::Vec3::One() * kArenaTemplateScale);
  Playfield field = AddPlayfield(engine, root, {FloorMesh(), WallMesh(), GroundMesh()});
  duv::GameObject& emblem = engine.CreateObject("Emblem", field.floor);
  emblem.AddComponent<duv::MeshRenderer>(duv::ShareMesh(EmblemMesh()));
  AddDecor(engine, root);
}

}  // namespace content
