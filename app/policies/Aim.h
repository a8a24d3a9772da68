// Small geometry on the floor shared by the policies.
#pragma once

#include <optional>

#include "app/policies/ScreenView.h"

namespace app {

inline duv::Vec2 Unit(duv::Vec2 v) {
  float l = v.Length();
  return l > 1e-6f ? duv::Vec2{v.x / l, v.y / l} : duv::Vec2{0, 0};
}
// The bot nearest the player's top among those in the picture.
std::optional<duv::Vec2> NearestBot(const ScreenView& view);
// How strongly the wall should pull a top at `player` back to the middle: 0 more than a metre away,
// 1 within 0.4 m.
float WallDanger(const ScreenView& view);
// With no bot in the picture a player goes looking: round the arena, a little way out from the middle,
// so that every part of the floor comes into view.
duv::Vec2 LookAround(const ScreenView& view);

}  // namespace app
