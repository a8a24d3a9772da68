// A round wall around an arena, made of straight segments but touched as one collider: a top pressing on two
// segments at once starts one contact, not two.
#pragma once

#include "platform/physics/Collider.h"

namespace duv {

struct RingWallColliderDef {
  Vec3 center{};           // centre of the ring's base, object's local frame, metres before scaling
  float innerRadius = 5;   // metres from the centre to the inner face (the middle of each segment)
  float thickness = 0.2f;  // metres, radial
  float height = 0.5f;     // metres, from the base upwards
  int segments = 32;       // straight pieces, at least 3
  bool isTrigger = false;
};

// Horizontal sizes scale with the larger of |x| and |z| world scale, the height with |y|.
class RingWallCollider : public Cloneable<RingWallCollider, Collider> {
 public:
  explicit RingWallCollider(RingWallColliderDef def = {});

  Vec3 center() const { return def_.center; }
  float innerRadius() const { return def_.innerRadius; }
  float thickness() const { return def_.thickness; }
  float height() const { return def_.height; }
  int segments() const { return def_.segments; }

 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale, Vec3& offset) const override;
  RingWallColliderDef def_;
};

}  // namespace duv
