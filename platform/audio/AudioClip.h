// A sound in memory: interleaved float samples at a sample rate. Content code synthesises clips and
// registers them in the engine's assets by path, e.g. assets().Register<AudioClip>("Audio/battle", clip).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace duv {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;      // frames per second
  int channels = 1;            // 1 mono, 2 stereo (interleaved)
  std::vector<float> samples;  // -1..1, frames × channels; left as they are once the clip is played

  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  // Length in seconds.
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }

  static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples, int sampleRate,
                                              int channels = 1);
  // Signed 16-bit samples, scaled to -1..1.
  static std::shared_ptr<AudioClip> FromS16(std::string name, const std::vector<std::int16_t>& samples,
                                            int sampleRate, int channels = 1);
};

}  // namespace duv
