#include "content/arenas/ArenaTemplates.h"

#include <stdexcept>

#include "content/TableRows.h"
#include "content/arenas/DojoArena.h"
#include "content/arenas/StadiumArena.h"
#include "platform/core/Engine.h"

namespace content {

std::vector<ArenaBuilder> ShippedArenas() {
  return {BuildDojoArena, BuildStadiumArena};
}

std::string ArenaTemplatePath(int id) {
  return "Scene_prefab/Scene" + std::to_string(id);
}

std::vector<int> RegisterArenaTemplates(duv::Engine& engine, const std::vector<ArenaBuilder>& builders) {
  const auto rows =
      ReadTableRows(engine.assets(), engine.log(), "SceneBase", "an arena is made for every builder");
  const std::vector<int> ids = RowIdsOr(rows, static_cast<int>(builders.size()));
  for (int id : ids) {
    if (id < 1 || id > static_cast<int>(builders.size()))
      throw std::runtime_error("DataConfigs/SceneBase: arena " + std::to_string(id) +
                               " has no builder (content/arenas/ArenaTemplates.cpp has " +
                               std::to_string(builders.size()) + ")");
    ArenaBuilder build = builders[static_cast<std::size_t>(id - 1)];
    engine.assets().RegisterTemplate(ArenaTemplatePath(id),
                                     [&engine, build](duv::GameObject& root) { build(engine, root); });
  }
  return ids;
}

}  // namespace content
