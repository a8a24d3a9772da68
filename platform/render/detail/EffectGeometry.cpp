/*
 * Turns shadows, trails, debug lines and particles into coloured triangles, appended to a vertex
 * list the caller owns and clears. The Append functions work out four corners per piece and hand
 * them to Quad, which writes two triangles, so the list grows six vertices at a time. Trails,
 * lines and particles turn towards the camera through EffectView, while shadows lie flat.
 */
#include "platform/render/detail/EffectGeometry.h"

#include <algorithm>

#include "platform/render/DebugLines.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace duv::detail {

namespace {

// c0 colours the p00-p01 edge and c1 the p10-p11 edge, so the colour fades from one to the other.
void Quad(std::vector<EffectVertex>& out, Vec3 p00, Vec3 p01, Vec3 p10, Vec3 p11, Vec4 c0, Vec4 c1, Vec2 s00,
          Vec2 s01, Vec2 s10, Vec2 s11) {
  auto v = [](Vec3 p, Vec4 c, Vec2 s) { return EffectVertex{p.x, p.y, p.z, c.x, c.y, c.z, c.w, s.x, s.y}; };
  // Effects draw without culling, so the winding does not matter.
  out.push_back(v(p00, c0, s00));
  out.push_back(v(p01, c0, s01));
  out.push_back(v(p10, c1, s10));
  out.push_back(v(p01, c0, s01));
  out.push_back(v(p11, c1, s11));
  out.push_back(v(p10, c1, s10));
}

Vec4 Mix(Vec4 a, Vec4 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

}  // namespace

void AppendShadow(std::vector<EffectVertex>& out, Vec3 c, float r, float opacity) {
  if (r <= 0 || opacity <= 0) return;
  Vec4 col{0.02f, 0.02f, 0.04f, opacity};
  Quad(out, c + Vec3{-r, 0, -r}, c + Vec3{-r, 0, r}, c + Vec3{r, 0, -r}, c + Vec3{r, 0, r}, col, col,
       {-1, -1}, {-1, 1}, {1, -1}, {1, 1});
}

void AppendTrail(std::vector<EffectVertex>& out, const TrailRenderer& trail, Vec3 head, float scale,
                 const EffectView& view) {
  const auto& pts = trail.points();
  if (pts.empty() || trail.time <= 0) return;
  struct Node {
    Vec3 p;
    float t;  // 0 at the head, 1 at the tail's end of life
  };
  std::vector<Node> nodes;
  nodes.reserve(pts.size() + 1);
  for (const auto& p : pts) {
    // Age as a share of the trail's lifetime: born at 9.9, with now at 10 and a time of 0.5, gives
    // 0.2. Points at 1 or more have expired and are left out.
    float t = static_cast<float>((view.now - p.born) / trail.time);
    if (t < 1.0f) nodes.push_back({p.position, std::clamp(t, 0.0f, 1.0f)});
  }
  if (nodes.empty()) return;
  // When the last point already sits at the head, adding the head would make a segment without a
  // direction.
  if (Distance(nodes.back().p, head) > 1e-5f) nodes.push_back({head, 0.0f});
  if (nodes.size() < 2) return;

  std::vector<Vec3> sides(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The direction spans both neighbours, or the single one at either end. Adjoining segments
    // share the resulting side vector, so they meet without a gap.
    Vec3 a = nodes[i == 0 ? 0 : i - 1].p, b = nodes[i + 1 < nodes.size() ? i + 1 : i].p;
    Vec3 dir = Normalize(b - a);
    Vec3 side = Normalize(Cross(dir, view.cameraPosition - nodes[i].p));
    // A proper side has length 1; a much shorter one means the ribbon points straight at the
    // camera, and reusing the previous side keeps it from twisting.
    if (side.LengthSquared() < 0.5f) side = i > 0 ? sides[i - 1] : view.cameraRight;
    sides[i] = side;
  }
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    const Node& n0 = nodes[i];
    const Node& n1 = nodes[i + 1];
    // Half widths, since the side is applied both ways: widths 0.4 to 0 at t 0.5 and scale 1 give
    // 0.1.
    float w0 = 0.5f * scale * Lerp(trail.startWidth, trail.endWidth, n0.t);
    float w1 = 0.5f * scale * Lerp(trail.startWidth, trail.endWidth, n1.t);
    Vec4 c0 = Mix(trail.startColor, trail.endColor, n0.t);
    Vec4 c1 = Mix(trail.startColor, trail.endColor, n1.t);
    Quad(out, n0.p - sides[i] * w0, n0.p + sides[i] * w0, n1.p - sides[i + 1] * w1, n1.p + sides[i + 1] * w1,
         c0, c1, {0, -1}, {0, 1}, {0, -1}, {0, 1});
  }
}

void AppendLine(std::vector<EffectVertex>& out, const DebugLine& line, float width, const EffectView& view) {
  Vec3 dir = line.to - line.from;
  if (dir.LengthSquared() < 1e-12f) return;
  Vec3 side = Normalize(Cross(Normalize(dir), view.cameraPosition - line.from));
  if (side.LengthSquared() < 0.5f) side = view.cameraRight;
  side = side * (0.5f * width);
  Quad(out, line.from - side, line.from + side, line.to - side, line.to + side, line.color, line.color,
       {0, -1}, {0, 1}, {0, -1}, {0, 1});
}

void AppendParticles(std::vector<EffectVertex>& out, const ParticleSystem& ps, const Mat4& toWorld,
                     float scale, const EffectView& view) {
  for (const auto& p : ps.particles()) {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    float half = 0.5f * scale * Lerp(ps.startSize, ps.endSize, t);
    if (half <= 0) continue;
    Vec4 c = Mix(ps.startColor, ps.endColor, t);
    if (c.w <= 0) continue;
    // toWorld moves just the centre; the size comes from `scale`, and the square's axes are the
    // camera's.
    Vec3 center = ps.worldSpace ? p.position : toWorld.TransformPoint(p.position);
    Vec3 r = view.cameraRight * half, u = view.cameraUp * half;
    Quad(out, center - r - u, center - r + u, center + r - u, center + r + u, c, c, {-1, -1}, {-1, 1},
         {1, -1}, {1, 1});
  }
}

}  // namespace duv::detail
