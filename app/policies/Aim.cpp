#include "app/policies/Aim.h"

#include <algorithm>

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
  return std::clamp((1.0f - gap) / 0.6f, 0.0f, 1.0f);
}

}  // namespace app
