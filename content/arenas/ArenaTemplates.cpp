/*
 * Registers both arena builders under paths made from their numbers. The lambdas hold the engine
 * by reference, so it must outlive the registered templates; the path function itself accepts
 * numbers that have no arena.
 */
#include "content/arenas/ArenaTemplates.h"

#include "content/arenas/DojoArena.h"
#include "content/arenas/StadiumArena.h"
#include "platform/core/Engine.h"

namespace content {

std::string ArenaTemplatePath(int id) {
  return "Scene_prefab/Scene" + std::to_string(id);
}

void RegisterArenaTemplates(duv::Engine& engine) {
  engine.assets().RegisterTemplate(ArenaTemplatePath(1),
                                   [&engine](duv::GameObject& root) { BuildDojoArena(engine, root); });
  engine.assets().RegisterTemplate(ArenaTemplatePath(2),
                                   [&engine](duv::GameObject& root) { BuildStadiumArena(engine, root); });
}

}  // namespace content
