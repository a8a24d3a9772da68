// Loads designer texts as JSON objects, with error lines that name the text and the file it came from.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/ConfigError.h"
#include "game/data/JsonRecord.h"

namespace duv {
class Assets;
}

namespace game {

// "DataConfigs/NameBase (/…/assets/DataConfigs/NameBase.json)"; a text registered in memory is named by its
// path alone; a missing one by the file it was expected in.
std::string ConfigLabel(const duv::Assets& assets, std::string_view path);

// The whole text at `path`, parsed. Throws ConfigError when it is missing, not valid JSON or not an object.
nlohmann::json LoadConfigObject(const duv::Assets& assets, std::string_view path);

// Runs `read`, turning a JsonReadError into a ConfigError that starts with `label`.
template <class Read>
void ReadConfig(const std::string& label, Read&& read) {
  try {
    read();
  } catch (const JsonReadError& e) {
    throw ConfigError(label + ": " + e.what());
  }
}

}  // namespace game
