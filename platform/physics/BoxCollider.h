// A box collider for level content: centre and size in the object's frame, scaled with the object.
#pragma once

#include "platform/physics/Collider.h"

namespace duv {

struct BoxColliderDef {
  Vec3 center{};            // object's local frame, metres before scaling
  Vec3 size = Vec3::One();  // full edge lengths, metres before scaling
  bool isTrigger = false;
};

class BoxCollider : public Cloneable<BoxCollider, Collider> {
 public:
  explicit BoxCollider(BoxColliderDef def = {});

  Vec3 center() const { return center_; }
  Vec3 size() const { return size_; }

 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale, Vec3& offset) const override;
  Vec3 center_;
  Vec3 size_;
};

}  // namespace duv
