#include "content/tops/Shapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace content {

using duv::Mat4;
using duv::Mesh;
using duv::Quat;
using duv::Vec2;
using duv::Vec3;
using duv::Vec4;

Vec4 Mix(Vec4 a, Vec4 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Vec4 Shade(Vec4 c, float k) {
  return {std::clamp(c.x * k, 0.0f, 1.0f), std::clamp(c.y * k, 0.0f, 1.0f), std::clamp(c.z * k, 0.0f, 1.0f),
          c.w};
}

Vec4 Lighten(Vec4 c, float t) {
  // White borrows c's own alpha, so the mix leaves transparency alone. A channel of 0.6 at t 0.4
  // becomes 0.76.
  return Mix(c, {1, 1, 1, c.w}, t);
}

Vec4 HexColor(std::string_view hex, Vec4 fallback) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6) return fallback;
  // strtoul would accept a sign, leading blanks or a 0x prefix and stop quietly at a bad
  // character, so the digits are checked first.
  for (char ch : hex)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return fallback;
  unsigned long v = std::strtoul(std::string(hex).c_str(), nullptr, 16);
  return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
          static_cast<float>(v & 0xFF) / 255.0f, 1.0f};
}

void AddFacing(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Vec4 color) {
  Vec3 n = duv::Cross(b - a, c - a);
  // Front faces wind so that cross(b - a, c - a) points out of them.
  if (duv::Dot(n, outward) < 0) std::swap(b, c);
  Vec3 normal = duv::Normalize(duv::Cross(b - a, c - a));
  auto i0 = mesh.AddVertex(a, normal, color);
  auto i1 = mesh.AddVertex(b, normal, color);
  auto i2 = mesh.AddVertex(c, normal, color);
  mesh.AddTriangle(i0, i1, i2);
}

Mesh MakeCone(float radius, float height, int segments, Vec4 color) {
  return duv::MakeLathe({{0, 0, color}, {radius, 0, color, true}, {0, height, color}}, segments);
}

Mesh MakeFan(float radius, float fromDegrees, float toDegrees, int segments, Vec4 color) {
  Mesh mesh;
  segments = std::max(segments, 1);
  for (int i = 0; i < segments; ++i) {
    // Angles come from the step number instead of a running sum, so neighbouring slices share an
    // edge exactly: 0 to 90 degrees in 3 segments cuts at 0, 30, 60 and 90.
    float a0 =
        (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(segments)) *
        duv::kDeg2Rad;
    float a1 =
        (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i + 1) / static_cast<float>(segments)) *
        duv::kDeg2Rad;
    AddFacing(mesh, {0, 0, 0}, {radius * std::cos(a0), 0, radius * std::sin(a0)},
              {radius * std::cos(a1), 0, radius * std::sin(a1)}, {0, 1, 0}, color);
  }
  return mesh;
}

Mesh MakePrism(const std::vector<Vec2>& outline, float y0, float y1, Vec4 side, Vec4 top, bool bottom) {
  Mesh mesh;
  const std::size_t n = outline.size();
  if (n < 3) return mesh;
  Vec2 c{};
  for (Vec2 p : outline) c = c + p;
  // The mean of the corners, which the caps fan out from; an outline not star-shaped about it
  // would give overlapping triangles.
  c = c * (1.0f / static_cast<float>(n));
  Vec3 cb{c.x, y0, c.y}, ct{c.x, y1, c.y};
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 p = outline[i], q = outline[(i + 1) % n];
    Vec3 pb{p.x, y0, p.y}, qb{q.x, y0, q.y}, pt{p.x, y1, p.y}, qt{q.x, y1, q.y};
    AddFacing(mesh, ct, pt, qt, {0, 1, 0}, top);
    if (bottom) AddFacing(mesh, cb, pb, qb, {0, -1, 0}, Shade(side, 0.8f));
    // The side faces away from the centroid.
    Vec3 mid = (pb + qt) * 0.5f;
    // For the edge from (1, -1) to (1, 1) of a square about the origin this is (1, 0, 0).
    Vec3 out{mid.x - c.x, 0, mid.z - c.y};
    AddFacing(mesh, pb, qb, qt, out, side);
    AddFacing(mesh, pb, qt, pt, out, side);
  }
  return mesh;
}

Mesh FlatShaded(const Mesh& mesh) {
  Mesh out;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    Vec3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
    Vec3 n = duv::Normalize(duv::Cross(pb - pa, pc - pa));
    // A triangle without area has no direction to face, so it is dropped.
    if (n.LengthSquared() == 0) continue;
    auto i0 = out.AddVertex(pa, n, mesh.colors[a]);
    auto i1 = out.AddVertex(pb, n, mesh.colors[b]);
    auto i2 = out.AddVertex(pc, n, mesh.colors[c]);
    out.AddTriangle(i0, i1, i2);
  }
  return out;
}

void PaintSectors(Mesh& mesh, float y0, float y1, int sectors, Vec4 color, float phaseDegrees) {
  if (sectors <= 0) return;
  const float width = 360.0f / static_cast<float>(sectors);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    Vec3 p = mesh.positions[i];
    if (p.y < y0 - 1e-6f || p.y > y1 + 1e-6f) continue;
    float a = std::atan2(p.z, p.x) * duv::kRad2Deg - phaseDegrees;
    // atan2 gives -180 to 180, and the added 720 keeps fmod's argument from going negative for
    // phases up to 540. With 8 sectors a width is 45: 90 degrees gives 2.01, sector 2, painted; 45
    // gives 1.01, sector 1, left alone.
    a = std::fmod(a + 720.0f, 360.0f);
    // Half a step inside each sector, so that the seam between slices falls between columns of vertices.
    if (static_cast<int>(std::floor(a / width + 0.01f)) % 2 == 0) mesh.colors[i] = color;
  }
}

Mat4 AroundAxis(float angleDegrees, float radius, float y, Vec3 tilt, Vec3 scale) {
  Quat around = Quat::AngleAxis(angleDegrees, {0, 1, 0});
  Vec3 at = around * Vec3{radius, 0, 0} + Vec3{0, y, 0};
  // The tilt sits on the right, so it acts in the part's own frame before the turn round the axis.
  return Mat4::TRS(at, around * Quat::Euler(tilt), scale);
}

void AppendAround(Mesh& into, const Mesh& part, int count, float radius, float y, float phaseDegrees,
                  Vec3 tilt) {
  for (int i = 0; i < count; ++i) {
    float angle = phaseDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count);
    into.Append(part, AroundAxis(angle, radius, y, tilt));
  }
}

}  // namespace content
