// MoneyDataChange's one-shot sound: the clip plays once on a one-shot audio object (the audio service keeps
// such objects and reuses them once their clip has had its time).
#include <memory>
#include <string>

#include "game/data/MoneyDataChange.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace game {

void MoneyDataChange::OnPlayClip(duv::Engine& engine, std::string_view clipPath) {
  std::shared_ptr<duv::AudioClip> clip = engine.assets().Load<duv::AudioClip>(clipPath);
  if (!clip) {
    engine.log().Warning("OnPlayClip: no audio clip at \"" + std::string(clipPath) + "\"");
    return;
  }
  duv::PlayOneShot(engine, std::move(clip));
}

}  // namespace game
