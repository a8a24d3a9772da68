/*
 * Builds clips from sample vectors; the 16-bit path converts to float and then goes through the
 * float one.
 */
#include "platform/audio/AudioClip.h"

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

}  // namespace duv
