#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"

namespace duv {

void TrailRenderer::Sample(Vec3 position, double now) {
  while (head_ < points_.size() && now - points_[head_].born > time) ++head_;
  if (head_ == points_.size()) {
    Clear();
  } else if (head_ >= 16 && head_ * 2 >= points_.size()) {
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  if (!emitting) return;
  if (head_ == points_.size() || Distance(points_.back().position, position) >= minVertexDistance)
    points_.push_back({position, now});
}

// A trail that was switched off starts afresh rather than joining its old tail to where the object is now.
void TrailRenderer::OnEnable() {
  Clear();
}

void TrailRenderer::OnUpdate() {
  Sample(transform().position(), engine().time().time());
}

}  // namespace duv
