#include "app/replay/SavedState.h"

#include <string>
#include <utility>

#include "game/data/SavedKeys.h"

namespace app::replay {

namespace {

using Type = SavedValue::Type;

Type TypeOf(game::SavedType t) {
  switch (t) {
    case game::SavedType::Float:
      return Type::Float;
    case game::SavedType::String:
      return Type::String;
    case game::SavedType::Int:
      break;
  }
  return Type::Int;
}

}  // namespace

std::vector<SavedValue> SnapshotSavedState(const duv::Preferences& prefs) {
  std::vector<SavedValue> out;
  // The store cannot list its keys: the game's table names every one it may hold, with its type.
  game::ForEachSavedKey([&](const std::string& key, const game::SavedKey& row) {
    if (!prefs.HasKey(key)) return;
    const Type type = TypeOf(row.type);
    SavedValue v;
    v.key = key;
    v.type = type;
    if (type == Type::Int) v.i = prefs.GetInt(key);
    if (type == Type::Float) v.f = prefs.GetFloat(key);
    if (type == Type::String) v.s = prefs.GetString(key);
    out.push_back(std::move(v));
  });
  return out;
}

void RestoreSavedState(duv::Preferences& prefs, const std::vector<SavedValue>& values) {
  // Only sets: a key the store holds but the snapshot lacks keeps its value.
  for (const SavedValue& v : values) {
    if (v.type == Type::Int) prefs.SetInt(v.key, v.i);
    if (v.type == Type::Float) prefs.SetFloat(v.key, v.f);
    if (v.type == Type::String) prefs.SetString(v.key, v.s);
  }
}

}  // namespace app::replay
