// How the game writes a flag in its log lines and testers' labels: "True" or "False", capitalised.
#pragma once

namespace game {

inline const char* TrueFalse(bool b) {
  return b ? "True" : "False";
}

}  // namespace game
