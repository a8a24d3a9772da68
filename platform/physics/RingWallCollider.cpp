#include "platform/physics/RingWallCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <cmath>

#include "platform/physics/detail/ShapeMath.h"

namespace duv {

namespace {

// A compound whose parts all share one box, which it owns.
class RingShape : public btCompoundShape {
 public:
  explicit RingShape(std::unique_ptr<btBoxShape> part) : btCompoundShape(true), part_(std::move(part)) {}
  btBoxShape* part() const { return part_.get(); }

 private:
  std::unique_ptr<btBoxShape> part_;
};

}  // namespace

RingWallCollider::RingWallCollider(RingWallColliderDef def) : def_(def) {
  SetTrigger(def.isTrigger);
}

std::unique_ptr<btCollisionShape> RingWallCollider::MakeShape(Vec3 worldScale, Vec3& offset) const {
  float h = physics::HorizontalScale(worldScale);
  float inner = std::max(std::fabs(def_.innerRadius) * h, 1e-3f);
  float thick = std::max(std::fabs(def_.thickness) * h, 1e-3f);
  float height = std::max(std::fabs(def_.height) * std::fabs(worldScale.y), 1e-3f);
  int n = std::max(def_.segments, 3);
  // Each segment is long enough to reach its neighbours' outer corners, so the ring has no gaps; its inner
  // face is a chord at distance `inner` from the centre.
  float halfLength = (inner + thick) * std::tan(kPi / static_cast<float>(n));
  btVector3 half(thick * 0.5f, height * 0.5f, halfLength);
  auto box = std::make_unique<btBoxShape>(half);
  physics::FitMargin(*box, std::min({half.x(), half.y(), half.z()}));
  auto ring = std::make_unique<RingShape>(std::move(box));
  float mid = inner + thick * 0.5f;
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    // The segment's x axis points out from the centre, its z axis along the wall.
    btTransform xf(btQuaternion(btVector3(0, 1, 0), -a),
                   btVector3(mid * std::cos(a), height * 0.5f, mid * std::sin(a)));
    ring->addChildShape(xf, ring->part());
  }
  offset = Scale(def_.center, worldScale);
  return ring;
}

}  // namespace duv
