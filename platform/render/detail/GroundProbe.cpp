#include "platform/render/detail/GroundProbe.h"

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
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3& a = m.positions[m.indices[i]];
    Vec3 e1 = m.positions[m.indices[i + 1]] - a, e2 = m.positions[m.indices[i + 2]] - a;
    Vec3 p = Cross(d, e2);
    float det = Dot(e1, p);
    if (std::fabs(det) < 1e-12f) continue;  // the ray runs along the triangle (a wall seen edge on)
    float inv = 1.0f / det;
    Vec3 s = o - a;
    float u = Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) continue;
    Vec3 q = Cross(s, e1);
    float v = Dot(d, q) * inv;
    if (v < 0.0f || u + v > 1.0f) continue;
    float t = Dot(e2, q) * inv;
    // A surface up to 0.1 mm above the origin still counts: the origin may rest on it.
    if (t >= -1e-4f && t < best) {
      best = t;
      hit = true;
    }
  }
  if (hit) outY = origin.y - best;
  return hit;
}

}  // namespace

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
