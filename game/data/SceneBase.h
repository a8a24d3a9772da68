// One row of the arena table: an arena and the top it waits for before it unlocks.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class JsonRecord;

struct SceneBase {
  int32_t ID = 0;
  std::string Name;
  int32_t Lock = 0;  // unlocks once the highest bought top ID is at least this
};

void ReadJson(const JsonRecord& record, SceneBase& row);

}  // namespace game
