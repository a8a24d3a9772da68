// Moves the simulated ad network's clock each frame, so notifications it delivers on the main thread arrive
// at the start of a frame, before any game code reads the ad flags.
#pragma once

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/System.h"

namespace duv {

class AdNetworkPump : public System {
 public:
  AdNetworkPump(Engine& engine, SimulatedAdNetwork& network) : engine_(engine), network_(network) {}
  void OnStage(FrameStage stage) override {
    if (stage == FrameStage::Input) network_.Advance(engine_.time().unscaledDeltaTime());
  }

 private:
  Engine& engine_;
  SimulatedAdNetwork& network_;
};

}  // namespace duv
