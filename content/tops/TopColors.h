// The tops' body colours, read from the configuration table the shop and the head bars use, so that a top
// looks the colour its name is written in.
#pragma once

#include <map>

#include "platform/core/Math.h"

namespace duv {
class Assets;
class Log;
}  // namespace duv

namespace content {

// Top ID to its row's "Color" from "DataConfigs/DuvUveBase". Rows without a readable colour are left out
// (and logged); a missing or unreadable table gives an empty map.
std::map<int, duv::Vec4> LoadTopColors(const duv::Assets& assets, duv::Log& log);

// The colour for `id`, or a neutral steel when the table has none.
duv::Vec4 TopColorOr(const std::map<int, duv::Vec4>& colors, int id);

}  // namespace content
