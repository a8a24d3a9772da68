// What the Audio service asks of a sound device: voices that play a clip, pause, change volume and stop.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace duv {

class Log;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool isNull() const { return false; }
  virtual std::string name() const = 0;
  // Starts `clip` from its beginning; returns a voice id, or -1 when no voice is free (the sound is dropped).
  // The back-end keeps the clip alive while the voice exists.
  virtual int Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Stop(int voice) = 0;
  // The app left the screen: every sounding voice holds still until it comes back.
  virtual void SetSuspended(bool /*suspended*/) {}
};

// Silent: every voice is accepted and nothing is heard.
std::unique_ptr<AudioBackend> MakeNullAudioBackend();
// The mixer's own rate and channel count: the game's clips' own, so they play without a converted copy.
struct MixerFormat {
  int sampleRate = 44100;
  int channels = 2;
};
// SDL2_mixer on the default device. Without a device it logs one line and returns the silent back-end;
// SDL_AUDIODRIVER=dummy gives a working mixer that plays into nothing.
std::unique_ptr<AudioBackend> MakeMixerAudioBackend(Log& log, MixerFormat format = {});

}  // namespace duv
