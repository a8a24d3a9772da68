#include "content/tops/TopColors.h"

#include <string>

#include "content/tops/Shapes.h"
#include "platform/core/Log.h"

namespace content {

namespace {
constexpr duv::Vec4 kSteel{0.62f, 0.66f, 0.72f, 1};
}

std::map<int, duv::Vec4> TopColors(const std::vector<nlohmann::json>& rows, duv::Log& log) {
  std::map<int, duv::Vec4> out;
  for (const auto& row : rows) {
    int id = row["ID"].get<int>();
    std::string hex =
        row.contains("Color") && row["Color"].is_string() ? row["Color"].get<std::string>() : "";
    duv::Vec4 color = HexColor(hex, {-1, -1, -1, -1});
    if (color.x < 0) {
      log.Warning("content: top " + std::to_string(id) + " has no readable Color \"" + hex + "\"");
      continue;
    }
    out[id] = color;
  }
  return out;
}

duv::Vec4 TopColorOr(const std::map<int, duv::Vec4>& colors, int id) {
  auto it = colors.find(id);
  return it == colors.end() ? kSteel : it->second;
}

}  // namespace content
