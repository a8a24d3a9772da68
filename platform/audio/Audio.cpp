#include "platform/audio/Audio.h"

#include <cmath>

#include "platform/core/Check.h"
#include "platform/core/Engine.h"

namespace duv {

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : MakeNullAudioBackend()) {
  // Sources made before the service joined.
  for (AudioSource* s : engine_.FindAll<AudioSource>())
    if (s->enabled()) Register(*s);
}

Audio::~Audio() {
  for (Entry& e : entries_) {
    StopVoice(e);
    e.source->member_.audio = nullptr;
  }
}

std::size_t Audio::voiceCount() const {
  std::size_t n = 0;
  for (const Entry& e : entries_) n += e.voice ? 1 : 0;
  return n;
}

void Audio::Register(AudioSource& source) {
  if (source.member_.audio) return;
  source.member_.audio = this;
  source.member_.slot = entries_.size();
  entries_.push_back({.source = &source});
}

void Audio::Unregister(AudioSource& source) {
  if (source.member_.audio != this) return;
  std::size_t slot = source.member_.slot;
  StopVoice(entries_[slot]);
  if (slot + 1 != entries_.size()) {
    entries_[slot] = entries_.back();
    entries_[slot].source->member_.slot = slot;
  }
  entries_.pop_back();
  source.member_.audio = nullptr;
}

void Audio::StopVoice(Entry& e) {
  if (e.voice && e.id >= 0) backend_->Stop(e.id);
  e.voice = false;
  e.id = -1;
}

// After everything else in the frame, so a Play() made anywhere in this frame is heard from this frame on.
void Audio::OnStage(FrameStage stage) {
  if (stage != FrameStage::Render) return;
  // A one-shot is put away at the end of the frame its time is up in, as a destroyed object would go, and
  // before the voices are synced, so its voice stops in that same frame.
  oneShots_.PutAwayDue(engine_.time().scaledNanoseconds());
  Sync();
}

void Audio::Sync() {
  const double dt = engine_.time().unscaledDeltaTime();
  for (Entry& e : entries_) {
    AudioSource* s = e.source;
    bool sameStart = e.voice && e.startCount == s->startCount();
    if (sameStart) s->Advance(dt);

    if (!s->isPlaying() && !s->isPaused()) {
      StopVoice(e);
      continue;
    }
    if (!sameStart) {
      StopVoice(e);
      e.voice = true;
      e.startCount = s->startCount();
      e.paused = false;
      e.volume = s->volume;
      e.id = backend_->Start(s->clip(), s->loop, s->volume);
    }
    if (e.paused != s->isPaused()) {
      e.paused = s->isPaused();
      if (e.id >= 0) backend_->SetPaused(e.id, e.paused);
    }
    if (e.volume != s->volume) {
      e.volume = s->volume;
      if (e.id >= 0) backend_->SetVolume(e.id, e.volume);
    }
  }
}

AudioSource& Audio::TakeOneShot(std::int64_t dueNs) {
  if (GameObject* g = oneShots_.Take({}, dueNs)) {
    if (auto* source = g->GetComponent<AudioSource>()) return *source;
    engine_.Destroy(*g);  // its source was taken away: the pool forgets it
  }
  GameObject& obj = engine_.CreateObject("One shot audio");
  obj.SetActive(false);  // switched on once it is set up, as a reused one is
  auto& source = obj.AddComponent<AudioSource>();
  oneShots_.Add(obj, {}, dueNs);
  return source;
}

AudioSource* PlayOneShot(Engine& engine, std::shared_ptr<AudioClip> clip, float volume) {
  DUV_CHECK(std::isfinite(volume) && volume >= 0, "a one-shot's volume is not a level of 0 or more");
  if (!clip) return nullptr;
  double length = clip->length();
  Audio* audio = engine.Find<Audio>();
  if (!audio) {
    GameObject& obj = engine.CreateObject("One shot audio");
    auto& src = obj.AddComponent<AudioSource>();
    src.volume = volume;
    src.SetClip(std::move(clip));
    src.Play();
    engine.Destroy(obj, length);
    return &src;
  }
  // Due when a delayed destruction of the same length would be.
  AudioSource& src = audio->TakeOneShot(engine.time().scaledNanoseconds() + std::llround(length * 1e9));
  // A one-shot object taken again is set up as a fresh one would be.
  src.loop = false;
  src.playOnAwake = false;
  src.volume = volume;
  src.SetClip(std::move(clip));
  src.gameObject().SetActive(true);
  src.Play();
  return &src;
}

}  // namespace duv
