#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"

namespace duv {

void TrailRenderer::Sample(Vec3 position, double now) {
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  if (!emitting) return;
  if (points_.empty() || Distance(points_.back().position, position) >= minVertexDistance)
    points_.push_back({position, now});
}

// A trail that was switched off starts afresh rather than joining its old tail to where the object is now.
void TrailRenderer::OnEnable() {
  points_.clear();
}

void TrailRenderer::OnUpdate() {
  Sample(transform().position(), engine().time().time());
}

}  // namespace duv
