// Internal to platform/prefs: the typed key-value map both stores read from.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/Preferences.h"

namespace duv {

class PrefValueMap {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
  int32_t GetInt(std::string_view key) const { return Get<int32_t>(key); }
  float GetFloat(std::string_view key) const { return Get<float>(key); }
  std::string GetString(std::string_view key) const { return Get<std::string>(key); }
  PrefType TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return PrefType::None;
    return it->second.index() == 0   ? PrefType::Int
           : it->second.index() == 1 ? PrefType::Float
                                     : PrefType::String;
  }
  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }

 private:
  // The stored value when `key` holds a T, else T's zero: a key of another type reads as absent.
  template <typename T>
  T Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return T{};
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : T{};
  }

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace duv
