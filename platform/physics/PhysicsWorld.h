// The physics service: a Bullet world stepped at the engine's fixed step, kept in step with the scene's
// transforms, raising contact-start and trigger-enter notifications on the main thread after each step.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace duv {

class Collider;
class RigidBody;
namespace physics {
struct Body;
struct WorldImpl;
}  // namespace physics

struct PhysicsWorldDef {
  Vec3 gravity = {0, -9.81f, 0};  // metres per second squared
};

// Add once with engine.AddSystem<PhysicsWorld>(); rigid bodies and colliders find it through the engine.
// Each fixed step: placements that game code changed are pushed to the bodies (velocity kept), Bullet steps
// once by exactly the fixed step, moved bodies are written back to their transforms, then new contacts and
// trigger overlaps are sent to every live component of both objects. Handlers may add impulses, disable
// colliders, deactivate, destroy or create objects: each notification is re-checked just before it is sent.
class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(PhysicsWorldDef def = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void OnFixedStep(double seconds) override;

  Vec3 gravity() const { return gravity_; }
  // Collision objects in the Bullet world now (bodies and static colliders). Objects leave it at once and
  // enter it at the start of the next fixed step.
  std::size_t objectCount() const;
  // Fixed steps run so far.
  long long stepCount() const { return steps_; }

  // Gap (metres) at which two colliders start touching. A touching pair has parted only once the gap passes
  // Bullet's contact-breaking distance (a fiftieth of the smaller shape's size), so a resting contact starts
  // once and starts again only after the two were really apart.
  static constexpr float kTouchDistance = 1e-3f;

 private:
  friend class RigidBody;
  friend class Collider;

  // ---- used by the components ----
  void AddRigidBody(RigidBody& rb);
  void RemoveRigidBody(RigidBody& rb);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  // Puts the body into, or takes it out of, the Bullet world and sets its contact filter, from the
  // components' current state.
  void Refresh(physics::Body& b);
  void UpdateBodySettings(physics::Body& b);  // mass, gravity, locks, kinematic flag
  void UpdateSurface(physics::Body& b);       // friction, bounciness, trigger flag

  // ---- the step ----
  void SyncFromScene();
  void WriteBackToScene();
  void CollectContacts();
  void DispatchContacts();
  void RebuildShape(physics::Body& b, Vec3 worldScale);
  void PlaceBody(physics::Body& b);
  void InsertIntoBullet(physics::Body& b);
  void TakeOutOfBullet(physics::Body& b);
  void ForgetContacts(physics::Body& b);
  physics::Body& NewBody(GameObject& object);
  void DeleteBody(physics::Body& b);

  Vec3 gravity_;
  long long steps_ = 0;
  bool stepping_ = false;
  std::unique_ptr<physics::WorldImpl> impl_;
};

}  // namespace duv
