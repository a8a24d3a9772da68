#include "platform/audio/Audio.h"

#include <set>

#include "platform/core/Engine.h"

namespace duv {

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : MakeNullAudioBackend()) {}

Audio::~Audio() {
  for (auto& [src, v] : voices_)
    if (v.id >= 0) backend_->Stop(v.id);
}

// After everything else in the frame, so a Play() made anywhere in this frame is heard from this frame on.
void Audio::OnStage(FrameStage stage) {
  if (stage == FrameStage::Render) Sync();
}

void Audio::Sync() {
  const double dt = engine_.time().unscaledDeltaTime();
  std::vector<AudioSource*> sources = engine_.FindAll<AudioSource>();
  std::set<const AudioSource*> seen;
  for (AudioSource* s : sources) {
    seen.insert(s);
    auto it = voices_.find(s);
    bool known = it != voices_.end() && it->second.source.get() == s;
    if (known && it->second.startCount == s->startCount()) s->Advance(dt);

    bool wantsVoice = s->isPlaying() || s->isPaused();
    if (!wantsVoice) {
      if (it != voices_.end()) {
        if (it->second.id >= 0) backend_->Stop(it->second.id);
        voices_.erase(it);
      }
      continue;
    }
    if (!known || it->second.startCount != s->startCount()) {
      if (it != voices_.end() && it->second.id >= 0) backend_->Stop(it->second.id);
      Voice v;
      v.source = Ref<AudioSource>(s);
      v.startCount = s->startCount();
      v.volume = s->volume;
      v.id = backend_->Start(s->clip(), s->loop, s->volume);
      voices_[s] = v;
      it = voices_.find(s);
    }
    Voice& v = it->second;
    if (v.paused != s->isPaused()) {
      v.paused = s->isPaused();
      if (v.id >= 0) backend_->SetPaused(v.id, v.paused);
    }
    if (v.volume != s->volume) {
      v.volume = s->volume;
      if (v.id >= 0) backend_->SetVolume(v.id, v.volume);
    }
  }
  // Sources that were destroyed or whose objects went inactive.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!seen.count(it->first) || !it->second.source) {
      if (it->second.id >= 0) backend_->Stop(it->second.id);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

AudioSource* PlayOneShot(Engine& engine, std::shared_ptr<AudioClip> clip, float volume) {
  if (!clip) return nullptr;
  double length = clip->length();
  GameObject& obj = engine.CreateObject("One shot audio");
  auto& src = obj.AddComponent<AudioSource>();
  src.volume = volume;
  src.SetClip(std::move(clip));
  src.Play();
  engine.Destroy(obj, length);
  return &src;
}

}  // namespace duv
