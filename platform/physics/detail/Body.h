// The physics world's record of one collision object: a rigid body with its collider, or a static collider.
#pragma once

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace duv {
class GameObject;
class RigidBody;
class Collider;
}  // namespace duv

namespace duv::physics {

struct Body {
  std::uint32_t id = 0;             // creation order; contact pairs and their order are keyed by it
  GameObject* object = nullptr;     // outlives the record: the components remove it before they die
  RigidBody* rigid = nullptr;       // set: a dynamic (or kinematic) body; unset: a static collider
  Collider* collider = nullptr;     // gives the shape; none: the body touches nothing
  std::unique_ptr<btRigidBody> bt;  // static colliders are mass-0 bodies too
  std::unique_ptr<btCollisionShape>
      shape;  // null while there is no collider (the world's empty shape is used)

  bool inWorld = false;
  bool joining = false;                 // enters Bullet at the start of the next step
  int group = 0, mask = 0;              // contact filter it should have; 0/0 takes part in no contact
  int bulletGroup = 0, bulletMask = 0;  // the filter it has in Bullet while in the world
  bool trigger = false;                 // the collider is a trigger volume
  bool shapeDirty = true;               // the shape must be (re)built: new body, or its collider changed
  bool restartAtRest = false;           // left the world with its object; comes back without its old motion

  // The object's world placement as last pushed to or written from Bullet; a difference means game code
  // moved it.
  Vec3 syncedPosition{};
  Quat syncedRotation{};
  Vec3 syncedScale{};
  Vec3 offset{};  // shape centre in the object's frame, scaled (the body's origin sits there)
};

}  // namespace duv::physics
