// A ribbon left behind by a moving object: points are dropped in world space and fade out over `time`.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace duv {

class TrailRenderer : public Cloneable<TrailRenderer> {
 public:
  float time = 0.5f;                // seconds of scaled game time a point lives
  float startWidth = 0.2f;          // world units at the object, times the object's scale
  float endWidth = 0.0f;            // world units at the tail, times the object's scale
  Vec4 startColor{1, 1, 1, 0.9f};   // at the object
  Vec4 endColor{1, 1, 1, 0.0f};     // at the tail
  float minVertexDistance = 0.03f;  // world units the object must move before a new point is dropped
  bool emitting = true;
  bool additive = false;  // glow (adds light) instead of covering what is behind

  struct Point {
    Vec3 position;
    double born;  // scaled game time
  };
  // Oldest first. The live head (the object's current position) is not stored; the renderer adds it.
  std::span<const Point> points() const { return std::span<const Point>(points_).subspan(head_); }
  // Drops every point (a teleported object should not draw a streak across the arena).
  void Clear() {
    points_.clear();
    head_ = 0;
  }
  // Drops and ages points as of scaled game time `now`; the engine's per-frame hook calls it.
  void Sample(Vec3 position, double now);

  void OnEnable() override;
  void OnUpdate() override;
  std::string TypeName() const override { return "TrailRenderer"; }

 private:
  // Live points are points_[head_..]; the dead ones before them are closed up now and then, so a trail
  // that keeps moving reuses the same storage instead of allocating as it goes.
  std::vector<Point> points_;
  std::size_t head_ = 0;
};

}  // namespace duv
