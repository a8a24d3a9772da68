#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/WorldImpl.h"

namespace duv {

using physics::Body;
using physics::ToBt;

namespace physics {

namespace {

// Bullet's default pools hold 4,096 contact manifolds and collision algorithms up front (3.6 MB); a battle of
// 20 tops uses a few dozen, and a full pool falls back to the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

WorldImpl::WorldImpl()
    : config(PoolSizes()), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
  // Statics move only when the game moves them, and then we refresh their bounds ourselves.
  world.setForceUpdateAllAabbs(false);
}

WorldImpl::~WorldImpl() {
  for (auto& b : bodies)
    if (b->inWorld) world.removeRigidBody(b->bt.get());
}

}  // namespace physics

namespace {
// Filters: dynamic bodies meet everything; kinematic bodies and statics meet dynamic bodies only.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kAll = btBroadphaseProxy::AllFilter;
}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsWorldDef def)
    : gravity_(def.gravity), impl_(std::make_unique<physics::WorldImpl>()) {
  impl_->world.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive us (only outside an engine) must not reach back.
  for (auto& b : impl_->bodies) {
    if (b->rigid) {
      b->rigid->world_ = nullptr;
      b->rigid->body_ = nullptr;
    }
    if (b->collider) {
      b->collider->world_ = nullptr;
      b->collider->body_ = nullptr;
    }
  }
}

std::size_t PhysicsWorld::objectCount() const {
  return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

// ---------------------------------------------------------------- records

Body& PhysicsWorld::NewBody(GameObject& object) {
  auto b = std::make_unique<Body>();
  b->id = ++impl_->lastId;
  b->object = &object;
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &impl_->emptyShape);
  info.m_friction = 0;
  info.m_restitution = 0;
  b->bt = std::make_unique<btRigidBody>(info);
  b->bt->setUserPointer(b.get());
  Body& ref = *b;
  impl_->bodies.push_back(std::move(b));
  return ref;
}

void PhysicsWorld::DeleteBody(Body& b) {
  if (b.inWorld) TakeOutOfBullet(b);
  ForgetContacts(b);
  auto& list = impl_->bodies;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &b; });
  if (it != list.end()) list.erase(it);
}

void PhysicsWorld::AddRigidBody(RigidBody& rb) {
  GameObject& obj = rb.gameObject();
  Body& b = NewBody(obj);
  b.rigid = &rb;
  rb.world_ = this;
  rb.body_ = &b;
  b.bt->setDamping(0, 0);
  b.bt->forceActivationState(DISABLE_DEACTIVATION);  // bodies never sleep: the game moves them all the time
  // A collider that came first gives up its static record and becomes this body's shape.
  for (Collider* c : obj.GetComponents<Collider>()) {
    if (!c->body_ || c->body_->rigid) continue;
    Body* old = c->body_;
    DeleteBody(*old);
    b.collider = c;
    c->body_ = &b;
    break;
  }
  UpdateSurface(b);
  UpdateBodySettings(b);
  Refresh(b);
}

void PhysicsWorld::RemoveRigidBody(RigidBody& rb) {
  Body* b = rb.body_;
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  if (!b) return;
  Collider* c = b->collider;
  DeleteBody(*b);
  // Without its body the collider carries on as a static one, unless its object is going too.
  if (c) {
    c->body_ = nullptr;
    GameObject& obj = c->gameObject();
    auto live = obj.GetComponents<Collider>();
    if (!obj.isDestroying() && std::find(live.begin(), live.end(), c) != live.end()) AddCollider(*c);
  }
}

void PhysicsWorld::AddCollider(Collider& c) {
  GameObject& obj = c.gameObject();
  c.world_ = this;
  if (RigidBody* rb = obj.GetComponent<RigidBody>(); rb && rb->body_ && rb->world_ == this) {
    Body& b = *rb->body_;
    if (!b.collider) {
      b.collider = &c;
      c.body_ = &b;
      b.shapeDirty = true;
      UpdateSurface(b);
      if (b.inWorld) {
        TakeOutOfBullet(b);  // back in below with its shape and contact filter
        b.restartAtRest = false;
      }
      Refresh(b);
      return;
    }
    c.engine().log().Warning(
        "a second collider on \"" + obj.name() +
        "\" does not move with its rigid body; it stays where it is as a static collider");
  }
  Body& b = NewBody(obj);
  b.collider = &c;
  c.body_ = &b;
  UpdateSurface(b);
  Refresh(b);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  Body* b = c.body_;
  c.body_ = nullptr;
  c.world_ = nullptr;
  if (!b) return;
  if (!b->rigid) {
    DeleteBody(*b);
    return;
  }
  // The body goes on without a shape.
  if (b->inWorld) TakeOutOfBullet(*b);
  ForgetContacts(*b);
  b->collider = nullptr;
  b->trigger = false;
  b->shapeDirty = true;
  b->restartAtRest = false;
  Refresh(*b);
}

// ---------------------------------------------------------------- state

void PhysicsWorld::UpdateSurface(Body& b) {
  btRigidBody& bt = *b.bt;
  bool trigger = b.collider && b.collider->isTrigger();
  if (trigger != b.trigger) ForgetContacts(b);
  b.trigger = trigger;
  int flags = bt.getCollisionFlags();
  bt.setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                               : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Bullet multiplies the two frictions; the square roots make a pair's friction their geometric mean.
  float f = b.collider ? std::max(0.0f, b.collider->friction()) : 0.0f;
  bt.setFriction(std::sqrt(f));
  bt.setRestitution(b.collider ? std::clamp(b.collider->bounciness(), 0.0f, 1.0f) : 0.0f);
  bt.setRollingFriction(0);
  bt.setSpinningFriction(0);
}

void PhysicsWorld::UpdateBodySettings(Body& b) {
  if (!b.rigid) return;
  const RigidBodyDef& d = b.rigid->def_;
  btRigidBody& bt = *b.bt;
  int flags = bt.getCollisionFlags();
  bt.setCollisionFlags(d.isKinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                     : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  float mass = d.isKinematic ? 0.0f : std::max(d.mass, 1e-6f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    const btCollisionShape* shape = bt.getCollisionShape();
    if (shape && shape != &impl_->emptyShape)
      shape->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // no shape yet: a small ball's worth
  }
  bt.setMassProps(mass, inertia);
  bt.updateInertiaTensor();
  btVector3 factor(d.freezeRotationX ? 0.0f : 1.0f, d.freezeRotationY ? 0.0f : 1.0f,
                   d.freezeRotationZ ? 0.0f : 1.0f);
  bt.setAngularFactor(factor);
  bt.setAngularVelocity(bt.getAngularVelocity() * factor);
  if (d.useGravity) {
    bt.setFlags(bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(ToBt(gravity_));
  } else {
    bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::Refresh(Body& b) {
  bool destroying = physics::Doomed(*b.object);
  bool want = !destroying && (b.rigid ? b.rigid->live_ : (b.collider && b.collider->live_));
  int group = 0, mask = 0;
  if (b.collider && b.collider->live_) {
    if (!b.rigid) {
      group = kStaticGroup;
      mask = kAll ^ kStaticGroup;
    } else if (b.rigid->isKinematic()) {
      group = kKinematicGroup;
      mask = kDynamicGroup;
    } else {
      group = kDynamicGroup;
      mask = kAll;
    }
  }
  b.group = group;
  b.mask = mask;
  // Leaving takes effect at once, so nothing more touches it; joining waits for the next step, so an object
  // assembled over several calls (body, collider, scale) enters Bullet once, complete.
  if (b.inWorld && (!want || group != b.bulletGroup || mask != b.bulletMask)) {
    TakeOutOfBullet(b);
    ForgetContacts(b);
    if (!want && b.rigid) b.restartAtRest = true;
  }
  b.joining = want && !b.inWorld;
}

void PhysicsWorld::InsertIntoBullet(Body& b) {
  Vec3 scale = b.object->transform().lossyScale();
  if (b.shapeDirty || !(scale == b.syncedScale)) RebuildShape(b, scale);
  if (b.restartAtRest) {
    b.restartAtRest = false;
    b.bt->setLinearVelocity(btVector3(0, 0, 0));
    b.bt->setAngularVelocity(btVector3(0, 0, 0));
    b.bt->clearForces();
  }
  PlaceBody(b);
  impl_->world.addRigidBody(b.bt.get(), b.group, b.mask);
  b.bulletGroup = b.group;
  b.bulletMask = b.mask;
  b.inWorld = true;
  b.joining = false;
}

void PhysicsWorld::TakeOutOfBullet(Body& b) {
  impl_->world.removeRigidBody(b.bt.get());
  b.inWorld = false;
}

void PhysicsWorld::ForgetContacts(Body& b) {
  auto& t = impl_->touching;
  std::uint32_t id = b.id;
  t.erase(std::remove_if(t.begin(), t.end(),
                         [id](std::uint64_t k) {
                           return static_cast<std::uint32_t>(k >> 32) == id ||
                                  static_cast<std::uint32_t>(k) == id;
                         }),
          t.end());
}

void PhysicsWorld::RebuildShape(Body& b, Vec3 scale) {
  std::unique_ptr<btCollisionShape> shape;
  Vec3 offset{};
  if (b.collider) shape = b.collider->MakeShape(scale, offset);
  bool wasIn = b.inWorld;
  // Swapping a shape under live pairs leaves stale contact points; out and back in clears them. The pair's
  // touching state is ours and survives, so a grown top does not start a new contact with its floor.
  if (wasIn) TakeOutOfBullet(b);
  b.bt->setCollisionShape(shape ? shape.get() : &impl_->emptyShape);
  b.shape = std::move(shape);
  b.offset = offset;
  b.syncedScale = scale;
  b.shapeDirty = false;
  UpdateBodySettings(b);
  if (wasIn) {
    PlaceBody(b);
    impl_->world.addRigidBody(b.bt.get(), b.bulletGroup, b.bulletMask);
    b.inWorld = true;
    b.joining = false;
  }
}

void PhysicsWorld::PlaceBody(Body& b) {
  Transform& t = b.object->transform();
  btRigidBody& bt = *b.bt;
  Vec3 position = t.position();
  Quat rotation = t.rotation();
  btTransform xf = bt.getWorldTransform();
  // A move that only changes the position keeps Bullet's own rotation, so a turning body is not nudged by the
  // rounding of the transform's copy of it.
  if (!b.inWorld || !(rotation == b.syncedRotation)) xf.setRotation(ToBt(rotation));
  b.syncedPosition = position;
  b.syncedRotation = rotation;
  xf.setOrigin(ToBt(position) + xf.getBasis() * ToBt(b.offset));
  bt.setWorldTransform(xf);
  // A kinematic body keeps its previous placement there, so Bullet sees its motion as velocity.
  if (!b.rigid || !b.rigid->isKinematic()) bt.setInterpolationWorldTransform(xf);
  if (b.inWorld && (!b.rigid || b.rigid->isKinematic())) impl_->world.updateSingleAabb(&bt);
}

}  // namespace duv
