#include "content/TableRows.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace content {

std::optional<std::vector<nlohmann::json>> ReadTableRows(const duv::Assets& assets, duv::Log& log,
                                                         const std::string& table,
                                                         const std::string& otherwise) {
  const std::string path = "DataConfigs/" + table;
  auto text = assets.LoadText(path);
  if (!text) {
    log.Warning("content: " + path + " not found; " + otherwise);
    return std::nullopt;
  }
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.contains(table) || !doc[table].is_array()) {
    log.Warning("content: " + path + " is not a table of rows; " + otherwise);
    return std::nullopt;
  }
  std::vector<nlohmann::json> rows;
  for (auto& row : doc[table])
    if (row.is_object() && row.contains("ID") && row["ID"].is_number_integer())
      rows.push_back(std::move(row));
  return rows;
}

std::vector<int> RowIdsOr(const std::optional<std::vector<nlohmann::json>>& rows, int count) {
  std::vector<int> ids;
  if (rows) {
    for (const nlohmann::json& row : *rows) ids.push_back(row["ID"].get<int>());
  } else {
    for (int id = 1; id <= count; ++id) ids.push_back(id);
  }
  return ids;
}

}  // namespace content
