// A large flat ground for level content: its top face lies at the object's origin (plus centre).
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace duv {

struct GroundColliderDef {
  Vec3 center{};           // point on the top face, object's local frame, metres before scaling
  Vec2 size = {200, 200};  // extent along x and z, metres before scaling
  float thickness = 1;     // metres below the top face
  bool isTrigger = false;
};

class GroundCollider : public Cloneable<GroundCollider, Collider> {
 public:
  explicit GroundCollider(GroundColliderDef def = {});

  Vec3 center() const { return def_.center; }
  Vec2 size() const { return def_.size; }
  float thickness() const { return def_.thickness; }

 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale, Vec3& offset) const override;
  GroundColliderDef def_;
};

}  // namespace duv
