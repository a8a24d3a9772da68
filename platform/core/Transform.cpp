/*
 * Setters store local values and mark the subtree stale; world values are worked out on the next
 * read and cached. World setters convert to local first, so the local values are the only source
 * of truth.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace duv {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

// Stops at a child that is already dirty: everything below it is dirty too, because Refresh cleans
// ancestors before a descendant.
void Transform::MarkDirty() {
  dirty_ = true;
  for (std::size_t i = 0; i < owner_->childCount(); ++i) {
    Transform& ct = owner_->child(i).transform();
    if (!ct.dirty_) ct.MarkDirty();
  }
}

void Transform::Refresh() const {
  if (!dirty_) return;
  if (const Transform* p = parent()) {
    // The parent's cache must be current before it is read, and cleaning it first keeps every
    // ancestor of a clean transform clean.
    p->Refresh();
    worldRotation_ = (p->worldRotation_ * localRotation_).Normalized();
    worldScale_ = Scale(p->worldScale_, localScale_);
    world_ = p->world_ * Mat4::TRS(localPosition_, localRotation_, localScale_);
    worldPosition_ = p->world_.TransformPoint(localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
    world_ = Mat4::TRS(localPosition_, localRotation_, localScale_);
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::position() const {
  Refresh();
  return worldPosition_;
}

Quat Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  Refresh();
  return worldScale_;
}

const Mat4& Transform::localToWorld() const {
  Refresh();
  return world_;
}

// Under an unrotated, unscaled parent at (10,0,0), world (12,0,0) is stored as local (2,0,0).
void Transform::SetPosition(Vec3 world) {
  if (const Transform* p = parent())
    SetLocalPosition(p->worldToLocal().TransformPoint(world));
  else
    SetLocalPosition(world);
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(Quat world) {
  if (const Transform* p = parent())
    SetLocalRotation(p->rotation().Inverse() * world);
  else
    SetLocalRotation(world);
}

void Transform::Translate(Vec3 offset, Space space) {
  if (space == Space::Self) offset = rotation() * offset;
  SetPosition(position() + offset);
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  Quat q = Quat::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

}  // namespace duv
