#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/QuietAlsa.h"
#include "platform/core/Log.h"

namespace duv {

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

class MixerAudioBackend : public AudioBackend {
 public:
  MixerAudioBackend(int rate, Uint16 format, int channels)
      : rate_(rate), format_(format), channels_(channels) {
    Mix_AllocateChannels(kFirstChannels);
    voiceClips_.resize(kFirstChannels);
  }
  ~MixerAudioBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [ptr, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string name() const override {
    return std::string("SDL2_mixer (") + SDL_GetCurrentAudioDriver() + ")";
  }

  int Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override {
    if (!clip || clip->frames() == 0) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    int ch = FreeChannel();
    if (ch < 0) return -1;
    voiceClips_[ch] = clip;
    Mix_Volume(ch, ToMixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
      voiceClips_[ch].reset();
      return -1;
    }
    return ch;
  }
  void SetPaused(int voice, bool paused) override {
    if (paused)
      Mix_Pause(voice);
    else
      Mix_Resume(voice);
  }
  void SetVolume(int voice, float volume) override { Mix_Volume(voice, ToMixVolume(volume)); }
  // Only the voices that were sounding stop, so a voice the game itself paused stays paused on resume.
  void SetSuspended(bool suspended) override {
    if (suspended) {
      for (int ch = 0; ch < static_cast<int>(voiceClips_.size()); ++ch)
        if (voiceClips_[ch] && Mix_Playing(ch) && !Mix_Paused(ch)) {
          Mix_Pause(ch);
          suspendedVoices_.push_back(ch);
        }
    } else {
      for (int ch : suspendedVoices_) Mix_Resume(ch);
      suspendedVoices_.clear();
    }
  }
  void Stop(int voice) override {
    if (voice < 0 || voice >= static_cast<int>(voiceClips_.size())) return;
    Mix_HaltChannel(voice);
    voiceClips_[voice].reset();
    CollectChunks();
  }

 private:
  struct Chunk {
    std::weak_ptr<AudioClip> clip;
    std::vector<Uint8> data;
    Mix_Chunk* chunk = nullptr;
  };

  static int ToMixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
  }

  // Channels are handed out by us, never by the mixer, so a channel that finished on its own is not given
  // to another source while its first owner still thinks it holds it.
  int FreeChannel() {
    for (std::size_t i = 0; i < voiceClips_.size(); ++i)
      if (!voiceClips_[i]) return static_cast<int>(i);
    int n = static_cast<int>(voiceClips_.size());
    if (n >= kMaxChannels) return -1;
    Mix_AllocateChannels(n * 2);
    voiceClips_.resize(static_cast<std::size_t>(n) * 2);
    return n;
  }

  Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
      if (it->second.clip.lock() == clip) return it->second.chunk;
      Mix_FreeChunk(it->second.chunk);
      chunks_.erase(it);
    }
    // Convert the float clip to the device's rate, format and channel count with SDL's converter.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                          static_cast<Uint8>(channels_), rate_) < 0)
      return nullptr;
    std::size_t bytes = clip->samples.size() * sizeof(float);
    std::vector<Uint8> buf(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buf.data(), clip->samples.data(), bytes);
    cvt.buf = buf.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
    buf.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    Chunk& c = chunks_[clip.get()];
    c.clip = clip;
    c.data = std::move(buf);
    c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));
    return c.chunk;
  }

  // Drops converted clips that no voice plays and nobody else holds.
  void CollectChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (it->second.clip.expired()) {
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  }

  int rate_;
  Uint16 format_;
  int channels_;
  std::vector<std::shared_ptr<AudioClip>> voiceClips_;  // by channel; empty = free
  std::vector<int> suspendedVoices_;
  std::map<const AudioClip*, Chunk> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeMixerAudioBackend(Log& log) {
  QuietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Info(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
    return MakeNullAudioBackend();
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log.Info(std::string("audio: no sound device (") + Mix_GetError() + "); the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return MakeNullAudioBackend();
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  return std::make_unique<MixerAudioBackend>(rate, format, channels);
}

}  // namespace duv
