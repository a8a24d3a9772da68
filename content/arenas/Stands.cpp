/*
 * Makes the stepped stands as one lathe profile and fills them with small figures seated by the
 * same row measurements, so both must be given the same StandsDef. The crowd comes from a seeded
 * stream: equal settings give an equal crowd, and adding, removing or reordering a draw changes
 * the figures after it.
 */
#include "content/arenas/Stands.h"

#include <cmath>

#include "content/arenas/ArenaLayout.h"
#include "content/tops/Shapes.h"
#include "platform/render/MeshLibrary.h"

namespace content {

namespace {

using duv::Vec3;
using duv::Vec4;

// A small deterministic stream: decoration must not draw from the game's random source.
struct Lcg {
  std::uint32_t s;
  float Next() {
    // The unsigned product wraps at 32 bits by design. The upper 24 bits fit a float exactly, so
    // the result runs from 0 to just under 1.
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
};

const Vec4 kSkins[] = {
    {0.96f, 0.8f, 0.66f, 1}, {0.88f, 0.68f, 0.5f, 1}, {0.72f, 0.52f, 0.38f, 1}, {0.98f, 0.86f, 0.74f, 1}};
const Vec4 kHair[] = {{0.12f, 0.1f, 0.09f, 1}, {0.2f, 0.14f, 0.1f, 1}, {0.35f, 0.24f, 0.14f, 1}};

}  // namespace

float StandsOuterRadius(const StandsDef& d) {
  return d.innerRadius + d.rows * d.rowDepth;
}

duv::Mesh MakeStands(const StandsDef& d) {
  std::vector<duv::LathePoint> p;
  const float outer = StandsOuterRadius(d), top = d.baseY + d.rows * d.rowRise;
  // Climbing the back faces outwards; each tread then faces up and each riser, walked downwards, faces the
  // arena.
  p.push_back({outer, d.baseY, d.back});
  p.push_back({outer, top + 0.06f, d.back, true});
  p.push_back({outer, top + 0.06f, d.tread});
  p.push_back({outer - 0.05f, top + 0.06f, d.tread, true});
  p.push_back({outer - 0.05f, top + 0.06f, d.riser});
  p.push_back({outer - 0.05f, top, d.riser, true});
  float r = outer - 0.05f;
  // From the top row down: each tread runs in from r to r1 and its riser drops to the next tread.
  // The top tread is 0.05 shallower, because the back's lip takes that much.
  for (int row = d.rows - 1; row >= 0; --row) {
    const float r1 = d.innerRadius + row * d.rowDepth, y = d.baseY + (row + 1) * d.rowRise;
    p.push_back({r, y, d.tread, true});
    p.push_back({r1, y, d.tread, true});
    p.push_back({r1, y, d.riser, true});
    p.push_back({r1, y - d.rowRise, d.riser, true});
    r = r1;
  }
  return duv::MakeLathe(p, d.segments);
}

duv::Mesh MakeCrowd(const StandsDef& d, const CrowdDef& c) {
  duv::Mesh out;
  // Without colours there is nobody to dress, and the modulo below would divide by zero.
  if (c.shirts.empty()) return out;
  Lcg rng{c.seed * 2654435761u + 17u};
  const duv::Mesh head = duv::MakeSphere(0.034f, 3, 5);
  for (int row = 0; row < d.rows; ++row) {
    const float r = d.innerRadius + (row + 0.55f) * d.rowDepth;
    const float seatY = d.baseY + (row + 1) * d.rowRise;
    // Rounded down, and the seats then share the full circle evenly: r = 4.915 with a spacing of
    // 0.28 gives 110. The spacing must be above zero.
    const int seats = static_cast<int>(2.0f * duv::kPi * r / c.spacing);
    for (int i = 0; i < seats; ++i) {
      if (rng.Next() > c.fill) continue;
      // Shifts a figure by up to 0.3 of a seat, and odd rows by half a seat so that they look
      // between the heads in front.
      float angle = (360.0f * (static_cast<float>(i) + 0.3f * rng.Next()) / static_cast<float>(seats)) +
                    (row % 2) * 180.0f / static_cast<float>(seats);
      float lean = (rng.Next() - 0.5f) * 14.0f;
      duv::Mat4 seat = AroundAxis(angle, r, seatY, {lean, 0, 0});
      // Checked before the mesh is built, but after three draws, so moving the limit also changes
      // the figures that follow.
      if (!SeenByTheCameras(seat.TransformPoint({}))) continue;
      float height = 0.085f + 0.03f * rng.Next();
      bool standing = rng.Next() < 0.12f;
      if (standing) height += 0.05f;
      Vec4 shirt = c.shirts[static_cast<std::size_t>(rng.Next() * c.shirts.size()) % c.shirts.size()];
      Vec4 skin = kSkins[static_cast<int>(rng.Next() * 4) % 4];
      Vec4 hair = kHair[static_cast<int>(rng.Next() * 3) % 3];
      // Each figure faces the arena: its own -X points at the axis.
      duv::Mesh person;
      duv::Mesh body = MakePrism({{-0.03f, -0.04f}, {0.03f, -0.034f}, {0.03f, 0.034f}, {-0.03f, 0.04f}}, 0,
                                 height, shirt, Shade(shirt, 1.1f));
      person.Append(body);
      // A copy, because the shared sphere is painted differently for each figure.
      duv::Mesh h = head;
      h.Paint(skin);
      PaintSectors(h, 0.012f, 0.04f, 1, hair, 0);
      person.Append(h, duv::Mat4::Translate({0.004f, height + 0.03f, 0}));
      out.Append(person, seat);
    }
  }
  return out;
}

}  // namespace content
