/*
 * Turns the box settings into a Bullet box for the object's current world scale, handing back the
 * shifted centre separately.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ShapeMath.h"

namespace duv {

BoxCollider::BoxCollider(BoxColliderDef def) : center_(def.center), size_(def.size) {
  SetTrigger(def.isTrigger);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 worldScale, Vec3& offset) const {
  offset = Scale(center_, worldScale);
  // Bullet takes half extents: an edge of 2 at scale 3 gives 3.
  Vec3 half = Scale(physics::AbsScale(size_), physics::AbsScale(worldScale)) * 0.5f;
  // Keeps a zero size or scale from making a box without thickness.
  half = {std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)};
  auto box = std::make_unique<btBoxShape>(physics::ToBt(half));
  physics::FitMargin(*box, std::min({half.x, half.y, half.z}));
  return box;
}

}  // namespace duv
