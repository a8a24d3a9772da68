// A sound player on a scene object: a clip, play / pause / stop, looping and volume. The Audio service
// advances it in real time and drives the device; without that service the state still behaves the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace duv {

class Audio;

class AudioSource : public Cloneable<AudioSource> {
 public:
  bool loop = false;
  float volume = 1.0f;       // 0..1
  bool playOnAwake = false;  // true: plays whenever the object becomes active

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Replaces the clip; a playing or paused source stops, so the new clip starts from its beginning on Play.
  void SetClip(std::shared_ptr<AudioClip> clip);

  // Starts the clip from its beginning; a paused source resumes where it paused instead. No clip: nothing.
  void Play();
  // Holds the position; Play or UnPause resumes. Does nothing unless playing.
  void Pause();
  void UnPause();
  // Back to the beginning, silent.
  void Stop();
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Playback position, seconds from the clip's start.
  double time() const { return position_; }
  // Changes each time the clip is started afresh, so the mixer knows to restart its voice.
  std::uint64_t startCount() const { return starts_; }

  // Moves the position on by `seconds` of real time; a clip that does not loop stops at its end.
  void Advance(double seconds);

  void OnEnable() override;
  void OnDisable() override;
  ~AudioSource() override;
  std::string TypeName() const override { return "AudioSource"; }

 private:
  enum class State { Stopped, Playing, Paused };
  std::shared_ptr<AudioClip> clip_;
  State state_ = State::Stopped;
  double position_ = 0;
  std::uint64_t starts_ = 0;

  // Where the Audio service keeps this source while it is enabled on an active object. A copy (a template's
  // instance) starts outside it.
  friend class Audio;
  struct Membership {
    Audio* audio = nullptr;
    std::size_t slot = 0;
    Membership() = default;
    Membership(const Membership&) {}
    Membership& operator=(const Membership&) { return *this; }
  };
  Membership member_;
};

}  // namespace duv
