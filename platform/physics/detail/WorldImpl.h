// Bullet's objects and the bookkeeping behind PhysicsWorld, shared by its source files only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Contact.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/detail/Body.h"

namespace duv {
class Collider;
}

namespace duv::physics {

// Contact pairs are keyed by both body ids, lower first, so sorting by key orders them the same every run.
inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// Marked for destruction at the end of the frame, itself or through a parent: it takes part in nothing more.
inline bool Doomed(const GameObject& g) {
  for (const GameObject* p = &g; p; p = p->parent())
    if (p->isDestroying()) return true;
  return false;
}

// One manifold of this step.
struct ManifoldHit {
  std::uint64_t key;
  int manifold;    // index in the dispatcher
  bool touching;   // a point close enough to start a contact
  bool hasPoints;  // any point at all
};

// A notification waiting to be sent; everything is re-checked through the Refs just before sending.
struct PendingEvent {
  bool trigger = false;
  Ref<GameObject> objectA, objectB;
  Ref<Collider> colliderA, colliderB;
  std::uint32_t firstPoint = 0, pointCount = 0;  // into WorldImpl::points
};

struct WorldImpl {
  WorldImpl();
  ~WorldImpl();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  btEmptyShape emptyShape;

  std::vector<std::unique_ptr<Body>> bodies;  // creation order
  std::uint32_t lastId = 0;

  std::vector<std::uint64_t> touching;      // pairs touching after the last step, sorted
  std::vector<std::uint64_t> nextTouching;  // scratch for the step being diffed
  std::vector<ManifoldHit> hits;
  std::vector<PendingEvent> events;
  std::vector<Vec3> points;
  Contact contact;  // reused for every notification so its point list keeps its storage
};

}  // namespace duv::physics
