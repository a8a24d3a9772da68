// The asset record "PlayerData" from arbitrary text: a ConfigError or a record, nothing else.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/ConfigError.h"
#include "game/data/PlayerData.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<duv::Engine> engine = [] {
    auto e = std::make_unique<duv::Engine>(duv::EngineDef{});
    e->log().SetStderr(false);
    return e;
  }();
  engine->assets().RegisterText("PlayerData", std::string(reinterpret_cast<const char*>(data), size));
  try {
    game::PlayerData::Load(*engine);
  } catch (const game::ConfigError&) {
  }
  return 0;
}
