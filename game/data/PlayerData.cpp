/*
 * Loads the PlayerData text into a fresh record: the JSON object is fetched first, then its fields
 * are read inside ReadConfig under the text's label.
 */
#include "game/data/PlayerData.h"

#include "game/data/ConfigText.h"
#include "platform/core/Engine.h"

namespace game {

void ReadJson(const JsonRecord& record, PlayerData& data) {
  record.Read("player_level", data.player_level);
  record.Read("difang_tuowei", data.difang_tuowei);
  record.Read("pengzhuang_huohua", data.pengzhuang_huohua);
  record.Read("wofang_tuowei", data.wofang_tuowei);
  record.Read("shengli", data.shengli);
}

PlayerData PlayerData::Load(duv::Engine& engine) {
  constexpr const char* kPath = "PlayerData";
  const nlohmann::json text = LoadConfigObject(engine.assets(), kPath);
  PlayerData data;
  // The record view refers into text, which therefore has to stay alive throughout this call.
  ReadConfig(ConfigLabel(engine.assets(), kPath), [&] { ReadJson(JsonRecord(text, ""), data); });
  return data;
}

}  // namespace game
