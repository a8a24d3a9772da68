// The configuration tables from arbitrary text: the first byte picks the table, the rest is its text. A
// faulty text must end as one ConfigError; any other exception, crash or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/ConfigError.h"
#include "game/data/InitData.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferences.h"

namespace {

// A store emptied before each run, so that every run is a first start.
class FreshPreferences final : public duv::Preferences {
 public:
  void Reset() { values_ = std::make_unique<duv::MemoryPreferences>(); }
  bool HasKey(std::string_view k) const override { return values_->HasKey(k); }
  int32_t GetInt(std::string_view k) const override { return values_->GetInt(k); }
  float GetFloat(std::string_view k) const override { return values_->GetFloat(k); }
  std::string GetString(std::string_view k) const override { return values_->GetString(k); }
  void SetInt(std::string_view k, int32_t v) override { values_->SetInt(k, v); }
  void SetFloat(std::string_view k, float v) override { values_->SetFloat(k, v); }
  void SetString(std::string_view k, std::string_view v) override { values_->SetString(k, v); }

 private:
  std::unique_ptr<duv::MemoryPreferences> values_ = std::make_unique<duv::MemoryPreferences>();
};

FreshPreferences* prefs = nullptr;

duv::Engine& TheEngine() {
  static std::unique_ptr<duv::Engine> engine = [] {
    auto e = std::make_unique<duv::Engine>(duv::EngineDef{});
    e->log().SetStderr(false);
    prefs = &static_cast<FreshPreferences&>(
        e->AddService<duv::Preferences>(std::make_unique<FreshPreferences>()));
    return e;
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* kTables[] = {"NameBase", "DuvUveBase", "SceneBase"};
  const std::string fuzzed(reinterpret_cast<const char*>(data) + 1, size - 1);
  duv::Engine& engine = TheEngine();
  prefs->Reset();
  for (int i = 0; i < 3; ++i) {
    const std::string table = kTables[i];
    engine.assets().RegisterText("DataConfigs/" + table,
                                 i == data[0] % 3 ? fuzzed : "{\"" + table + "\": [{\"ID\": 1}]}");
  }
  game::InitData::Of(engine).Clear();
  try {
    game::InitData::OnInitData(engine);
  } catch (const game::ConfigError&) {
    // Refused with its one line: what a bad text should get. Nothing may be stored then.
    if (prefs->HasKey("Player_level")) __builtin_trap();
  }
  return 0;
}
