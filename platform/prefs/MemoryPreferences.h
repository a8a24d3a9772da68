// A preference store that lives only as long as the object: for tests and tools that must leave no file
// behind.
#pragma once

#include "platform/prefs/PrefValueMap.h"
#include "platform/prefs/Preferences.h"

namespace duv {

class MemoryPreferences final : public Preferences {
 public:
  bool HasKey(std::string_view key) const override { return values_.Has(key); }
  int32_t GetInt(std::string_view key) const override { return values_.GetInt(key); }
  float GetFloat(std::string_view key) const override { return values_.GetFloat(key); }
  std::string GetString(std::string_view key) const override { return values_.GetString(key); }
  PrefType TypeOf(std::string_view key) const override { return values_.TypeOf(key); }

  void SetInt(std::string_view key, int32_t value) override { values_.Set(key, value); }
  void SetFloat(std::string_view key, float value) override { values_.Set(key, value); }
  void SetString(std::string_view key, std::string_view value) override {
    values_.Set(key, std::string(value));
  }

 private:
  PrefValueMap values_;
};

}  // namespace duv
