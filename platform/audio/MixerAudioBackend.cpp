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
    for (auto& [ptr, c] : chunks_) FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string name() const override {
    return std::string("SDL2_mixer (") + SDL_GetCurrentAudioDriver() + ")";
  }

  int Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override {
    if (!clip || clip->frames() == 0) return -1;
    clip->MakeSamples();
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

  // A clip in the mixer's own format plays from its samples where they lie; any other is converted, to the
  // byte, when a voice starts it and dropped when no voice plays it, so a long clip costs its converted size
  // only while it sounds.
  Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
      if (it->second.clip.lock() == clip) return it->second.chunk;
      FreeChunk(it->second);
      chunks_.erase(it);
    }
    Chunk c;
    c.clip = clip;
    const std::size_t bytes = clip->samples.size() * sizeof(float);
    if (format_ == AUDIO_F32SYS && clip->sampleRate == rate_ && clip->channels == channels_) {
      c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()), static_cast<Uint32>(bytes));
    } else {
      if (!Convert(*clip, c.data)) return nullptr;
      c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));
    }
    if (!c.chunk) return nullptr;
    return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
  }

  // Resamples through an audio stream in pieces into a buffer of the exact converted size; SDL_ConvertAudio
  // would want the input times its worst-case growth, all of it touched.
  bool Convert(const AudioClip& clip, std::vector<Uint8>& out) const {
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_,
                           static_cast<Uint8>(channels_), rate_);
    if (!stream) return false;
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
    const double frames = static_cast<double>(clip.frames()) * rate_ / std::max(clip.sampleRate, 1);
    out.clear();
    out.reserve(static_cast<std::size_t>(frames + 64) * frameBytes);
    auto drain = [&] {
      for (int ready = SDL_AudioStreamAvailable(stream); ready > 0;
           ready = SDL_AudioStreamAvailable(stream)) {
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(ready));
        const int got = SDL_AudioStreamGet(stream, out.data() + at, ready);
        out.resize(at + static_cast<std::size_t>(std::max(got, 0)));
        if (got <= 0) break;
      }
    };
    constexpr std::size_t kPiece = 16384;  // samples
    bool ok = true;
    for (std::size_t at = 0; ok && at < clip.samples.size(); at += kPiece) {
      const std::size_t n = std::min(kPiece, clip.samples.size() - at);
      ok = SDL_AudioStreamPut(stream, clip.samples.data() + at, static_cast<int>(n * sizeof(float))) == 0;
      drain();
    }
    ok = ok && SDL_AudioStreamFlush(stream) == 0;
    drain();
    SDL_FreeAudioStream(stream);
    out.resize(out.size() / frameBytes * frameBytes);
    out.shrink_to_fit();
    return ok && !out.empty();
  }

  static void FreeChunk(Chunk& c) {
    Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
  }

  bool Sounding(const AudioClip* clip) const {
    for (const auto& v : voiceClips_)
      if (v.get() == clip) return true;
    return false;
  }

  // Drops what no voice plays: converted copies at once, and a clip's own chunk once nobody else holds the
  // clip (its samples are gone then).
  void CollectChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      const bool converted = !it->second.data.empty();
      if (it->second.clip.expired() || (converted && !Sounding(it->first))) {
        FreeChunk(it->second);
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

std::unique_ptr<AudioBackend> MakeMixerAudioBackend(Log& log, MixerFormat want) {
  QuietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Info(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
    return MakeNullAudioBackend();
  }
  // The mixer works in the clips' own rate and channel count, in float, and SDL converts its output to
  // what the device plays (no changes allowed), so clips in that format need no copy at all. The buffer
  // keeps about 23 ms whatever the rate.
  const int rate = std::clamp(want.sampleRate, 8000, 192000);
  const int channels = std::clamp(want.channels, 1, 2);
  int samples = 256;
  while (samples < rate / 43) samples *= 2;
  if (Mix_OpenAudioDevice(rate, AUDIO_F32SYS, channels, samples, nullptr, 0) != 0) {
    log.Info(std::string("audio: no sound device (") + Mix_GetError() + "); the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return MakeNullAudioBackend();
  }
  int gotRate = 0, gotChannels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&gotRate, &format, &gotChannels);
  return std::make_unique<MixerAudioBackend>(gotRate, format, gotChannels);
}

}  // namespace duv
