// The audio service: each frame it moves every audio source on in real time and keeps the device's voices in
// step with them (start, pause, volume, stop), so several sources mix at once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace duv {

class Engine;

class Audio : public System {
 public:
  // nullptr gives the silent back-end.
  explicit Audio(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);
  ~Audio() override;

  void OnStage(FrameStage stage) override;
  bool isSilent() const { return backend_->isNull(); }
  std::string backendName() const { return backend_->name(); }
  // Voices in use on the device (playing or paused).
  std::size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    Ref<AudioSource> source;
    int id = -1;
    std::uint64_t startCount = 0;
    bool paused = false;
    float volume = 1;
  };
  void Sync();

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<const AudioSource*, Voice> voices_;
};

// Plays `clip` once on a new object that destroys itself after the clip's length (scaled game time).
// Returns the source, or nullptr when `clip` is null.
AudioSource* PlayOneShot(Engine& engine, std::shared_ptr<AudioClip> clip, float volume = 1.0f);

}  // namespace duv
