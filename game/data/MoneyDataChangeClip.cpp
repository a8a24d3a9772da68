// MoneyDataChange's one-shot sound: a throwaway object that carries one audio source for one clip.
#include <memory>
#include <string>

#include "game/data/MoneyDataChange.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace game {

void MoneyDataChange::OnPlayClip(duv::Engine& engine, std::string_view clipPath) {
  duv::GameObject& object = engine.CreateObject("OnPlayClip");
  duv::AudioSource& source = object.AddComponent<duv::AudioSource>();
  std::shared_ptr<duv::AudioClip> clip = engine.assets().Load<duv::AudioClip>(clipPath);
  if (!clip) engine.log().Warning("OnPlayClip: no audio clip at \"" + std::string(clipPath) + "\"");
  source.SetClip(clip);
  source.Play();
  engine.Destroy(object, clip ? clip->length() : 0.0);
}

}  // namespace game
