// Gives the preference store a turn in every frame, so values a refusing disk left in memory are written
// as soon as it takes them again.
#pragma once

#include "platform/core/System.h"
#include "platform/prefs/Preferences.h"

namespace duv {

class SaveRetry final : public System {
 public:
  explicit SaveRetry(Preferences& prefs) : prefs_(prefs) {}
  void OnStage(FrameStage stage) override {
    if (stage == FrameStage::Tweens) prefs_.RetryUnsaved();
  }

 private:
  Preferences& prefs_;
};

}  // namespace duv
