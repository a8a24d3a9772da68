#include "game/data/SavedValueCheck.h"

#include <cmath>
#include <string>

#include "game/data/DataInfos.h"
#include "game/data/InitData.h"
#include "game/data/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"

namespace game {

namespace {

// The highest top ID that is bought (not on trial): what unlocks arenas.
int HighestBoughtTop(const duv::Preferences& prefs) {
  int highest = 0;
  for (int id = 1; id <= DataInfos::kLastKeyedId; ++id)
    if (prefs.GetInt(DataInfos::ShopKey(id)) == 1) highest = id;
  return highest;
}

class Checker {
 public:
  explicit Checker(duv::Engine& engine)
      : engine_(engine), prefs_(engine.Get<duv::Preferences>()), tables_(InitData::Of(engine)) {}

  void Check(const SavedKey& k, int id) {
    const std::string key = SavedKeyName(k, id);
    if (k.rule == SavedRule::Any || k.type == SavedType::String || !prefs_.HasKey(key)) return;
    const double value = k.type == SavedType::Int ? prefs_.GetInt(key) : prefs_.GetFloat(key);
    const double first = FirstRunValue(k, id);
    // A value the first-run one would not mend is left alone (top 1 sold back is still the fallback).
    if (Holds(k, value) || value == first) return;
    engine_.log().Warning("saved state: " + key + " was " + SavedNumberText(value) + ", not " +
                          AllowedValues(k) + "; it takes its first-run value " + SavedNumberText(first));
    if (k.type == SavedType::Int)
      prefs_.SetInt(key, static_cast<std::int32_t>(first));
    else
      prefs_.SetFloat(key, static_cast<float>(first));
  }

 private:
  bool Holds(const SavedKey& k, double v) const {
    switch (k.rule) {
      case SavedRule::Range:
        return std::isfinite(v) && v >= k.least && v <= k.most;
      case SavedRule::OwnedTop: {
        const int id = static_cast<int>(v);
        return tables_.cfg_duvuvebase_list.contains(id) && prefs_.GetInt(DataInfos::ShopKey(id)) > 0;
      }
      case SavedRule::UsableArena: {
        auto row = tables_.cfg_scenebase_list.find(static_cast<int>(v));
        return row != tables_.cfg_scenebase_list.end() &&
               (prefs_.GetInt(DataInfos::SceneKey(row->first)) == 1 ||
                HighestBoughtTop(prefs_) >= row->second.Lock);
      }
      case SavedRule::Any:
        break;
    }
    return true;
  }

  duv::Engine& engine_;
  duv::Preferences& prefs_;
  const InitData& tables_;
};

}  // namespace

void CheckSavedValues(duv::Engine& engine) {
  Checker check(engine);
  // The per-item keys come first in the table, so a selection is checked against ownership already mended.
  for (const SavedKey& k : SavedKeys()) {
    if (!k.perItem) {
      check.Check(k, 0);
      continue;
    }
    for (int id = 1; id <= DataInfos::kLastKeyedId; ++id) check.Check(k, id);
  }
}

}  // namespace game
