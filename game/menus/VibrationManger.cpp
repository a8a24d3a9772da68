#include "game/menus/VibrationManger.h"

#include "game/data/MoneyDataChange.h"
#include "game/data/PlayerDataInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/Preferences.h"

namespace game {

VibrationManger::~VibrationManger() = default;

bool VibrationManger::SetField(std::string_view name, std::string_view value) {
  if (name != "Clips") return false;
  // Content sets this right after adding the component, so the clips are looked up here, not at creation.
  Clips.clear();
  while (!value.empty()) {
    auto semi = value.find(';');
    Clips.push_back(engine().assets().Load<duv::AudioClip>(value.substr(0, semi)));
    // "a;b" loads two clips in that order; a trailing ';' adds none.
    value = semi == std::string_view::npos ? std::string_view{} : value.substr(semi + 1);
  }
  return true;
}

void VibrationManger::OnCreate() {
  engine().instances().Set(*this);
  if (auto* h = engine().Find<duv::Haptics>()) h->Prepare();
}

void VibrationManger::OnDestroy() {
  engine().instances().Clear(*this);
}

void VibrationManger::OnStart() {
  OnAudioState(engine().Get<duv::Preferences>().GetInt(PlayerDataInfo::data_audio_state) == 1);
}

void VibrationManger::OnAudioState(bool isState) {
  for (duv::AudioSource* source : engine().FindAll<duv::AudioSource>()) {
    if (!source->isActiveAndEnabled()) continue;
    if (isState)
      source->Play();
    else
      source->Pause();
  }
}

void VibrationManger::OnChangeBackMusic(int index) {
  auto* source = gameObject().GetComponent<duv::AudioSource>();
  if (!source || index < 0 || index >= static_cast<int>(Clips.size())) return;
  source->SetClip(Clips[static_cast<std::size_t>(index)]);
  // With sound off the clip is still swapped, just not started.
  if (engine().Get<duv::Preferences>().GetInt(PlayerDataInfo::data_audio_state) == 1) source->Play();
}

void VibrationManger::TriggerVibrate() {
  if (engine().Get<duv::Preferences>().GetInt(PlayerDataInfo::data_vibration_state) != 1) return;
  if (auto* h = engine().Find<duv::Haptics>()) h->Vibrate();
  // Plays even when no haptics object is found, but not with vibration switched off.
  MoneyDataChange::OnPlayClip(engine(), "Audio/battle");
}

}  // namespace game
