#include "content/arenas/ArenaLayout.h"

#include <cmath>

namespace content {

namespace {

void AddRing(std::vector<duv::Vec3>& out, int count, float radius, float phaseDegrees) {
  for (int i = 0; i < count; ++i) {
    float a = (phaseDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * duv::kDeg2Rad;
    out.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
  }
}

}  // namespace

std::vector<duv::Vec3> ArenaPointLayout() {
  std::vector<duv::Vec3> points;
  // No point at the centre: that is where the player's top lands when a battle starts.
  AddRing(points, 6, 0.34f * kFloorRadius, 30);
  AddRing(points, 10, 0.68f * kFloorRadius, 0);
  AddRing(points, 8, 0.52f * kFloorRadius, 22.5f);
  return points;
}

}  // namespace content
