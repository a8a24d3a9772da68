// Builds an engine with every service of the platform and the chosen back-ends: the one place that knows
// how the modules fit together. Headless runs get silent audio, recording haptics and no renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

namespace duv {

struct RuntimeDef {
  std::uint64_t seed = 1;
  std::string assetRoot;  // "" is duv::DefaultAssetRoot()
  std::string dataDir;    // folder of the preference store; "" keeps preferences in memory
  // Folder of the log file duvuve.log: "" is the data folder (a run with a folder of its own keeps it all
  // together); no file at all when both are "".
  std::string logDir;
  bool realAudio = false;      // SDL2_mixer when a device opens; silent otherwise
  MixerFormat mixer;           // the mixer's rate and channels: best those of the game's clips
  std::string adSettingsPath;  // "" is <asset root>/ads.json
  // Overrides of the simulated ad network's settings ("fill", "latency", "worker_thread", ...).
  std::vector<std::pair<std::string, std::string>> adOverrides;
};

// Throws std::runtime_error with one clear line when a setting or the data folder cannot be used.
std::unique_ptr<Engine> CreateEngine(const RuntimeDef& def);

}  // namespace duv
