// Preference keys for the player's sound and vibration switches; each constant's name is its value.
#pragma once

namespace game {

class PlayerDataInfo {
 public:
  static constexpr const char* data_vibration_state = "data_vibration_state";
  static constexpr const char* data_audio_state = "data_audio_state";
};

}  // namespace game
