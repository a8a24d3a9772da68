// A dynamic body for its scene object: mass, gravity, rotation locks, velocity, forces and impulses.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace duv {

class PhysicsWorld;
namespace physics {
struct Body;
}

enum class ForceMode {
  Force,    // newtons, spread over the next fixed step: Δv = F·dt/m
  Impulse,  // newton-seconds, at once: Δv = J/m
};

// Settings of a rigid body, fixed when it is made but for the rotation locks (SetFreezeRotation).
struct RigidBodyDef {
  float mass = 1;  // kilograms, > 0
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform, pushes others, is not pushed
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;  // world axes
};

// Takes its shape from a collider on the same object (added before or after it); without one the body still
// moves and falls but touches nothing. The body is in the physics world while this component is active and
// enabled. Its transform is written back after each fixed step; moving the transform directly teleports the
// body and keeps its velocity.
class RigidBody : public Cloneable<RigidBody> {
 public:
  explicit RigidBody(RigidBodyDef def = {}) : def_(def) {}
  RigidBody(const RigidBody& other);  // copies the settings only
  ~RigidBody() override;

  float mass() const { return def_.mass; }
  bool useGravity() const { return def_.useGravity; }
  bool isKinematic() const { return def_.isKinematic; }

  bool freezeRotationX() const { return def_.freezeRotationX; }
  bool freezeRotationY() const { return def_.freezeRotationY; }
  bool freezeRotationZ() const { return def_.freezeRotationZ; }
  // Locks rotation about each world axis; a locked axis keeps no angular velocity.
  void SetFreezeRotation(bool x, bool y, bool z);
  void FreezeAllRotation() { SetFreezeRotation(true, true, true); }

  // Metres per second, world axes. Zero while the body has no physics world.
  Vec3 velocity() const;
  void SetVelocity(Vec3 metresPerSecond);
  // Radians per second about world axes; components about locked axes are dropped.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);
  // Force mode: newtons acting over the next fixed step (forces added before a step add up).
  // Impulse mode: newton-seconds changing the velocity at once.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

  // The body takes part in the simulation (its object is active and the component enabled); one that has just
  // come in enters Bullet at the start of the next fixed step.
  bool isInWorld() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  RigidBodyDef def_;
  // Runtime links, never copied: the world that simulates us and our record in it.
  PhysicsWorld* world_ = nullptr;
  physics::Body* body_ = nullptr;
  bool live_ = false;  // between OnEnable and OnDisable
};

}  // namespace duv
