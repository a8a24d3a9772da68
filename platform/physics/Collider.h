// Base of every collider: the shape a body touches with, whether it is a trigger volume, and its surface.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btCollisionShape;

namespace duv {

class PhysicsWorld;
namespace physics {
struct Body;
}

// A collider on an object with a RigidBody gives that body its shape (one collider per body; a second one on
// the same object stands alone as a static collider and is reported in the log). Without a RigidBody the
// collider is static: it follows its object's world placement, including a parent that is moved or scaled.
// Disabling the component (SetEnabled(false)) takes it out of every contact; a body keeps moving without it.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);  // copies the settings only
  ~Collider() override;

  // A trigger volume reports TriggerEnter instead of ContactStart and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  // Surface friction; a touching pair uses the geometric mean of both (0.6 with 0.6 gives 0.6).
  float friction() const { return friction_; }
  // Bounciness in [0, 1]; a pair uses the product of both, so the default 0 never bounces.
  float bounciness() const { return bounciness_; }

  // The shape takes part in contacts (from the next fixed step if it has just come in).
  bool isInWorld() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Subclasses take the trigger flag from their settings when they are made; it does not change later.
  void SetTrigger(bool on) { isTrigger_ = on; }

 private:
  friend class PhysicsWorld;
  // Builds the shape for the object's world scale; `offset` gets the shape's centre in the object's frame,
  // already scaled. The caller owns the result.
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 worldScale, Vec3& offset) const = 0;

  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0;
  // Runtime links, never copied.
  PhysicsWorld* world_ = nullptr;
  physics::Body* body_ = nullptr;
  bool live_ = false;  // between OnEnable and OnDisable
};

}  // namespace duv
