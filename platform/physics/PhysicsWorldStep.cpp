// The fixed step: scene placements into Bullet, one Bullet step, body motion back into the scene.
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/WorldImpl.h"

namespace duv {

using physics::Body;
using physics::ToQuat;
using physics::ToVec;

void PhysicsWorld::OnFixedStep(double seconds) {
  // A handler that steps the world from inside a notification would pull the manifolds from under us.
  if (stepping_) return;
  stepping_ = true;
  SyncFromScene();
  // maxSubSteps 0: exactly one Bullet step of exactly this length, no interpolation, no accumulated
  // remainder.
  impl_->world.stepSimulation(static_cast<btScalar>(seconds), 0);
  ++steps_;
  WriteBackToScene();
  CollectContacts();
  DispatchContacts();
  stepping_ = false;
}

void PhysicsWorld::SyncFromScene() {
  // Bodies inserted or removed below keep their records, so plain indexing stays valid.
  auto& bodies = impl_->bodies;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    Body& b = *bodies[i];
    bool doomed = physics::Doomed(*b.object);
    if (b.joining && !doomed) InsertIntoBullet(b);
    if (!b.inWorld) continue;
    if (doomed) {
      TakeOutOfBullet(b);
      ForgetContacts(b);
      continue;
    }
    const Transform& t = b.object->transform();
    Vec3 scale = t.lossyScale();
    if (b.shapeDirty || !(scale == b.syncedScale)) {
      RebuildShape(b, scale);  // places the body too
      continue;
    }
    if (!(t.position() == b.syncedPosition) || !(t.rotation() == b.syncedRotation)) PlaceBody(b);
  }
}

void PhysicsWorld::WriteBackToScene() {
  for (auto& bp : impl_->bodies) {
    Body& b = *bp;
    if (!b.inWorld || !b.rigid) continue;
    const RigidBodyDef& d = b.rigid->def_;
    if (d.isKinematic) continue;
    const btTransform& xf = b.bt->getWorldTransform();
    bool turns = !(d.freezeRotationX && d.freezeRotationY && d.freezeRotationZ);
    Quat rotation = turns ? ToQuat(xf.getRotation()) : b.syncedRotation;
    Vec3 position = ToVec(xf.getOrigin()) - rotation * b.offset;
    bool moved = !(position == b.syncedPosition);
    bool turned = turns && !(rotation == b.syncedRotation);
    if (!moved && !turned) continue;
    Transform& t = b.object->transform();
    if (turned) t.SetRotation(rotation);
    if (moved) t.SetPosition(position);
    // Read back what the transform holds (a parent's matrix rounds), so the next step sees no change.
    b.syncedPosition = t.position();
    b.syncedRotation = t.rotation();
  }
}

}  // namespace duv
