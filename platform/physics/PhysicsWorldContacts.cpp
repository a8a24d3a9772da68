// Contact starts and trigger entries: found by diffing Bullet's manifolds between steps, sent afterwards.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/WorldImpl.h"

namespace duv {

using physics::Body;
using physics::ManifoldHit;
using physics::PendingEvent;
using physics::ToVec;

namespace {

Body* BodyOf(const btCollisionObject* o) {
  return static_cast<Body*>(o->getUserPointer());
}

// Trigger volumes count only real overlap; solid pairs also count a hair's breadth of air.
bool Counts(const btManifoldPoint& p, bool trigger) {
  return trigger ? p.getDistance() < 0 : p.getDistance() <= PhysicsWorld::kTouchDistance;
}

// Bullet keeps a pair's points until they are its contact-breaking distance apart, except between two
// spheres, whose manifold it empties every step; we measure those ourselves so that two resting tops do not
// flicker.
bool StillNear(const btPersistentManifold& m) {
  const Body& a = *BodyOf(m.getBody0());
  const Body& b = *BodyOf(m.getBody1());
  const btCollisionShape* sa = a.bt->getCollisionShape();
  const btCollisionShape* sb = b.bt->getCollisionShape();
  if (sa->getShapeType() != SPHERE_SHAPE_PROXYTYPE || sb->getShapeType() != SPHERE_SHAPE_PROXYTYPE)
    return false;
  btScalar gap = (a.bt->getWorldTransform().getOrigin() - b.bt->getWorldTransform().getOrigin()).length() -
                 static_cast<const btSphereShape*>(sa)->getRadius() -
                 static_cast<const btSphereShape*>(sb)->getRadius();
  return gap <= m.getContactBreakingThreshold();
}

}  // namespace

void PhysicsWorld::CollectContacts() {
  physics::WorldImpl& w = *impl_;
  w.hits.clear();
  w.events.clear();
  w.points.clear();
  int n = w.dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    int count = m->getNumContacts();
    Body* a = BodyOf(m->getBody0());
    Body* b = BodyOf(m->getBody1());
    if (!a || !b || a == b || !a->collider || !b->collider) continue;
    bool trigger = a->trigger || b->trigger;
    bool touching = false;
    for (int p = 0; p < count && !touching; ++p) touching = Counts(m->getContactPoint(p), trigger);
    w.hits.push_back({physics::PairKey(a->id, b->id), i, touching, count > 0});
  }
  // A compound collider (the ring wall) gives a pair one manifold per part it touches: group them by pair.
  std::sort(w.hits.begin(), w.hits.end(), [](const ManifoldHit& x, const ManifoldHit& y) {
    return x.key != y.key ? x.key < y.key : x.manifold < y.manifold;
  });

  w.nextTouching.clear();
  std::size_t before = 0;
  for (std::size_t g = 0; g < w.hits.size();) {
    std::uint64_t key = w.hits[g].key;
    std::size_t end = g;
    bool touchingNow = false, anyPoint = false;
    for (; end < w.hits.size() && w.hits[end].key == key; ++end) {
      touchingNow |= w.hits[end].touching;
      anyPoint |= w.hits[end].hasPoints;
    }
    while (before < w.touching.size() && w.touching[before] < key) ++before;
    bool wasTouching = before < w.touching.size() && w.touching[before] == key;
    // Once touching, a pair stays so until it is clearly apart; resting jitter starts nothing.
    bool staying = false;
    if (wasTouching && !touchingNow) {
      staying = anyPoint || StillNear(*w.dispatcher.getManifoldByIndexInternal(w.hits[g].manifold));
    }
    if (touchingNow || staying) w.nextTouching.push_back(key);
    if (touchingNow && !wasTouching) {
      const btPersistentManifold* first = w.dispatcher.getManifoldByIndexInternal(w.hits[g].manifold);
      Body* a = BodyOf(first->getBody0());
      Body* b = BodyOf(first->getBody1());
      bool swap = a->id > b->id;
      if (swap) std::swap(a, b);
      PendingEvent e;
      e.trigger = a->trigger || b->trigger;
      e.objectA = a->object;
      e.objectB = b->object;
      e.colliderA = a->collider;
      e.colliderB = b->collider;
      e.firstPoint = static_cast<std::uint32_t>(w.points.size());
      if (!e.trigger) {
        for (std::size_t h = g; h < end; ++h) {
          const btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(w.hits[h].manifold);
          for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (!Counts(pt, false)) continue;
            // Halfway between the two surfaces: the same point for both sides of the contact.
            w.points.push_back(ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5)));
          }
        }
      }
      e.pointCount = static_cast<std::uint32_t>(w.points.size()) - e.firstPoint;
      w.events.push_back(std::move(e));
    }
    g = end;
  }
  w.touching.swap(w.nextTouching);
}

namespace {

bool Usable(const Ref<GameObject>& o, const Ref<Collider>& c) {
  GameObject* g = o.get();
  Collider* col = c.get();
  return g && col && g->activeInHierarchy() && !physics::Doomed(*g) && col->isInWorld();
}

}  // namespace

void PhysicsWorld::DispatchContacts() {
  physics::WorldImpl& w = *impl_;
  if (w.events.empty()) return;
  // Handlers may add or remove bodies, and so events: work through a private copy of the list.
  std::vector<PendingEvent> events;
  events.swap(w.events);
  std::vector<Vec3> points;
  points.swap(w.points);
  for (const PendingEvent& e : events) {
    auto both = [&] { return Usable(e.objectA, e.colliderA) && Usable(e.objectB, e.colliderB); };
    if (!both()) continue;
    if (e.trigger) {
      e.objectA->SendTriggerEnter({e.objectB.get(), e.colliderB.get(), e.colliderA.get()});
      if (!both()) continue;
      e.objectB->SendTriggerEnter({e.objectA.get(), e.colliderA.get(), e.colliderB.get()});
      continue;
    }
    Contact& c = w.contact;
    c.points.assign(points.begin() + e.firstPoint, points.begin() + e.firstPoint + e.pointCount);
    c.other = e.objectB.get();
    c.otherCollider = e.colliderB.get();
    c.ownCollider = e.colliderA.get();
    e.objectA->SendContactStart(c);
    if (!both()) continue;
    c.points.assign(points.begin() + e.firstPoint, points.begin() + e.firstPoint + e.pointCount);
    c.other = e.objectA.get();
    c.otherCollider = e.colliderA.get();
    c.ownCollider = e.colliderB.get();
    e.objectB->SendContactStart(c);
  }
  // Hand the storage back for the next step.
  events.clear();
  points.clear();
  w.events.swap(events);
  w.points.swap(points);
}

}  // namespace duv
