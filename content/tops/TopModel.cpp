#include "content/tops/TopModel.h"

#include <algorithm>

#include <vector>

#include "content/tops/Shapes.h"
#include "platform/render/MeshLibrary.h"

namespace content {

namespace {

using duv::LathePoint;
using duv::Mesh;
using duv::Vec2;
using duv::Vec3;
using duv::Vec4;

// Few enough for twenty bots on screen, enough for the main screen's close-up at three times the size.
// Round parts' subdivisions: full for close looks and pictures, far for a top seen across the arena.
struct Subdivision {
  int segments, tubeSides, sphereRings, sphereSides, coneSides;
};
constexpr Subdivision kFull{32, 8, 4, 8, 8};
constexpr Subdivision kFar{12, 4, 2, 4, 4};
// At the victory's zoom a top fills the screen: a 32-sided rim shows its corners there, 96 sides do not.
constexpr Subdivision kNear{96, 16, 8, 16, 16};

// The metal tip every top stands on: a small ball point.
void AddTip(std::vector<LathePoint>& p, Vec4 metal) {
  p.push_back({0, 0, metal});
  p.push_back({0.006f, 0.003f, metal});
  // The profile that follows repeats this point in its own colour. Two points in one place make
  // the colour change at a line; a single one would blend it over the next stretch.
  p.push_back({0.009f, 0.009f, metal, true});
}

// A thin ring of another colour at one point of the profile.
void AddBand(std::vector<LathePoint>& p, float r0, float y0, float r1, float y1, Vec4 band, Vec4 after) {
  // r0, y0 has to be the point the profile has just reached, or the body gets a step here. The
  // last point repeats the band's end in the colour that carries on.
  p.push_back({r0, y0, band});
  p.push_back({r1, y1, band});
  p.push_back({r1, y1, after});
}

std::vector<LathePoint> WoodenProfile(const TopLook& t) {
  const Vec4 m = t.main, grain = Shade(t.main, 0.62f), stem = t.detail;
  std::vector<LathePoint> p;
  AddTip(p, t.accent);
  p.push_back({0.009f, 0.009f, m});
  p.push_back({0.022f, 0.02f, m});
  p.push_back({0.04f, 0.036f, m});
  AddBand(p, 0.04f, 0.036f, 0.046f, 0.041f, grain, m);
  p.push_back({0.064f, 0.057f, m});
  AddBand(p, 0.064f, 0.057f, 0.07f, 0.063f, grain, m);
  p.push_back({0.084f, 0.077f, m});
  p.push_back({0.093f, 0.09f, m});
  p.push_back({0.096f, 0.1f, m});
  // A turned groove under the painted shoulder.
  p.push_back({0.095f, 0.108f, m, true});
  p.push_back({0.095f, 0.108f, grain});
  p.push_back({0.089f, 0.111f, grain, true});
  p.push_back({0.089f, 0.111f, m});
  p.push_back({0.088f, 0.116f, m});
  p.push_back({0.077f, 0.128f, m});
  p.push_back({0.056f, 0.138f, m});
  p.push_back({0.03f, 0.144f, m, true});
  // The lacquered handle.
  p.push_back({0.03f, 0.144f, stem});
  p.push_back({0.016f, 0.148f, stem});
  p.push_back({0.013f, 0.156f, stem});
  p.push_back({0.012f, 0.18f, stem});
  p.push_back({0.017f, 0.186f, stem});
  p.push_back({0.018f, 0.192f, stem});
  p.push_back({0.012f, 0.198f, stem});
  p.push_back({0, 0.2f, stem});
  return p;
}

// A ridge 0.008 high that bulges 0.007 beyond r, with both edges doubled for a sharp colour
// change. At r 0.086 and y 0.062 it runs from 0.058 to 0.066 and reaches 0.093, so neighbouring
// profile points must stay outside that span.
void AddNode(std::vector<LathePoint>& p, float r, float y, Vec4 body, Vec4 node) {
  p.push_back({r, y - 0.004f, body, true});
  p.push_back({r, y - 0.004f, node});
  p.push_back({r + 0.007f, y, node});
  p.push_back({r, y + 0.004f, node, true});
  p.push_back({r, y + 0.004f, body});
}

std::vector<LathePoint> BambooProfile(const TopLook& t) {
  const Vec4 m = t.main, node = Lighten(t.main, 0.4f), face = Shade(t.main, 0.7f), stem = t.accent;
  std::vector<LathePoint> p;
  AddTip(p, Shade(t.accent, 0.5f));
  p.push_back({0.009f, 0.009f, m});
  p.push_back({0.03f, 0.022f, m});
  p.push_back({0.06f, 0.04f, m});
  p.push_back({0.082f, 0.054f, m});
  AddNode(p, 0.086f, 0.062f, m, node);
  p.push_back({0.088f, 0.08f, m});
  AddNode(p, 0.089f, 0.1f, m, node);
  p.push_back({0.09f, 0.122f, m});
  p.push_back({0.09f, 0.127f, m, true});
  p.push_back({0.09f, 0.127f, node});
  p.push_back({0.08f, 0.133f, node, true});
  p.push_back({0.08f, 0.133f, face});
  p.push_back({0.04f, 0.136f, face, true});
  p.push_back({0.04f, 0.136f, stem});
  p.push_back({0.022f, 0.14f, stem});
  p.push_back({0.016f, 0.148f, stem});
  AddNode(p, 0.015f, 0.168f, stem, Lighten(stem, 0.3f));
  p.push_back({0.016f, 0.19f, stem});
  p.push_back({0.012f, 0.198f, stem});
  p.push_back({0, 0.2f, stem});
  return p;
}

// Tip, driver, weight disc and top face of a battle top, up to the foot of the face bolt.
std::vector<LathePoint> BattleBodyProfile(const TopLook& t) {
  const Vec4 m = t.main, driver = Shade(t.main, 0.45f), under = Shade(t.main, 0.8f);
  std::vector<LathePoint> p;
  AddTip(p, t.accent);
  p.push_back({0.009f, 0.009f, driver});
  p.push_back({0.018f, 0.022f, driver});
  p.push_back({0.028f, 0.036f, driver});
  p.push_back({0.034f, 0.046f, driver, true});
  p.push_back({0.034f, 0.046f, under});
  p.push_back({0.06f, 0.058f, under});
  p.push_back({0.085f, 0.068f, m});
  p.push_back({0.094f, 0.074f, m, true});
  p.push_back({0.099f, 0.084f, m});
  p.push_back({0.1f, 0.095f, m});
  p.push_back({0.098f, 0.104f, m, true});
  p.push_back({0.088f, 0.11f, m});
  p.push_back({0.074f, 0.116f, m, true});
  p.push_back({0.074f, 0.116f, t.detail});
  p.push_back({0.066f, 0.124f, t.detail});
  // BoltProfile starts at this same radius and height, so the two must change together. Being
  // turned separately lets a faceted body carry a round bolt.
  p.push_back({0.058f, 0.128f, t.detail, true});
  return p;
}

std::vector<LathePoint> BoltProfile(const TopLook& t) {
  const Vec4 a = t.accent, ring = Shade(t.accent, 0.7f);
  return {
      {0.058f, 0.128f, ring}, {0.048f, 0.133f, ring, true}, {0.048f, 0.133f, a},
      {0.044f, 0.146f, a},    {0.036f, 0.158f, a},          {0.027f, 0.168f, a},
      {0.016f, 0.178f, a},    {0.008f, 0.183f, a},          {0, 0.185f, a},
  };
}

// Outlines hold real distances from the axis, so copies are placed at radius 0; the inner corners
// lie inside the body and the tips pass the rim at 0.1. A new outline must be star-shaped about
// the mean of its corners, because MakePrism fans from there.
Mesh Blade(BladeKind kind, Vec4 side, Vec4 top) {
  // Outlines lie in the part's own frame: x away from the axis, z along the rim.
  switch (kind) {
    case BladeKind::Block:
      return MakePrism({{0.07f, -0.015f}, {0.107f, -0.012f}, {0.107f, 0.012f}, {0.07f, 0.015f}}, 0.076f,
                       0.102f, side, top);
    case BladeKind::Flame:
      return MakePrism({{0.064f, -0.015f},
                        {0.09f, -0.014f},
                        {0.105f, -0.003f},
                        {0.113f, 0.014f},
                        {0.094f, 0.006f},
                        {0.07f, 0.012f}},
                       0.078f, 0.1f, side, top);
    case BladeKind::Swept:
      return MakePrism({{0.07f, -0.011f}, {0.1f, 0.003f}, {0.109f, 0.02f}, {0.074f, 0.008f}}, 0.08f, 0.098f,
                       side, top);
    case BladeKind::Crystal:
      return MakePrism({{0.072f, 0}, {0.092f, -0.012f}, {0.113f, 0}, {0.092f, 0.012f}}, 0.074f, 0.108f, side,
                       top);
    case BladeKind::Lightning: {
      // Two overlapping pieces make the zigzag: the second starts at x 0.083, before the first
      // ends at 0.09.
      Mesh m = MakePrism({{0.064f, -0.013f}, {0.09f, -0.006f}, {0.088f, 0.003f}, {0.064f, -0.003f}}, 0.08f,
                         0.098f, side, top);
      m.Append(MakePrism({{0.084f, -0.001f}, {0.112f, 0.008f}, {0.11f, 0.019f}, {0.083f, 0.009f}}, 0.08f,
                         0.098f, side, top));
      return m;
    }
    case BladeKind::Claw:
      return MakePrism(
          {{0.064f, -0.016f}, {0.1f, -0.011f}, {0.114f, 0.016f}, {0.096f, 0.004f}, {0.068f, 0.01f}}, 0.078f,
          0.1f, side, top);
    case BladeKind::Wing:
      // Centred on height 0, unlike the other kinds, because the wing is tilted about its origin
      // first and raised to 0.1 afterwards.
      return MakePrism({{0.05f, -0.007f}, {0.1f, -0.013f}, {0.116f, 0}, {0.1f, 0.011f}, {0.05f, 0.006f}},
                       -0.004f, 0.004f, side, top);
    case BladeKind::None:
      break;
  }
  return {};
}

void AddRingsAndTrim(Mesh& body, const TopLook& t, const Subdivision& d) {
  const Vec4 metal = t.accent;
  if (t.rings >= 1)
    body.Append(duv::MakeTorus(0.1f, 0.0075f, d.segments, d.tubeSides, metal),
                duv::Mat4::Translate({0, 0.092f, 0}));
  if (t.rings >= 2)
    body.Append(duv::MakeTorus(0.08f, 0.0055f, d.segments, d.tubeSides, Shade(metal, 0.85f)),
                duv::Mat4::Translate({0, 0.113f, 0}));
  // Half a step of phase: 6 studs start at 30 degrees. With a ring they move out to 0.105, since a
  // stud centred at 0.1 is no thicker than the ring's tube and would vanish in it.
  if (t.studs > 0)
    AppendAround(body, duv::MakeSphere(0.0075f, d.sphereRings, d.sphereSides, Lighten(metal, 0.2f)), t.studs,
                 t.rings ? 0.105f : 0.1f, 0.092f, 360.0f / static_cast<float>(2 * t.studs));
  if (t.blades > 0) {
    Mesh blade = Blade(t.bladeKind, t.detail, Lighten(t.detail, 0.25f));
    if (t.bladeKind == BladeKind::Wing) {
      // Wings rise from the shoulder, their outer ends swept up.
      for (int i = 0; i < t.blades; ++i) {
        float angle = 360.0f * static_cast<float>(i) / static_cast<float>(t.blades);
        duv::Quat around = duv::Quat::AngleAxis(angle, {0, 1, 0});
        duv::Quat lift = duv::Quat::AngleAxis(24.0f, {0, 0, 1});
        // The lift acts first, in the wing's own frame, and the turn carries it round; swapped,
        // the whole set would tip over as one disc. The tip at x 0.116 ends up about 0.106 out and
        // 0.147 high.
        body.Append(blade, duv::Mat4::TRS({0, 0.1f, 0}, around * lift, Vec3::One()));
      }
    } else {
      AppendAround(body, blade, t.blades, 0, 0);
    }
  }
  if (t.spikes > 0) {
    // Cones stand along +Y; a quarter turn about Z lays them along +X, out of the rim.
    Mesh spike;
    spike.Append(MakeCone(0.009f, 0.026f, d.coneSides, Lighten(metal, 0.15f)),
                 duv::Mat4::Rotate(duv::Quat::AngleAxis(-90.0f, {0, 0, 1})));
    AppendAround(body, spike, t.spikes, 0.088f, 0.094f, 360.0f / static_cast<float>(2 * t.spikes));
  }
  if (t.crownPoints > 0) {
    body.Append(duv::MakeLathe({{0.039f, 0.148f, metal},
                                {0.039f, 0.168f, metal, true},
                                {0.034f, 0.168f, Shade(metal, 0.7f), true},
                                {0.034f, 0.15f, Shade(metal, 0.7f)}},
                               d.segments));
    Mesh prong;
    prong.Append(MakeCone(0.0075f, 0.036f, d.coneSides, metal),
                 duv::Mat4::Rotate(duv::Quat::AngleAxis(-14.0f, {0, 0, 1})));
    // Leaning 14 degrees outwards, a prong 0.036 long ends near radius 0.043 and height 0.199,
    // just under kTopHeight.
    AppendAround(body, prong, t.crownPoints, 0.034f, 0.164f);
  }
}

void AddGems(TopModel& model, const TopLook& t, const Subdivision& d) {
  if (t.topGem) {
    // The gem's radius is 0.016, so at 0.184 it tops out at 0.2, the crown height; among prongs it
    // sits 0.004 lower. Its underside dips into the bolt, which ends at 0.185.
    float y = t.crownPoints > 0 ? 0.18f : 0.184f;
    model.gems.Append(FlatShaded(duv::MakeSphere(0.016f, d.sphereRings, d.sphereSides, t.gem)),
                      duv::Mat4::Translate({0, y, 0}));
  }
  if (t.rimGems > 0)
    AppendAround(model.gems, FlatShaded(duv::MakeSphere(0.0068f, 2, std::min(6, d.sphereSides), t.gem)),
                 t.rimGems, 0.066f, 0.127f, 360.0f / static_cast<float>(4 * t.rimGems));
  if (t.glowing) model.gemGlow = Vec3{t.gem.x, t.gem.y, t.gem.z} * 0.55f;
}

}  // namespace

TopModel BuildTopModel(const TopLook& t, TopDetail detail) {
  const Subdivision& d = detail == TopDetail::Far ? kFar : detail == TopDetail::Near ? kNear : kFull;
  TopModel model;
  switch (t.family) {
    case TopFamily::Wooden: {
      model.body = duv::MakeLathe(WoodenProfile(t), d.segments);
      PaintSectors(model.body, 0.112f, 0.143f, t.paintedSectors, t.detail);
      break;
    }
    case TopFamily::Bamboo: {
      model.body = duv::MakeLathe(BambooProfile(t), d.segments);
      PaintSectors(model.body, 0.067f, 0.095f, t.paintedSectors, Shade(t.main, 0.72f));
      break;
    }
    case TopFamily::Battle: {
      Mesh lower = duv::MakeLathe(BattleBodyProfile(t), t.facets > 0 ? t.facets : d.segments);
      if (t.facets > 0) lower = FlatShaded(lower);
      if (t.paintedSectors > 0) PaintSectors(lower, 0.075f, 0.11f, t.paintedSectors, t.detail);
      model.body = std::move(lower);
      model.body.Append(duv::MakeLathe(BoltProfile(t), d.segments));
      AddRingsAndTrim(model.body, t, d);
      break;
    }
  }
  AddGems(model, t, d);
  if (t.halo) {
    Vec4 glow = Lighten(t.accent, 0.2f);
    model.halo = duv::MakeTorus(0.05f, 0.0035f, d.segments, std::min(6, d.tubeSides), glow);
    model.haloGlow = Vec3{glow.x, glow.y, glow.z} * 0.7f;
  }
  return model;
}

}  // namespace content
