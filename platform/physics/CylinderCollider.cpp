/*
 * Builds a Bullet cylinder along Y from the settings and the object's world scale.
 */
#include "platform/physics/CylinderCollider.h"

#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include "platform/physics/detail/ShapeMath.h"

namespace duv {

CylinderCollider::CylinderCollider(CylinderColliderDef def)
    : center_(def.center), radius_(def.radius), height_(def.height) {
  SetTrigger(def.isTrigger);
}

std::unique_ptr<btCollisionShape> CylinderCollider::MakeShape(Vec3 worldScale, Vec3& offset) const {
  offset = Scale(center_, worldScale);
  // One radius serves both horizontal axes, so uneven scaling stays round: 0.5 at x 2, z 3 gives
  // 1.5. The minimum covers zero radius or scale.
  float r = std::max(std::fabs(radius_) * physics::HorizontalScale(worldScale), 1e-4f);
  float halfH = std::max(std::fabs(height_) * std::fabs(worldScale.y) * 0.5f, 1e-4f);
  auto cyl = std::make_unique<btCylinderShape>(btVector3(r, halfH, r));
  physics::FitMargin(*cyl, std::min(r, halfH));
  return cyl;
}

}  // namespace duv
