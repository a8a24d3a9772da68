/*
 * Turns a local centre and radius into a Bullet sphere, and answers world-space queries with the
 * same scaling.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/ShapeMath.h"

namespace duv {

SphereCollider::SphereCollider(SphereColliderDef def) : center_(def.center), radius_(def.radius) {
  SetTrigger(def.isTrigger);
}

float SphereCollider::worldRadius() const {
  return radius_ * physics::MaxAbs(transform().lossyScale());
}

Vec3 SphereCollider::worldCenter() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * Scale(center_, t.lossyScale());
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 worldScale, Vec3& offset) const {
  // Left unrotated, since WriteBackToScene rotates it itself.
  offset = Scale(center_, worldScale);
  // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps a zero scale from collapsing the
  // sphere.
  float r = std::max(radius_ * physics::MaxAbs(worldScale), 1e-4f);
  return std::make_unique<btSphereShape>(r);
}

}  // namespace duv
