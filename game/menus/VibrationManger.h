// The sound manager: background music, the sound switch over every audio source, and collision feedback.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace game {

class VibrationManger : public duv::Cloneable<VibrationManger> {
 public:
  VibrationManger() = default;
  VibrationManger(const VibrationManger& o) : Cloneable(o), Clips(o.Clips) {}
  ~VibrationManger() override;
  // The engine's instance, from its creation until it goes; nullptr otherwise. Not owned.
  static VibrationManger* GetInstance(const duv::Engine& engine) {
    return engine.instances().Get<VibrationManger>();
  }

  // Background music by index: 0 home, 1 battle. Set by the scene ("Clips" = asset paths separated by ';').
  std::vector<std::shared_ptr<duv::AudioClip>> Clips;

  void OnAudioState(bool isState);
  void OnChangeBackMusic(int index);
  void TriggerVibrate();

  bool SetField(std::string_view name, std::string_view value) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
};

}  // namespace game
