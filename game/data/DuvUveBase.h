// One row of the top table: a top the player can own, with its shop data and the forces it fights with.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class JsonRecord;

struct DuvUveBase {
  int32_t ID = 0;
  std::string Name;
  int32_t Start = 0;      // star rating, the shop's star page
  std::string Color;      // RGB as six hex digits, no leading '#'
  int32_t Gold = 0;       // price in gold
  float PlayerForce = 0;  // impulse this top gives a bot it hits
  float EnemyForce = 0;   // recoil impulse this top takes in the same hit
  float Star1 = 0;        // impact-force rating, 0 to 5
  float Star2 = 0;        // recoil rating, 0 to 5
};

void ReadJson(const JsonRecord& record, DuvUveBase& row);

}  // namespace game
