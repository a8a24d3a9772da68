/*
 * Stores a value by key, replacing any earlier value and its type.
 */
#include "platform/prefs/PrefValueMap.h"

#include <utility>

namespace duv {

void PrefValueMap::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    // Only a new key is copied into a string.
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

}  // namespace duv
