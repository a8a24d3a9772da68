// The designer-made side of the game, made by code: top, arena and effect templates, synthesised sounds and
// the shop pictures, registered in an engine under the asset paths the game loads.
#pragma once

#include <vector>

#include "content/arenas/ArenaTemplates.h"
#include "content/tops/TopLook.h"

namespace duv {
class Engine;
class Renderer;
}  // namespace duv

namespace content {

// What content makes the tops and arenas from: a look for each top and a builder for each arena, in ID
// order. Tests give more than the shipped ones to play with a longer table.
struct ContentSheets {
  std::vector<TopLook> topLooks = ShippedTopLooks();
  std::vector<ArenaBuilder> arenas = ShippedArenas();
};

// The tops and arenas content made templates (and makes pictures) for: the IDs of their tables' rows.
struct ContentItems {
  std::vector<int> tops, arenas;
};

// Registers every template ("Duvuve_prefab/b" + ID for each row of "DataConfigs/DuvUveBase",
// "Scene_prefab/Scene" + ID for each row of "DataConfigs/SceneBase", the seven "Effect/…" templates), the
// clips "Audio/bgm_home", "Audio/bgm_battle", "Audio/battle" and "Audio/button", the UI package "UI/DuvUve"
// and the content's own component types ("Spin"). Templates are built on first use, so the game's behaviours
// (the arena's "TestSize") must be registered before an arena is first loaded. A second call on the same
// engine does nothing. Throws std::runtime_error naming the row when a table has a row that `sheets` has no
// look or builder for.
void RegisterContent(duv::Engine& engine, const ContentSheets& sheets = {});

// What RegisterContent made in `engine` (empty before).
const ContentItems& ItemsOf(duv::Engine& engine);

// Renders the shop pictures with `renderer` into its image registry: "ui://DuvUve/tl" + ID for each top
// (256 × 256, transparent background) and "ui://DuvUve/zhanpan" + ID for each arena (512 × 256). Call after
// RegisterContent. A headless renderer gets transparent pictures of the same sizes.
void RegisterPictures(duv::Engine& engine, duv::Renderer& renderer);

}  // namespace content
