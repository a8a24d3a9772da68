// The saved values checked when the game starts, after the first-run defaults: a value that is not what its
// key means (a selected top that does not exist or is not owned, a level below 1, negative gold, a switch
// other than 0 or 1) would give battles that never end or screens that cannot be. It takes its key's
// first-run value, with one warning naming the key.
#pragma once

namespace duv {
class Engine;
}

namespace game {

// Needs the engine's tables loaded (InitData), to know which tops and arenas exist.
void CheckSavedValues(duv::Engine& engine);

}  // namespace game
