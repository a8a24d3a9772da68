// Every key the game keeps in the preference store, in one typed table: its type, its first-run value and
// the values it may hold. The first-run defaults, the check of the saved values at start, the replays'
// saved state and docs/saved-keys.md are all made from it.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace duv {
class Preferences;
}

namespace game {

// Keys the game writes where it uses them rather than through DataInfos or PlayerDataInfo; each constant's
// name is its value.
class GameKeys {
 public:
  static constexpr const char* player_enemy_li = "player_enemy_li";
  static constexpr const char* enemy_player_li = "enemy_player_li";
  static constexpr const char* enemy_number = "enemy_number";
  static constexpr const char* scene_size = "scene_size";
  static constexpr const char* OpenStartUI = "OpenStartUI";
  static constexpr const char* dataChangeName = "dataChangeName";
  static constexpr const char* openscenelock = "openscenelock";
};

// Far beyond any player's count of victories, and far from where adding one more could overflow.
constexpr int kMaxLevel = 100000;

enum class SavedType { Int, Float, String };

// What a saved value must be when the game starts; another is replaced by the key's first-run value.
enum class SavedRule {
  Any,          // whatever was stored
  Range,        // a number from `least` to `most`
  OwnedTop,     // the ID of a top of the table that is bought or on trial
  UsableArena,  // the ID of an arena of the table that is unlocked, or that the best bought top unlocks
};

struct SavedKey {
  std::string_view key;  // for a per-item key, the prefix that the item's ID follows
  SavedType type = SavedType::Int;
  bool perItem =
      false;  // one key for each ID from 1 to DataInfos::kLastKeyedId (ID 0 is read, never written)
  bool firstRun = false;  // written with its value at start when absent; else written first where it is used
  double value = 0;       // a number key's first-run value; for a per-item key, that of every ID but 1
  double firstItem = 0;   // a per-item key's first-run value for ID 1
  std::string_view text;  // a string key's first-run value
  SavedRule rule = SavedRule::Any;
  double least = 0, most = 0;
  std::string_view meaning;
};

// The table, in the order of the first-run writes: the per-item keys ID by ID, then the others.
std::span<const SavedKey> SavedKeys();

// The stored key of `k` for item `id` (per-item keys), or `k`'s own key.
std::string SavedKeyName(const SavedKey& k, int id = 0);
// The value a key takes at the first run (for a per-item key, item `id`'s).
double FirstRunValue(const SavedKey& k, int id = 0);

// A stored number as the saved-keys page and the start's check write it (shortest form: 1, 0.5).
std::string SavedNumberText(double v);

// What `k`'s valid values are, in words ("0 to 2", "a top of DataConfigs/DuvUveBase that is ...").
std::string AllowedValues(const SavedKey& k);

// The row of a key that is not per item; throws std::logic_error for a key the table lacks.
const SavedKey& SavedKeyOf(std::string_view key);

// Writes the value the table gives a key that is not per item, when the store lacks it: the defaults that
// are written where they are first needed rather than at the first run.
void WriteDefaultIfAbsent(duv::Preferences& prefs, std::string_view key);

// Calls `fn` with every key the game may hold and its row: per-item keys for IDs 0 to the last keyed ID.
void ForEachSavedKey(const std::function<void(const std::string& key, const SavedKey& row)>& fn);

}  // namespace game
