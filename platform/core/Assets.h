// Assets loaded by path: object templates, typed records (clips, data) and text files under the asset folder.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace duv {

class Engine;
class GameObject;

class Assets {
 public:
  using TemplateBuilder = std::function<void(GameObject& root)>;

  explicit Assets(Engine& engine);
  ~Assets();

  // Registers a template under `path`. The builder fills a prototype object (hooks never run on it); the
  // prototype is built on first use and kept. Registering a path again replaces the template.
  void RegisterTemplate(const std::string& path, TemplateBuilder builder);
  bool HasTemplate(std::string_view path) const;
  // The prototype, or nullptr when nothing is registered at `path`.
  const GameObject* Template(std::string_view path);

  // Typed records shared by path (an audio clip, a data record). Load returns nullptr when absent or of
  // another type.
  template <class T>
  void Register(const std::string& path, std::shared_ptr<T> asset) {
    records_[path] = Record{std::type_index(typeid(T)), std::move(asset)};
  }
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) const {
    auto it = records_.find(std::string(path));
    if (it == records_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<T>(it->second.ptr);
  }

  // Text assets: a registered text, else the file <root>/<path> or <root>/<path>.json / .txt.
  // nullopt when there is none. `path` must stay inside the asset folder (no "..", not absolute).
  void SetRoot(std::string dir) { root_ = std::move(dir); }
  const std::string& root() const { return root_; }
  void RegisterText(const std::string& path, std::string text) { texts_[path] = std::move(text); }
  std::optional<std::string> LoadText(std::string_view path) const;
  // The file a text asset comes from ("" when registered in memory or missing), for error messages.
  std::string TextSource(std::string_view path) const;

 private:
  struct Record {
    std::type_index type = typeid(void);
    std::shared_ptr<void> ptr;
  };
  struct TemplateEntry {
    TemplateBuilder builder;
    std::unique_ptr<GameObject> prototype;
  };
  Engine& engine_;
  std::string root_;
  std::map<std::string, TemplateEntry, std::less<>> templates_;
  std::map<std::string, Record, std::less<>> records_;
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace duv
