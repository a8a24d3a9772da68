// An upright cylinder collider (axis along the object's Y) for level content such as a round arena floor.
#pragma once

#include "platform/physics/Collider.h"

namespace duv {

struct CylinderColliderDef {
  Vec3 center{};        // object's local frame, metres before scaling
  float radius = 0.5f;  // metres; scaled by the larger of |x| and |z| world scale
  float height = 1;     // metres; scaled by |y| world scale
  bool isTrigger = false;
};

class CylinderCollider : public Cloneable<CylinderCollider, Collider> {
 public:
  explicit CylinderCollider(CylinderColliderDef def = {});

  Vec3 center() const { return center_; }
  float radius() const { return radius_; }
  float height() const { return height_; }

 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale, Vec3& offset) const override;
  Vec3 center_;
  float radius_;
  float height_;
};

}  // namespace duv
