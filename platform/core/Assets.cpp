/*
 * Resolves paths to object prototypes and to text. Templates are kept as builders until first
 * requested, while text comes from memory first and then from disk under the root. File contents
 * are not cached, so a later LoadText sees an edited file.
 */
#include "platform/core/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"

namespace duv {

Assets::Assets(Engine& engine) : engine_(engine) {}

Assets::~Assets() = default;

void Assets::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
  // Replacing an entry destroys its prototype, so pointers Template returned earlier for this path
  // must not be used afterwards.
  templates_[path] = TemplateEntry{std::move(builder), nullptr};
}

bool Assets::HasTemplate(std::string_view path) const {
  return templates_.find(path) != templates_.end();
}

const GameObject* Assets::Template(std::string_view path) {
  auto it = templates_.find(path);
  if (it == templates_.end()) return nullptr;
  TemplateEntry& e = it->second;
  if (!e.prototype) {
    std::string name(path);
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    auto proto = std::make_unique<GameObject>(engine_, name);
    // A prototype never runs hooks and is not part of any scene.
    proto->prototype_ = true;
    e.builder(*proto);
    // Stored only once the builder has returned; if it throws, the entry stays unbuilt and the
    // next request starts over.
    e.prototype = std::move(proto);
  }
  return e.prototype.get();
}

namespace {
bool SafeRelative(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos ||
      p.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // Compares whole parts, so "a..b/c" passes while "a/../b" fails. A trailing slash leaves start
  // equal to the size, which substr accepts as an empty last part.
  while (start <= p.size()) {
    auto slash = p.find('/', start);
    std::string_view part =
        p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file sets the failbit on ss, but str() still returns an empty string, which differs
  // from nullopt.
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

std::string Assets::TextSource(std::string_view path) const {
  if (texts_.find(path) != texts_.end() || !SafeRelative(path)) return "";
  for (const char* ext : {"", ".json", ".txt"}) {
    std::string file = root_ + "/" + std::string(path) + ext;
    if (std::error_code ec; std::filesystem::is_regular_file(file, ec)) return file;
  }
  return "";
}

std::optional<std::string> Assets::LoadText(std::string_view path) const {
  if (auto it = texts_.find(path); it != texts_.end()) return it->second;
  std::string file = TextSource(path);
  if (file.empty()) return std::nullopt;
  return ReadFile(file);
}

}  // namespace duv
