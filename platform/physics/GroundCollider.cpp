/*
 * Models the ground as a Bullet box whose thickness extends downwards from the given top point.
 */
#include "platform/physics/GroundCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/physics/detail/ShapeMath.h"

namespace duv {

GroundCollider::GroundCollider(GroundColliderDef def) : def_(def) {
  SetTrigger(def.isTrigger);
}

std::unique_ptr<btCollisionShape> GroundCollider::MakeShape(Vec3 worldScale, Vec3& offset) const {
  Vec3 s = physics::AbsScale(worldScale);
  float hx = std::max(std::fabs(def_.size.x) * s.x * 0.5f, 1e-3f);
  // The second component of the 2D size is the extent along z.
  float hz = std::max(std::fabs(def_.size.y) * s.z * 0.5f, 1e-3f);
  // Half the thickness is also how far the box centre drops: thickness 1 at y scale 2 gives 1,
  // leaving the top face in place.
  float hy = std::max(std::fabs(def_.thickness) * s.y * 0.5f, 1e-3f);
  // The box hangs below the top face, which stays at the centre point.
  offset = Scale(def_.center, worldScale) - Vec3{0, hy, 0};
  auto box = std::make_unique<btBoxShape>(btVector3(hx, hy, hz));
  physics::FitMargin(*box, std::min({hx, hy, hz}));
  return box;
}

}  // namespace duv
