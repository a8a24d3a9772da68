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
  // No point at the centre: that is where the player's top lands when a battle starts. The points are taken
  // while the arena has its scale of 2 and kept when big battles enlarge it to 2.5, so the outer ring sits
  // 0.66 from the small arena's wall and 1.4 from the big one's: bots that crowded the middle now roam
  // where knocks, theirs and the player's, can end their battle.
  AddRing(points, 6, 0.42f * kFloorRadius, 30);
  AddRing(points, 10, 0.78f * kFloorRadius, 0);
  AddRing(points, 8, 0.62f * kFloorRadius, 22.5f);
  return points;
}

}  // namespace content
