// The root record of a configuration text: the three tables' row lists, each in file order.
#pragma once

#include <vector>

#include "game/data/DuvUveBase.h"
#include "game/data/NameBase.h"
#include "game/data/SceneBase.h"

namespace game {

class JsonRecord;

// A text usually carries only its own table; the other lists then stay empty.
struct JsonConfigs {
  std::vector<game::NameBase> NameBase;
  std::vector<game::DuvUveBase> DuvUveBase;
  std::vector<game::SceneBase> SceneBase;
};

void ReadJson(const JsonRecord& record, JsonConfigs& configs);

}  // namespace game
