#include "platform/render/detail/GroundProbe.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace duv::detail {

namespace {

bool IsSelfOrBelow(const GameObject* obj, const GameObject* ancestor) {
  for (const GameObject* o = obj; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Ray straight down (world) from `origin` against one mesh; the highest hit's world Y, or false. The ray is
// taken into the mesh's own space, where the triangles are tested as they are stored (Moller-Trumbore). Its
// direction there is the image of world "down", so the distance along it is the world drop.
bool HitDown(Vec3 origin, const GroundReceiver& r, float& outY) {
  const Mesh& m = *r.mesh;
  const Vec3 o = r.worldToLocal.TransformPoint(origin);
  const Vec3 d = r.worldToLocal.TransformVector({0, -1, 0});
  bool hit = false;
  float best = 1e30f;
  auto test = [&](std::size_t i) {
    const Vec3& a = m.positions[m.indices[i]];
    Vec3 e1 = m.positions[m.indices[i + 1]] - a, e2 = m.positions[m.indices[i + 2]] - a;
    Vec3 p = Cross(d, e2);
    float det = Dot(e1, p);
    if (std::fabs(det) < 1e-12f) return;  // the ray runs along the triangle (a wall seen edge on)
    float inv = 1.0f / det;
    Vec3 s = o - a;
    float u = Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return;
    Vec3 q = Cross(s, e1);
    float v = Dot(d, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return;
    float t = Dot(e2, q) * inv;
    // A surface up to 0.1 mm above the origin still counts: the origin may rest on it.
    if (t >= -1e-4f && t < best) {
      best = t;
      hit = true;
    }
  };
  const GroundGrid* g = r.grid;
  bool alongY = std::fabs(d.x) <= 1e-6f * std::fabs(d.y) && std::fabs(d.z) <= 1e-6f * std::fabs(d.y);
  if (g && g->nx > 0 && alongY) {
    int cx = static_cast<int>(std::floor((o.x - g->minX) / g->cellX));
    int cz = static_cast<int>(std::floor((o.z - g->minZ) / g->cellZ));
    if (cx < 0 || cz < 0 || cx >= g->nx || cz >= g->nz) return false;
    const std::size_t cell =
        static_cast<std::size_t>(cz) * static_cast<std::size_t>(g->nx) + static_cast<std::size_t>(cx);
    for (std::uint32_t k = g->start[cell]; k < g->start[cell + 1]; ++k) test(g->triangles[k]);
  } else {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) test(i);
  }
  if (hit) outY = origin.y - best;
  return hit;
}

}  // namespace

GroundGrid GroundGrid::Build(const Mesh& mesh) {
  GroundGrid g;
  const std::size_t count = mesh.indices.size() / 3;
  if (count == 0) return g;
  Bounds b = mesh.bounds();
  // About two triangles a cell for an even floor.
  int side = std::clamp(static_cast<int>(std::sqrt(static_cast<float>(count) * 0.5f)), 1, 64);
  g.nx = g.nz = side;
  g.minX = b.min.x;
  g.minZ = b.min.z;
  g.cellX = std::max((b.max.x - b.min.x) / static_cast<float>(side), 1e-6f);
  g.cellZ = std::max((b.max.z - b.min.z) / static_cast<float>(side), 1e-6f);
  auto cellsOf = [&](std::size_t t, int& x0, int& x1, int& z0, int& z1) {
    float lx = 1e30f, hx = -1e30f, lz = 1e30f, hz = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const Vec3& p = mesh.positions[mesh.indices[3 * t + static_cast<std::size_t>(k)]];
      lx = std::min(lx, p.x), hx = std::max(hx, p.x), lz = std::min(lz, p.z), hz = std::max(hz, p.z);
    }
    auto clampCell = [](float v, int n) { return std::clamp(static_cast<int>(std::floor(v)), 0, n - 1); };
    x0 = clampCell((lx - g.minX) / g.cellX, g.nx), x1 = clampCell((hx - g.minX) / g.cellX, g.nx);
    z0 = clampCell((lz - g.minZ) / g.cellZ, g.nz), z1 = clampCell((hz - g.minZ) / g.cellZ, g.nz);
  };
  const std::size_t cells = static_cast<std::size_t>(g.nx) * static_cast<std::size_t>(g.nz);
  g.start.assign(cells + 1, 0);
  int x0, x1, z0, z1;
  for (std::size_t t = 0; t < count; ++t) {
    cellsOf(t, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++g.start[static_cast<std::size_t>(z * g.nx + x) + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) g.start[c + 1] += g.start[c];
  g.triangles.resize(g.start[cells]);
  std::vector<std::uint32_t> fill(g.start.begin(), g.start.end() - 1);
  for (std::size_t t = 0; t < count; ++t) {
    cellsOf(t, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        g.triangles[fill[static_cast<std::size_t>(z * g.nx + x)]++] = static_cast<std::uint32_t>(3 * t);
  }
  return g;
}

float FindGroundHeight(Vec3 origin, const std::vector<GroundReceiver>& receivers, const GameObject* exclude,
                       float fallback) {
  bool found = false;
  float best = -1e30f;
  for (const GroundReceiver& r : receivers) {
    const Bounds& b = r.worldBounds;
    if (origin.x < b.min.x || origin.x > b.max.x || origin.z < b.min.z || origin.z > b.max.z) continue;
    if (b.min.y > origin.y) continue;
    if (exclude && IsSelfOrBelow(r.object, exclude)) continue;
    float y = 0;
    if (HitDown(origin, r, y) && y > best) {
      best = y;
      found = true;
    }
  }
  return found ? best : fallback;
}

}  // namespace duv::detail
