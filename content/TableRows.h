// The rows of a shipped configuration table as content reads them, to make something for every row: the
// tops' templates and pictures, the arenas'.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace duv {
class Assets;
class Log;
}  // namespace duv

namespace content {

// The row objects of "DataConfigs/<table>" that carry an integer "ID", in file order. Nothing when the text
// is missing or holds no list of rows; then a warning says so and `otherwise` what content does instead.
std::optional<std::vector<nlohmann::json>> ReadTableRows(const duv::Assets& assets, duv::Log& log,
                                                         const std::string& table,
                                                         const std::string& otherwise);

// The IDs of `rows`, or 1 to `count` when there are none to read.
std::vector<int> RowIdsOr(const std::optional<std::vector<nlohmann::json>>& rows, int count);

}  // namespace content
