// The designer-made record "PlayerData": the run's level and the four effect templates the game attaches.
#pragma once

#include <cstdint>
#include <string>

namespace duv {
class Engine;
}

namespace game {

class JsonRecord;

// Templates are named by their asset path; content registers a template there and the game instantiates it.
struct PlayerData {
  int32_t player_level = 0;       // replaced at start by "Player_level"
  std::string difang_tuowei;      // trail on every bot top
  std::string pengzhuang_huohua;  // sparks at a collision's contact point
  std::string wofang_tuowei;      // trail on the player's top
  std::string shengli;            // victory effect

  // Reads the text asset "PlayerData". Takes the engine because the asset loader lives in it.
  // Throws ConfigError naming the text when it is missing, not valid JSON or holds a value of the wrong kind.
  static PlayerData Load(duv::Engine& engine);
};

void ReadJson(const JsonRecord& record, PlayerData& data);

}  // namespace game
