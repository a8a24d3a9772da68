#include "platform/audio/AudioClip.h"

#include <algorithm>

#include "platform/core/Check.h"

namespace duv {

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples, int sampleRate,
                                                int channels) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples = std::move(samples);
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromS16(std::string name, const std::vector<std::int16_t>& samples,
                                              int sampleRate, int channels) {
  std::vector<float> f(samples.size());
  // Dividing by 32768 maps -32768 to exactly -1, while 32767 gives about 0.99997, so the result
  // stays within -1..1.
  for (std::size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
  return FromFloat(std::move(name), std::move(f), sampleRate, channels);
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int sampleRate, int channels,
                                               std::size_t frames, std::function<std::vector<float>()> make,
                                               bool now) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->pendingFrames_ = frames;
#ifdef __EMSCRIPTEN__
  now = false;  // the browser build has no threads
#endif
  clip->pending_ = std::async(now ? std::launch::async : std::launch::deferred, std::move(make)).share();
  return clip;
}

void AudioClip::MakeSamples() {
  if (!pending_.valid()) return;
  samples = pending_.get();
  pending_ = {};
  DUV_CHECK(samples.size() == pendingFrames_ * static_cast<std::size_t>(std::max(channels, 0)),
            "the clip \"" + name + "\" was made with another length than it was registered with");
}

}  // namespace duv
