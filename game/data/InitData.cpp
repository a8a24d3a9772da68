#include "game/data/InitData.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/data/ConfigText.h"
#include "game/data/DataInfos.h"
#include "game/data/JsonConfigs.h"
#include "game/data/SavedKeys.h"
#include "game/data/SavedValueCheck.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"

namespace game {

namespace {

// Rules every row of a table keeps: the shop, the arena list and the bot names index their lists by ID - 1.
template <class Row>
void CheckRow(const std::string& where, const Row& row) {
  if (row.ID < 1) throw ConfigError(where + ".ID: IDs start at 1, found " + std::to_string(row.ID));
}

// Tops and arenas are owned through their keys, which exist up to one ID; the shop pages through them by ID.
template <class Row>
void CheckKeyedRow(const std::string& where, const Row& row) {
  CheckRow<Row>(where, row);
  if (row.ID > DataInfos::kLastKeyedId)
    throw ConfigError(where + ".ID: ownership keys exist for IDs up to " +
                      std::to_string(DataInfos::kLastKeyedId) + ", found " + std::to_string(row.ID));
}

void CheckRow(const std::string& where, const SceneBase& row) {
  CheckKeyedRow(where, row);
}

void CheckRow(const std::string& where, const DuvUveBase& row) {
  CheckKeyedRow(where, row);
  // A negative price would pay the player for buying.
  if (row.Gold < 0)
    throw ConfigError(where + ".Gold: a price cannot be negative, found " + std::to_string(row.Gold));
}

template <class Row>
void LoadTable(duv::Engine& engine, std::string_view table, std::vector<Row> JsonConfigs::*rows,
               std::map<int32_t, Row>& dictionary) {
  if (!dictionary.empty()) return;
  const std::string path = "DataConfigs/" + std::string(table);
  const nlohmann::json text = LoadConfigObject(engine.assets(), path);
  const std::string label = ConfigLabel(engine.assets(), path);

  JsonConfigs configs;
  ReadConfig(label, [&] {
    JsonRecord root(text, "");
    if (const nlohmann::json* member = root.Find(table); !member || member->is_null())
      throw ConfigError(label + ": has no member \"" + std::string(table) + "\"");
    ReadJson(root, configs);
  });

  // Built aside so that a faulty text leaves the table empty rather than half filled.
  std::map<int32_t, Row> loaded;
  std::vector<Row>& list = configs.*rows;
  // The shop and the player's first top need at least one; the other tables may be short.
  if constexpr (std::is_same_v<Row, DuvUveBase>) {
    if (list.empty()) throw ConfigError(label + ": " + std::string(table) + " has no tops");
  }
  for (std::size_t i = 0; i < list.size(); ++i)
    CheckRow(label + ": " + std::string(table) + "[" + std::to_string(i) + "]", list[i]);
  for (Row& row : list) {
    const int32_t id = row.ID;
    if (!loaded.emplace(id, std::move(row)).second)
      throw ConfigError(label + ": ID " + std::to_string(id) + " appears twice");
  }
  // The shop shows page i as ID i + 1, so its tables run from 1 without a gap.
  if constexpr (!std::is_same_v<Row, NameBase>) {
    int expected = 1;
    for (const auto& [id, row] : loaded) {
      if (id != expected)
        throw ConfigError(label + ": " + std::string(table) + " has no row with ID " +
                          std::to_string(expected) + " but one with ID " + std::to_string(id) +
                          ": the shop shows IDs from 1 without gaps");
      ++expected;
    }
  }
  dictionary = std::move(loaded);
}

void WriteIfAbsent(duv::Preferences& prefs, const SavedKey& k, int id = 0) {
  const std::string key = SavedKeyName(k, id);
  if (prefs.HasKey(key)) return;
  switch (k.type) {
    case SavedType::Int:
      prefs.SetInt(key, static_cast<int32_t>(FirstRunValue(k, id)));
      break;
    case SavedType::Float:
      prefs.SetFloat(key, static_cast<float>(FirstRunValue(k, id)));
      break;
    case SavedType::String:
      prefs.SetString(key, k.text);
      break;
  }
}

}  // namespace

InitData& InitData::Of(duv::Engine& engine) {
  if (InitData* tables = engine.Find<InitData>()) return *tables;
  return engine.AddService(std::make_unique<InitData>());
}

void InitData::OnInitData(duv::Engine& engine) {
  InitData& tables = Of(engine);
  LoadTable(engine, "NameBase", &JsonConfigs::NameBase, tables.cfg_nameBase_list);
  LoadTable(engine, "DuvUveBase", &JsonConfigs::DuvUveBase, tables.cfg_duvuvebase_list);
  LoadTable(engine, "SceneBase", &JsonConfigs::SceneBase, tables.cfg_scenebase_list);
  WriteFirstRunDefaults(engine);
  CheckSavedValues(engine);
}

void InitData::WriteFirstRunDefaults(duv::Engine& engine) {
  duv::Preferences& prefs = engine.Get<duv::Preferences>();
  for (int n = 1; n <= DataInfos::kLastKeyedId; ++n)
    for (const SavedKey& k : SavedKeys())
      if (k.perItem && k.firstRun) WriteIfAbsent(prefs, k, n);
  for (const SavedKey& k : SavedKeys())
    if (!k.perItem && k.firstRun) WriteIfAbsent(prefs, k);
}

void InitData::Clear() {
  cfg_nameBase_list.clear();
  cfg_duvuvebase_list.clear();
  cfg_scenebase_list.clear();
}

}  // namespace game
