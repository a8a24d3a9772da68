#include "content/ui/PackageAssembly.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"

namespace content {

void RegisterFolderPackage(duv::Engine& engine, const std::string& assetPath,
                           const std::string& packageName) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(engine.assets().root()) / assetPath;
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec || files.empty())
    throw std::runtime_error("UI package folder " + dir.string() + " has no .json files");
  std::sort(files.begin(), files.end());

  nlohmann::json items = nlohmann::json::array();
  std::map<std::string, std::string> seen;  // item name -> file that gave it
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    duv::Result<nlohmann::json> read = duv::ParseJsonText(text.str());
    if (!read) throw std::runtime_error(file.string() + ": not valid JSON: " + read.error());
    nlohmann::json part = std::move(*read);
    if (!part.is_object() || !part.contains("items") || !part["items"].is_array())
      throw std::runtime_error(file.string() + ": needs an \"items\" list");
    for (auto& item : part["items"]) {
      std::string name = item.is_object() && item.contains("name") && item["name"].is_string()
                             ? item["name"].get<std::string>()
                             : std::string();
      if (!name.empty()) {
        auto [it, fresh] = seen.emplace(name, file.filename().string());
        if (!fresh)
          throw std::runtime_error(file.string() + ": item \"" + name + "\" is already given by " +
                                   it->second);
      }
      items.push_back(std::move(item));
    }
  }
  // Which file gave each item, so that an error in one names that file rather than the folder.
  nlohmann::json sources = nlohmann::json::object();
  for (const auto& [name, file] : seen) sources[name] = (dir / file).string();
  nlohmann::json package{
      {"package", packageName}, {"items", std::move(items)}, {"sources", std::move(sources)}};
  engine.assets().RegisterText(assetPath, package.dump());
}

}  // namespace content
