#include "platform/runtime/Runtime.h"

#include <stdexcept>

#include "platform/ads/AdSettings.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioBackend.h"
#include "platform/events/Events.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SaveRetry.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/routines/Routines.h"
#include "platform/runtime/AdNetworkPump.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRoot.h"

namespace duv {

std::unique_ptr<Engine> CreateEngine(const RuntimeDef& def) {
  auto engine = std::make_unique<Engine>(EngineDef{def.seed, def.assetRoot});
  Engine& e = *engine;

  // The log first: what the store finds wrong with the save is written to it.
  if (const std::string logDir = def.logDir.empty() ? def.dataDir : def.logDir; !logDir.empty()) {
    if (!e.log().OpenFile(logDir + "/duvuve.log"))
      e.log().Warning("cannot write the log file " + logDir + "/duvuve.log; logging to the terminal only");
  }
  if (def.dataDir.empty()) {
    e.AddService<Preferences>(std::make_unique<MemoryPreferences>());
  } else {
    std::string error;
    auto store = SqlitePreferences::Open(def.dataDir + "/prefs.db", e.log(), &error);
    if (!store) throw std::runtime_error("cannot open the saved state in " + def.dataDir + ": " + error);
    e.AddSystem<SaveRetry>(e.AddService<Preferences>(std::move(store)));
  }
  e.AddService<Events>(std::make_unique<Events>(e.log()));
  e.AddService<Haptics>(MakeHaptics(e.log()));

  std::string adPath = def.adSettingsPath.empty() ? e.assets().root() + "/ads.json" : def.adSettingsPath;
  Result<AdSettings> settings = LoadAdSettings(adPath);
  if (!settings) throw std::runtime_error(settings.error());
  for (const auto& [key, value] : def.adOverrides)
    if (Result<void> set = ApplyNetworkOverride(settings->network, key, value); !set)
      throw std::runtime_error(set.error());
  auto& network = e.AddService<SimulatedAdNetwork>(std::make_unique<SimulatedAdNetwork>(*settings));
  e.AddServiceAlias<AdSdk>(network);

  // Stage order within the frame comes from the engine; the order here only matters inside one stage.
  e.AddSystem<Input>();
  e.AddSystem<AdNetworkPump>(e, network);
  e.AddSystem<PhysicsWorld>();
  e.AddSystem<Routines>(e);
  auto& ui = e.AddSystem<UiRoot>(e);
  e.AddSystem<Tweens>(e);
  e.AddSystem<Audio>(e, def.realAudio ? MakeMixerAudioBackend(e.log(), def.mixer) : nullptr);
  ui.SetSoundPlayer([&e](const UiSoundInfo& sound) {
    if (auto clip = e.assets().Load<AudioClip>(sound.clip)) PlayOneShot(e, clip, sound.volume);
  });
  return engine;
}

}  // namespace duv
