// Loads the three configuration tables once per engine and writes the preference store's first-run defaults.
#pragma once

#include <cstdint>
#include <map>

#include "game/data/DuvUveBase.h"
#include "game/data/NameBase.h"
#include "game/data/SceneBase.h"

namespace duv {
class Engine;
}

namespace game {

// The dictionaries own their rows, keyed by ID; they are filled by the engine's first OnInitData and
// read-only after. Each engine has its own (a service of it), so two games in one process never share a
// table.
class InitData {
 public:
  std::map<int32_t, NameBase> cfg_nameBase_list;
  std::map<int32_t, DuvUveBase> cfg_duvuvebase_list;
  std::map<int32_t, SceneBase> cfg_scenebase_list;

  // The engine's tables, made empty on first need.
  static InitData& Of(duv::Engine& engine);

  // Takes the engine because the asset loader and preference store live in it; there is no global engine.
  // Loads "DataConfigs/NameBase", "DataConfigs/DuvUveBase" and "DataConfigs/SceneBase" (a table that already
  // holds rows is left alone), then writes every first-run default whose key is absent (game/data/SavedKeys)
  // and mends the saved values that are not what their keys mean (game/data/SavedValueCheck). Throws
  // ConfigError naming the text when one is missing, not valid JSON, lacks its table or repeats an ID.
  static void OnInitData(duv::Engine& engine);

  // Empties the three dictionaries, so that the next OnInitData reads the texts again (a fuzzer reuses one
  // engine for every input).
  void Clear();

 private:
  static void WriteFirstRunDefaults(duv::Engine& engine);
};

}  // namespace game
