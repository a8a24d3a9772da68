/*
 * Builds triangle meshes on the CPU and returns them by value. Round shapes only describe a
 * profile of points in the (radius, y) plane and hand it to MakeLathe, which sweeps it about the Y
 * axis; the direction of the profile decides which side faces out. The box and the plane place
 * their vertices directly, with the same clockwise winding. SplitIntoSectors works on a finished
 * mesh, sorting its triangles into smaller ones by angle. No state outlives a call.
 */
#include "platform/render/MeshLibrary.h"

#include <algorithm>
#include <cmath>

namespace duv {

namespace {

// Outward normal of a profile segment in the (radius, y) plane; zero for a segment of no length.
Vec2 SegmentNormal(const LathePoint& a, const LathePoint& b) {
  float dr = b.radius - a.radius, dy = b.y - a.y;
  float len = std::sqrt(dr * dr + dy * dy);
  if (len < 1e-7f) return {0, 0};
  return {dy / len, -dr / len};
}

// Opposite normals can cancel to nothing, as at a fold; straight up stands in, so there is no
// division by zero.
Vec2 Normalized2(Vec2 v) {
  float len = v.Length();
  return len > 1e-7f ? v * (1.0f / len) : Vec2{0, 1};
}

}  // namespace

Mesh MakeLathe(const std::vector<LathePoint>& profile, int segments) {
  Mesh mesh;
  segments = std::max(segments, 3);
  const int n = static_cast<int>(profile.size());
  // Must come before the n - 1 below, which for an empty profile would turn into a huge vector
  // size.
  if (n < 2) return mesh;

  std::vector<Vec2> segNormal(n - 1);
  for (int k = 0; k + 1 < n; ++k) segNormal[k] = SegmentNormal(profile[k], profile[k + 1]);
  // Segment k joins points k and k + 1, so point i has segment i - 1 below it and segment i above.
  auto isReal = [&](int k) { return k >= 0 && k + 1 < n && segNormal[k].Length() > 0; };
  // Normal of the nearest real segment below / above point i (zero-length segments only change colour).
  auto below = [&](int i) {
    for (int k = i - 1; k >= 0; --k)
      if (isReal(k)) return segNormal[k];
    return Vec2{0, 0};
  };
  auto above = [&](int i) {
    for (int k = i; k + 1 < n; ++k)
      if (isReal(k)) return segNormal[k];
    return Vec2{0, 0};
  };
  // A point whose neighbour segment is a colour band (zero length) still smooths across it.
  auto pointNormal = [&](int i, Vec2 own) {
    // At either end of the profile one of the two sums is zero, so the end point takes the normal
    // of its only side.
    if (profile[i].crease) return own;
    Vec2 b = below(i), a = above(i);
    return Normalized2(b + a);
  };

  // One column more than there are steps: the last lies on the first, with its cosine and sine set
  // exactly so that rounding leaves no crack at the seam.
  std::vector<float> cosT(segments + 1), sinT(segments + 1);
  for (int j = 0; j <= segments; ++j) {
    float t = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    cosT[j] = j == segments ? 1.0f : std::cos(t);
    sinT[j] = j == segments ? 0.0f : std::sin(t);
  }

  for (int k = 0; k + 1 < n; ++k) {
    if (!isReal(k)) continue;
    const LathePoint& p0 = profile[k];
    const LathePoint& p1 = profile[k + 1];
    Vec2 n0 = pointNormal(k, segNormal[k]);
    Vec2 n1 = pointNormal(k + 1, segNormal[k]);
    // Each band adds its own vertices, even at points it shares with the next, so that creases and
    // colour bands can differ on the two sides.
    auto base = static_cast<std::uint32_t>(mesh.vertexCount());
    for (int j = 0; j <= segments; ++j) {
      float c = cosT[j], s = sinT[j];
      mesh.AddVertex({p0.radius * c, p0.y, p0.radius * s}, Normalize({n0.x * c, n0.y, n0.x * s}), p0.color);
      mesh.AddVertex({p1.radius * c, p1.y, p1.radius * s}, Normalize({n1.x * c, n1.y, n1.x * s}), p1.color);
    }
    for (int j = 0; j < segments; ++j) {
      // Vertices alternate lower, upper along the band: with base 0 and j = 1, this column is 2
      // and 3, the next 4 and 5.
      std::uint32_t a0 = base + 2 * j, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
      // Clockwise seen from outside: lower, upper, next lower; upper, next upper, next lower.
      if (p0.radius > 1e-7f || p1.radius > 1e-7f) {
        // At a point on the axis the whole ring collapses, so the triangle with two corners there
        // has no area and is left out.
        if (p0.radius > 1e-7f) mesh.AddTriangle(a0, a1, b0);
        if (p1.radius > 1e-7f) mesh.AddTriangle(a1, b1, b0);
      }
    }
  }
  return mesh;
}

Mesh MakeBox(Vec3 size, Vec4 color) {
  Mesh mesh;
  Vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes u, v with cross(v, u) = normal, so (c-u-v, c-u+v, c+u-v)
  // winds clockwise seen from outside.
  struct Face {
    Vec3 n, u, v;
  };
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  // Four vertices per face, none shared, keep the edges hard. For size (2, 4, 6) the +X face has c
  // = (1, 0, 0), and its first corner is (1, -2, -3).
  for (const Face& f : faces) {
    Vec3 c = Scale(f.n, h);
    Vec3 u = Scale(f.u, h), v = Scale(f.v, h);
    std::uint32_t a = mesh.AddVertex(c - u - v, f.n, color);
    std::uint32_t b = mesh.AddVertex(c - u + v, f.n, color);
    std::uint32_t d = mesh.AddVertex(c + u - v, f.n, color);
    std::uint32_t e = mesh.AddVertex(c + u + v, f.n, color);
    mesh.AddTriangle(a, b, d);
    mesh.AddTriangle(b, e, d);
  }
  return mesh;
}

Mesh MakeCylinder(float radius, float height, int segments, Vec4 color) {
  float h = height * 0.5f;
  // Runs bottom centre, bottom rim, top rim, top centre, giving normals down, out and up. The
  // creased rims keep the caps flat.
  return MakeLathe({{0, -h, color}, {radius, -h, color, true}, {radius, h, color, true}, {0, h, color}},
                   segments);
}

Mesh MakeSphere(float radius, int rings, int segments, Vec4 color) {
  rings = std::max(rings, 2);
  std::vector<LathePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    float a = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(a), radius * std::sin(a), color});
  }
  // The cosine at the poles is not exactly zero in floats; an exact radius lets MakeLathe drop the
  // empty triangles there.
  profile.front().radius = 0;
  profile.back().radius = 0;
  return MakeLathe(profile, segments);
}

Mesh MakeTorus(float majorRadius, float minorRadius, int segments, int sides, Vec4 color) {
  sides = std::max(sides, 3);
  std::vector<LathePoint> profile;
  // Anticlockwise in the (radius, y) plane so the tube's surface faces away from its centre line.
  for (int i = 0; i <= sides; ++i) {
    // The modulo brings the last point back to angle 0, exactly onto the first, so the tube
    // closes.
    float a = 2.0f * kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
    profile.push_back({majorRadius + minorRadius * std::cos(a), minorRadius * std::sin(a), color});
  }
  return MakeLathe(profile, segments);
}

Mesh MakeDisc(float radius, int segments, Vec4 color) {
  // From the rim inwards, because the opposite order would face down.
  return MakeLathe({{radius, 0, color}, {0, 0, color}}, segments);
}

Mesh MakeRing(float innerRadius, float outerRadius, int segments, Vec4 color) {
  return MakeLathe({{outerRadius, 0, color}, {innerRadius, 0, color}}, segments);
}

Mesh MakePlane(float width, float depth, Vec4 color) {
  Mesh mesh;
  float hw = width * 0.5f, hd = depth * 0.5f;
  Vec3 up{0, 1, 0};
  std::uint32_t a = mesh.AddVertex({-hw, 0, -hd}, up, color);
  std::uint32_t b = mesh.AddVertex({-hw, 0, hd}, up, color);
  std::uint32_t c = mesh.AddVertex({hw, 0, -hd}, up, color);
  std::uint32_t d = mesh.AddVertex({hw, 0, hd}, up, color);
  mesh.AddTriangle(a, b, c);
  mesh.AddTriangle(b, d, c);
  return mesh;
}

std::vector<Mesh> SplitIntoSectors(const Mesh& mesh, int sectors) {
  sectors = std::max(sectors, 1);
  std::vector<Mesh> out(static_cast<std::size_t>(sectors));
  // Per sector, where each source vertex went (or none yet).
  std::vector<std::vector<std::uint32_t>> moved(out.size());
  constexpr std::uint32_t kNone = ~0u;
  // Triangles are moved whole, not cut, so one may reach past its sector's edge.
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t* tri = &mesh.indices[t];
    Vec3 c = (mesh.positions[tri[0]] + mesh.positions[tri[1]] + mesh.positions[tri[2]]) * (1.0f / 3.0f);
    float turn = std::atan2(c.z, c.x) / (2.0f * kPi);
    if (turn < 0) turn += 1.0f;
    // With 4 sectors, a centre towards -Z gives turn -0.25, then 0.75, hence sector 3. The min
    // catches a tiny negative turn that rounds up to 1.
    auto s =
        static_cast<std::size_t>(std::min(sectors - 1, static_cast<int>(turn * static_cast<float>(sectors))));
    if (moved[s].empty()) moved[s].assign(mesh.positions.size(), kNone);
    std::uint32_t idx[3];
    for (int k = 0; k < 3; ++k) {
      std::uint32_t& m = moved[s][tri[k]];
      // A vertex is copied once per sector that uses it, so sharing survives within a sector and
      // is lost only across the boundaries.
      if (m == kNone) m = out[s].AddVertex(mesh.positions[tri[k]], mesh.normals[tri[k]], mesh.colors[tri[k]]);
      idx[k] = m;
    }
    out[s].AddTriangle(idx[0], idx[1], idx[2]);
  }
  return out;
}

}  // namespace duv
