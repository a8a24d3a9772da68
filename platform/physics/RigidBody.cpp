#include "platform/physics/RigidBody.h"

#include <cmath>

#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/WorldImpl.h"

namespace duv {

using physics::ToBt;
using physics::ToVec;

// The links start null, so a copy has no body until its own OnCreate.
RigidBody::RigidBody(const RigidBody& other) : Cloneable<RigidBody>(other), def_(other.def_) {}

RigidBody::~RigidBody() {
  if (world_) world_->RemoveRigidBody(*this);
}

void RigidBody::OnCreate() {
  PhysicsWorld* w = engine().Find<PhysicsWorld>();
  if (!w) {
    engine().log().Error("RigidBody on \"" + gameObject().name() + "\": the engine has no PhysicsWorld");
    return;
  }
  w->AddRigidBody(*this);
}

void RigidBody::OnEnable() {
  live_ = true;
  if (world_ && body_) world_->Refresh(*body_);
}

void RigidBody::OnDisable() {
  live_ = false;
  if (world_ && body_) world_->Refresh(*body_);
}

void RigidBody::OnDestroy() {
  if (world_) world_->RemoveRigidBody(*this);
}

void RigidBody::SetFreezeRotation(bool x, bool y, bool z) {
  def_.freezeRotationX = x;
  def_.freezeRotationY = y;
  def_.freezeRotationZ = z;
  // WriteBackToScene reads these flags too: with all three set it leaves the transform's rotation
  // alone.
  if (world_ && body_) world_->UpdateBodySettings(*body_);
}

Vec3 RigidBody::velocity() const {
  return body_ ? ToVec(body_->bt->getLinearVelocity()) : Vec3{};
}

void RigidBody::SetVelocity(Vec3 v) {
  // Bullet would spread a NaN over every body it touches before anything showed it.
  DUV_CHECK(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z),
            "a velocity that is not a number");
  if (!body_) return;
  body_->bt->setLinearVelocity(ToBt(v));
}

Vec3 RigidBody::angularVelocity() const {
  return body_ ? ToVec(body_->bt->getAngularVelocity()) : Vec3{};
}

void RigidBody::SetAngularVelocity(Vec3 w) {
  if (!body_) return;
  btRigidBody& bt = *body_->bt;
  // Multiplied per axis: a factor of (1, 0, 1) turns (2, 3, 4) into (2, 0, 4).
  bt.setAngularVelocity(ToBt(w) * bt.getAngularFactor());
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  DUV_CHECK(std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z),
            "a force that is not a number");
  if (!body_ || def_.isKinematic) return;
  btRigidBody& bt = *body_->bt;
  if (mode == ForceMode::Impulse)
    bt.applyCentralImpulse(ToBt(force));
  else
    bt.applyCentralForce(ToBt(force));
}

bool RigidBody::isInWorld() const {
  return body_ && (body_->inWorld || body_->joining);
}

}  // namespace duv
