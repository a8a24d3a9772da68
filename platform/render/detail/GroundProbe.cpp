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

// Ray straight down (world) from `origin` against one mesh; the highest hit's world Y, or false.
bool HitDown(Vec3 origin, const GroundReceiver& r, float& outY) {
  // Work in world space: transforming each vertex is cheap for floor-sized meshes and keeps scale exact.
  const Mesh& m = *r.mesh;
  bool hit = false;
  float top = -1e30f;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = r.model.TransformPoint(m.positions[m.indices[i]]);
    Vec3 b = r.model.TransformPoint(m.positions[m.indices[i + 1]]);
    Vec3 c = r.model.TransformPoint(m.positions[m.indices[i + 2]]);
    // Point-in-triangle on the XZ plane by edge signs, then the plane's height at the point.
    auto edge = [&](Vec3 p, Vec3 q) {
      return (q.x - p.x) * (origin.z - p.z) - (q.z - p.z) * (origin.x - p.x);
    };
    float e0 = edge(a, b), e1 = edge(b, c), e2 = edge(c, a);
    bool inside = (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
    if (!inside) continue;
    float area = e0 + e1 + e2;
    if (std::fabs(area) < 1e-12f) continue;
    // Barycentric weights: e1 is opposite a, e2 opposite b, e0 opposite c.
    float y = (a.y * e1 + b.y * e2 + c.y * e0) / area;
    if (y <= origin.y + 1e-4f && y > top) {
      top = y;
      hit = true;
    }
  }
  if (hit) outY = top;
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
