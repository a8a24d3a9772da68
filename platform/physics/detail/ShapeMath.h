// Small helpers the colliders share when they turn their settings into scaled Bullet shapes.
#pragma once

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>

#include "platform/core/Math.h"

namespace duv::physics {

inline Vec3 AbsScale(Vec3 s) {
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
inline float MaxAbs(Vec3 s) {
  return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
inline float HorizontalScale(Vec3 s) {
  return std::max(std::fabs(s.x), std::fabs(s.z));
}

// Bullet's default 0.04 m margin would round off small boxes; never let it exceed a fifth of the smallest
// side. Left alone when it is already right: setting it re-derives the shape's sizes, with their rounding.
inline void FitMargin(btConvexInternalShape& shape, float smallestHalfExtent) {
  float margin = std::clamp(smallestHalfExtent * 0.2f, 1e-4f, 0.04f);
  if (shape.getMargin() != margin) shape.setMargin(margin);
}

}  // namespace duv::physics
