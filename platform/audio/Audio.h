// The audio service: each frame it moves every audio source on in real time and keeps the device's voices in
// step with them (start, pause, volume, stop), so several sources mix at once. Sources join it while they are
// enabled on an active object, so a frame visits the sources and not the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/ReusePool.h"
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
  // Holds every sounding voice while the game is away from the screen (and lets them go on after).
  void SetSuspended(bool suspended) { backend_->SetSuspended(suspended); }
  // Voices in use on the device (playing or paused).
  std::size_t voiceCount() const;

  // Called by AudioSource when it is enabled on an active object and when it stops being so; leaving stops
  // its voice at once.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

 private:
  struct Entry {
    AudioSource* source = nullptr;
    int id = -1;  // the device's voice, or -1 (a voice the device could not start also counts as one)
    bool voice = false;
    std::uint64_t startCount = 0;
    bool paused = false;
    float volume = 1;
  };
  void Sync();
  void StopVoice(Entry& e);
  // One-shot objects: each plays one clip and, once its time is up, is put away inactive for the next one.
  friend AudioSource* PlayOneShot(Engine& engine, std::shared_ptr<AudioClip> clip, float volume);
  // A one-shot source that is not sounding (made when every one is), switched off, due back at `dueNs`.
  AudioSource& TakeOneShot(std::int64_t dueNs);

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Entry> entries_;  // registered sources; a source knows its slot
  ReusePool oneShots_;          // of one kind: objects that each hold one AudioSource
};

// Plays `clip` once on an object of its own, which is done after the clip's length (scaled game time). With
// the Audio service the object is kept inactive afterwards and plays the next one-shot; without it the
// object is destroyed. Returns the source, or nullptr when `clip` is null.
AudioSource* PlayOneShot(Engine& engine, std::shared_ptr<AudioClip> clip, float volume = 1.0f);

}  // namespace duv
