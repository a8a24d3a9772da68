// What the victory and defeat windows share: building their content, fading it, and the reads of the
// battle they report on.
#pragma once

#include <functional>
#include <string_view>

#include "platform/ui/UiTimers.h"
#include "platform/ui/UiWindow.h"

namespace duv {
class Engine;
}

namespace game {

// Builds `win` from the package item `itemName` of "DuvUve": design size 1080 × 1920, the content pane, full
// screen, size tied to the root, sorting order 1. Returns the content, which the window owns.
duv::UiComponent& BuildResultWindow(duv::UiWindow& win, std::string_view itemName);

// Fades the window's content from alpha `from` to `to` over `seconds` of scaled game time (the UI kit's
// tween), then runs `done`. Nothing happens once the window is disposed.
duv::UiTween FadeContent(duv::UiWindow& win, float from, float to, double seconds,
                         std::function<void()> done = {});

// The battle's knock-outs credited to the player (fire_enemy_number), 0 without a controller.
int BattleKills(const duv::Engine& engine);
// The player's level (1 + the victories before this battle), 0 without a controller.
int PlayerLevel(const duv::Engine& engine);

}  // namespace game
