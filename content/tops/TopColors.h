// The tops' body colours, read from the configuration table the shop and the head bars use, so that a top
// looks the colour its name is written in.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

#include "platform/core/Math.h"

namespace duv {
class Log;
}  // namespace duv

namespace content {

// Top ID to its row's "Color", from the rows of "DataConfigs/DuvUveBase". Rows without a readable colour
// are left out (and logged).
std::map<int, duv::Vec4> TopColors(const std::vector<nlohmann::json>& rows, duv::Log& log);

// The colour for `id`, or a neutral steel when the table has none.
duv::Vec4 TopColorOr(const std::map<int, duv::Vec4>& colors, int id);

}  // namespace content
