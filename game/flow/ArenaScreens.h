// The battle's hand-overs to the screens: the defeat screen, the victory sequence, the battle HUD. They sit
// with the hub, which owns the screen slots, so that the arena includes no window.
#pragma once

namespace duv {
class Engine;
}

namespace game {

// Hides the battle HUD when it exists and is showing.
void HideBattleHud(duv::Engine& engine);
// Fills the battle HUD's slot on first need and shows it.
void ShowBattleHud(duv::Engine& engine);
// Fills the defeat screen's slot on first need and shows it; nothing once the battle is won.
void ShowDefeatScreen(duv::Engine& engine);
// The last bot is out: celebration on the player's top, steering off, half speed, the camera's zoom, then
// the victory screen 0.4 s of game time after the zoom, unless that battle has ended by then.
void StartVictory(duv::Engine& engine);

}  // namespace game
