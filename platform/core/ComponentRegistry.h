// Component types by name, so content can attach behaviours it does not include (the game registers them).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace duv {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  template <class T>
  void Register(const std::string& name) {
    factories_[name] = [] { return std::make_unique<T>(); };
  }
  void Register(const std::string& name, Factory f) { factories_[name] = std::move(f); }
  bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
  std::unique_ptr<Component> Create(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace duv
