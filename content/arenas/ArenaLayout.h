// The playable shape every arena shares, in template units: the arena's root carries the template scale, so
// the world sizes are these times the root's scale (2 as made, 2.5 in big battles).
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace duv {
class Assets;
}

namespace content {

constexpr float kArenaTemplateScale = 2.0f;
constexpr float kFloorRadius = 1.5f;  // centre to the wall's inner face; the floor's top is at y = 0
constexpr float kWallHeight = 0.08f;  // low, so that a hard knock sends a top over it
constexpr float kWallThickness = 0.07f;
constexpr float kStageDepth = 0.6f;  // the floor stands on a stage this tall
constexpr float kOutsideGroundY = -0.6f;
constexpr float kOutsideGroundSize = 60.0f;
// Spawn and aim points stay this far from the centre: inside the wall of the arena as made (they are taken
// at its scale of 2), but out where a knock or another bot's bump can send a bot over the wall.
constexpr float kPointRadiusLimit = 0.8f * kFloorRadius;

// Decoration farther towards -Z than this is behind both cameras (the main screen's and the battle's) at
// every arena scale, so the crowd and the small lamps leave it out.
constexpr float kUnseenBehindZ = -2.2f;
inline bool SeenByTheCameras(duv::Vec3 templatePosition) {
  return templatePosition.z > kUnseenBehindZ;
}

// The designer's rings of point markers, "Arenas/ArenaPoints": rings of `count` points at `radius` (a share
// of the floor radius) from the middle, the first at `phase` degrees, in file order. The markers in child
// order: the first 16 should cover the floor evenly (the bots' arrival targets draw from them), the rest
// fill in between. All at floor height.
constexpr const char* kArenaPointsPath = "Arenas/ArenaPoints";

// Throws std::runtime_error naming the file and the member when the text is missing or a ring is bad: fewer
// than 16 points in all, a ring without points, a radius beyond kPointRadiusLimit or at the middle.
std::vector<duv::Vec3> ArenaPointLayout(const duv::Assets& assets);

}  // namespace content
