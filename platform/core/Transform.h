// Placement of a scene object: local position, rotation and scale under its parent, and the world values.
#pragma once

#include "platform/core/Math.h"

namespace duv {

class GameObject;

enum class Space { Self, World };

// Lives inside its GameObject; the parent/children links are the objects'.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;  // world
  Quat rotation() const;  // world
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  Vec3 lossyScale() const;  // world scale, ignoring skew
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }

  // Moves by `offset`: along the object's own axes (Space::Self, unscaled) or in world axes.
  void Translate(Vec3 offset, Space space = Space::Self);
  // Turns by Euler degrees about the object's own axes (Space::Self) or world axes.
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return localToWorld().TransformPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().TransformPoint(world); }

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void Refresh() const;

  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
  mutable bool dirty_ = true;  // world cache stale; a clean transform always has clean ancestors
  mutable Mat4 world_;
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_ = Vec3::One();
};

}  // namespace duv
