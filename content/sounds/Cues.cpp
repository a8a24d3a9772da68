#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace content {

std::shared_ptr<duv::AudioClip> MakeClash() {
  synth::Track track(0.45, false);
  // Inharmonic ratios, as a struck metal disc rings; the higher ones die first.
  track.Partials(0, 620.0f, {1.0f, 1.47f, 2.09f, 2.56f, 3.41f, 4.62f},
                 {0.5f, 0.4f, 0.32f, 0.25f, 0.18f, 0.12f}, {9.0f, 11.0f, 14.0f, 17.0f, 22.0f, 30.0f}, 0.45);
  track.Noise(0, 0.05, 0.6f, 70.0f);
  // A low thump under the ring: at 35 a second it has decayed to exp(-4.2), about 1.5%, when its
  // 0.12 s end.
  track.Partials(0, 95.0f, {1.0f}, {0.4f}, {35.0f}, 0.12);
  track.FadeOut(0.05);
  // Comes after the fade so that the peak is measured on the final samples.
  track.Normalize(0.8f);
  return duv::AudioClip::FromFloat(kClashClip, std::move(track.samples()), synth::kSampleRate);
}

std::shared_ptr<duv::AudioClip> MakeButtonClick() {
  synth::Track track(0.07, false);
  track.Partials(0, 1250.0f, {1.0f, 2.3f}, {0.5f, 0.12f}, {70.0f, 120.0f}, 0.07);
  track.Noise(0, 0.004, 0.25f, 600.0f);
  track.FadeOut(0.01);
  track.Normalize(0.45f);
  return duv::AudioClip::FromFloat(kButtonClip, std::move(track.samples()), synth::kSampleRate);
}

void RegisterSounds(duv::Engine& engine) {
  const duv::Audio* audio = engine.Find<duv::Audio>();
  const bool heard = audio && !audio->isSilent();
  engine.assets().Register<duv::AudioClip>(kHomeMusicClip, DeferHomeMusic(heard));
  engine.assets().Register<duv::AudioClip>(kBattleMusicClip, DeferBattleMusic(heard));
  engine.assets().Register<duv::AudioClip>(kClashClip, MakeClash());
  engine.assets().Register<duv::AudioClip>(kButtonClip, MakeButtonClick());
}

}  // namespace content
