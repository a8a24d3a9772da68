#include "game/data/ConfigText.h"

#include "platform/core/Assets.h"
#include "platform/core/JsonText.h"

namespace game {

std::string ConfigLabel(const duv::Assets& assets, std::string_view path) {
  std::string name(path);
  if (std::string source = assets.TextSource(path); !source.empty()) return name + " (" + source + ")";
  // Without a source, a text that loads is named by path alone; a missing "A/B" under root
  // "assets" becomes "A/B (assets/A/B.json)".
  if (assets.LoadText(path)) return name;
  return name + " (" + assets.root() + "/" + name + ".json)";
}

nlohmann::json LoadConfigObject(const duv::Assets& assets, std::string_view path) {
  std::optional<std::string> text = assets.LoadText(path);
  if (!text) throw ConfigError(ConfigLabel(assets, path) + ": the file is missing");
  duv::Result<nlohmann::json> read = duv::ParseJsonText(*text);
  if (!read) throw ConfigError(ConfigLabel(assets, path) + ": not valid JSON: " + read.error());
  nlohmann::json parsed = std::move(*read);
  if (!parsed.is_object())
    throw ConfigError(ConfigLabel(assets, path) + ": expected one JSON object, found " +
                      std::string(parsed.type_name()));
  return parsed;
}

}  // namespace game
