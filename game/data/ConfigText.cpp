#include "game/data/ConfigText.h"

#include "platform/core/Assets.h"

namespace game {

std::string ConfigLabel(const duv::Assets& assets, std::string_view path) {
  std::string name(path);
  if (std::string source = assets.TextSource(path); !source.empty()) return name + " (" + source + ")";
  if (assets.LoadText(path)) return name;
  return name + " (" + assets.root() + "/" + name + ".json)";
}

nlohmann::json LoadConfigObject(const duv::Assets& assets, std::string_view path) {
  std::optional<std::string> text = assets.LoadText(path);
  if (!text) throw ConfigError(ConfigLabel(assets, path) + ": the file is missing");
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    // nlohmann prefixes its own error id ("[json.exception.parse_error.101] "); the start-up line drops it.
    std::string detail = e.what();
    if (auto close = detail.find("] "); detail.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      detail = detail.substr(close + 2);
    throw ConfigError(ConfigLabel(assets, path) + ": not valid JSON: " + detail);
  }
  if (!parsed.is_object())
    throw ConfigError(ConfigLabel(assets, path) + ": expected one JSON object, found " +
                      std::string(parsed.type_name()));
  return parsed;
}

}  // namespace game
