// A sphere collider: the tops' shape. Centre and radius follow the object's world scale, also while it
// changes.
#pragma once

#include "platform/physics/Collider.h"

namespace duv {

struct SphereColliderDef {
  Vec3 center{};        // object's local frame, metres before scaling
  float radius = 0.5f;  // metres before scaling
  bool isTrigger = false;
};

class SphereCollider : public Cloneable<SphereCollider, Collider> {
 public:
  explicit SphereCollider(SphereColliderDef def = {});

  Vec3 center() const { return center_; }
  float radius() const { return radius_; }
  // Radius in the world: radius × the largest |component| of the object's world scale.
  float worldRadius() const;
  // Centre in the world: the object's placement applied to centre × world scale.
  Vec3 worldCenter() const;

 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale, Vec3& offset) const override;
  Vec3 center_;
  float radius_;
};

}  // namespace duv
