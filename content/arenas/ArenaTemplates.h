// The arena templates "Scene_prefab/Scene1" (the wooden dojo) and "Scene_prefab/Scene2" (the platinum
// stadium): the same playable shape in two looks, placed at the world origin with local scale 2.
#pragma once

#include <string>

namespace duv {
class Engine;
}

namespace content {

constexpr int kArenaCount = 2;

std::string ArenaTemplatePath(int id);

void RegisterArenaTemplates(duv::Engine& engine);

}  // namespace content
