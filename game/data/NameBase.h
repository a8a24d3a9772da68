// One row of the bot-name table: the name shown above a bot and in the matchmaking line.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class JsonRecord;

struct NameBase {
  int32_t ID = 0;
  std::string Name_zh;
};

void ReadJson(const JsonRecord& record, NameBase& row);

}  // namespace game
