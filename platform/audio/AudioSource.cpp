/*
 * Keeps a source's playback state and position, which the Audio service advances and reads each
 * frame to drive its voices. Enabling joins that service, if there is one; disabling or
 * destruction leaves it.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace duv {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (!clip_) return;
  // Resuming leaves starts_ alone, so Audio::Sync unpauses the voice it already has instead of
  // starting another.
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  state_ = State::Playing;
  position_ = 0;
  ++starts_;
}

void AudioSource::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  position_ = 0;
}

void AudioSource::Advance(double seconds) {
  if (state_ != State::Playing || !clip_ || seconds <= 0) return;
  double len = clip_->length();
  position_ += seconds;
  if (position_ < len) return;
  if (loop && len > 0) {
    // Keeps the overshoot, even across several loops: in a 2 s clip, 4.5 s becomes 0.5 s.
    position_ = std::fmod(position_, len);
  } else {
    Stop();
  }
}

AudioSource::~AudioSource() {
  if (member_.audio) member_.audio->Unregister(*this);
}

void AudioSource::OnEnable() {
  if (Audio* audio = engine().Find<Audio>()) audio->Register(*this);
  if (playOnAwake) Play();
}

// A source on an object that is switched off goes quiet, as a deactivated object takes no part in the scene.
void AudioSource::OnDisable() {
  Stop();
  if (member_.audio) member_.audio->Unregister(*this);
}

}  // namespace duv
