// The arena templates "Scene_prefab/Scene" + ID, one for each row of "DataConfigs/SceneBase": arena 1 the
// wooden dojo, arena 2 the platinum stadium, the same playable shape in two looks, placed at the world
// origin with local scale 2.
#pragma once

#include <string>
#include <vector>

namespace duv {
class Engine;
class GameObject;
}  // namespace duv

namespace content {

// Fills an arena template's root.
using ArenaBuilder = void (*)(duv::Engine& engine, duv::GameObject& root);

// The shipped arenas' builders, arena 1 first.
std::vector<ArenaBuilder> ShippedArenas();

std::string ArenaTemplatePath(int id);

// Registers an arena template for every row of "DataConfigs/SceneBase" (for every builder when the table
// cannot be read) and gives the IDs made. Throws std::runtime_error naming the row when `builders` has
// none for one.
std::vector<int> RegisterArenaTemplates(duv::Engine& engine, const std::vector<ArenaBuilder>& builders);

}  // namespace content
