// A sound in memory: interleaved float samples at a sample rate. Content code synthesises clips and
// registers them in the engine's assets by path, e.g. assets().Register<AudioClip>("Audio/battle", clip).
#pragma once

#include <cstdint>
#include <functional>
#include <future>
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
    if (pending_.valid()) return pendingFrames_;
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  // Fills `samples` of a clip made on demand (Deferred), waiting for them where they are being made; what
  // plays a clip calls it first. Main thread only.
  void MakeSamples();
  // Length in seconds.
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }

  static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples, int sampleRate,
                                              int channels = 1);
  // Signed 16-bit samples, scaled to -1..1.
  static std::shared_ptr<AudioClip> FromS16(std::string name, const std::vector<std::int16_t>& samples,
                                            int sampleRate, int channels = 1);
  // A clip of `frames` frames whose samples `make` gives when first needed (MakeSamples): a run without
  // sound never makes them, yet the clip has its length. With `now`, they are made at once on a worker
  // thread (where there are threads), so a run with sound has them when it first plays the clip without
  // waiting for them before its first frame. `make` must give exactly frames × channels samples.
  static std::shared_ptr<AudioClip> Deferred(std::string name, int sampleRate, int channels,
                                             std::size_t frames, std::function<std::vector<float>()> make,
                                             bool now);

 private:
  std::shared_future<std::vector<float>> pending_;
  std::size_t pendingFrames_ = 0;
};

}  // namespace duv
