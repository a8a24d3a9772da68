// Loads the three configuration tables once per run and writes the preference store's first-run defaults.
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

// The dictionaries own their rows, keyed by ID; they are filled by the first OnInitData and read-only after.
class InitData {
 public:
  static inline std::map<int32_t, NameBase> cfg_nameBase_list;
  static inline std::map<int32_t, DuvUveBase> cfg_duvuvebase_list;
  static inline std::map<int32_t, SceneBase> cfg_scenebase_list;

  // Takes the engine because the asset loader and preference store live in it; there is no global engine.
  // Loads "DataConfigs/NameBase", "DataConfigs/DuvUveBase" and "DataConfigs/SceneBase" (a table that already
  // holds rows is left alone), then writes every first-run default whose key is absent. Throws ConfigError
  // naming the text when one is missing, not valid JSON, lacks its table or repeats an ID.
  static void OnInitData(duv::Engine& engine);

  // Empties the three dictionaries: they outlive any one engine, and each test needs a clean slate.
  static void ClearForTests();

 private:
  static void WriteFirstRunDefaults(duv::Engine& engine);
};

}  // namespace game
