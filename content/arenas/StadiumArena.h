// Arena 2, the platinum arena: a brushed-metal floor with light strips in a stadium of two tiers, with
// floodlight towers and big screens.
#pragma once

namespace duv {
class Engine;
class GameObject;
}  // namespace duv

namespace content {

// Fills an arena template's prototype `root`.
void BuildStadiumArena(duv::Engine& engine, duv::GameObject& root);

}  // namespace content
