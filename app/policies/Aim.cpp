/*
 * Works from a ScreenView alone and keeps no state, so the same view gives the same answer.
 */
#include "app/policies/Aim.h"

#include <algorithm>
#include <cmath>

namespace app {

std::optional<duv::Vec2> NearestBot(const ScreenView& view) {
  std::optional<duv::Vec2> best;
  float bestDist = 0;
  for (duv::Vec2 b : view.bots) {
    float d = (b - view.player).Length();
    if (!best || d < bestDist) {
      best = b;
      bestDist = d;
    }
  }
  return best;
}

float WallDanger(const ScreenView& view) {
  float gap = view.arenaRadius - view.player.Length();
  // A gap of 0.7 gives (1 - 0.7) / 0.6 = 0.5; past the wall the gap is negative and the clamp
  // holds 1.
  return std::clamp((1.0f - gap) / 0.6f, 0.0f, 1.0f);
}

duv::Vec2 LookAround(const ScreenView& view) {
  float a = static_cast<float>(view.time) * 0.6f;
  float r = 0.35f * view.arenaRadius;
  return duv::Vec2{std::cos(a) * r, std::sin(a) * r} - view.player;
}

}  // namespace app
