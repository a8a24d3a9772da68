/*
 * Links the component to the PhysicsWorld: creation registers it, and enabling or disabling sets
 * live_ before Refresh, which reads that flag to decide whether the body joins or leaves.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldImpl.h"

namespace duv {

Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      friction_(other.friction_),
      bounciness_(other.bounciness_) {}

Collider::~Collider() {
  // Does nothing after OnDestroy, since RemoveCollider clears world_.
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnCreate() {
  PhysicsWorld* w = engine().Find<PhysicsWorld>();
  // world_ then stays null, which turns the later callbacks into no-ops.
  if (!w) {
    engine().log().Error(TypeName() + " on \"" + gameObject().name() + "\": the engine has no PhysicsWorld");
    return;
  }
  w->AddCollider(*this);
}

void Collider::OnEnable() {
  live_ = true;
  if (world_ && body_) world_->Refresh(*body_);
}

void Collider::OnDisable() {
  live_ = false;
  if (world_ && body_) world_->Refresh(*body_);
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
}

bool Collider::isInWorld() const {
  // A body waiting for the next step already counts.
  return live_ && body_ && (body_->inWorld || body_->joining) && body_->mask != 0;
}

}  // namespace duv
