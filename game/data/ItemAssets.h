// Where a top and an arena of the tables are found by ID: their templates and their pictures in the UI
// package, the names content registers them under.
#pragma once

#include <string>

namespace game {

inline std::string TopTemplate(int id) {
  return "Duvuve_prefab/b" + std::to_string(id);
}
inline std::string ArenaTemplate(int id) {
  return "Scene_prefab/Scene" + std::to_string(id);
}
inline std::string TopIcon(int id) {
  return "ui://DuvUve/tl" + std::to_string(id);
}
inline std::string ArenaIcon(int id) {
  return "ui://DuvUve/zhanpan" + std::to_string(id);
}

}  // namespace game
