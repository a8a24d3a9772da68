// Registers the game's behaviours by type name, so content (scenes, templates) can attach them.
#pragma once

namespace duv {
class Engine;
}

namespace game {

void RegisterBehaviours(duv::Engine& engine);

}  // namespace game
