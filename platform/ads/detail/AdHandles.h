// Internal to platform/ads: the simulated network's ad handles, which go dead with the network.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ads/AdSdk.h"

namespace duv::ads_detail {

// Handles that the app holds for its splash, rewarded and full-screen ads. A handle stores only
// the ad's id and a weak pointer to the core, while the ad's state stays in the core, so copies of
// an id cannot disagree about it. Holding the core weakly lets the network be destroyed while the
// app still keeps handles; from then on they are never ready and their shows do nothing.
class AdNetworkCore;

class SimulatedSplashAd final : public SplashAd {
 public:
  SimulatedSplashAd(std::weak_ptr<AdNetworkCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  void Show(std::shared_ptr<SplashShowListener> listener) override;
  bool IsReady() const override;

 private:
  std::weak_ptr<AdNetworkCore> core_;
  std::uint64_t id_;
};

class SimulatedRewardedAd final : public RewardedAd {
 public:
  SimulatedRewardedAd(std::weak_ptr<AdNetworkCore> core, std::uint64_t id)
      : core_(std::move(core)), id_(id) {}
  void Show(std::shared_ptr<RewardedShowListener> listener) override;
  bool IsReady() const override;

 private:
  std::weak_ptr<AdNetworkCore> core_;
  std::uint64_t id_;
};

class SimulatedFullScreenAd final : public FullScreenAd {
 public:
  SimulatedFullScreenAd(std::weak_ptr<AdNetworkCore> core, std::uint64_t id)
      : core_(std::move(core)), id_(id) {}
  void Show(std::shared_ptr<FullScreenShowListener> listener, const AdSceneOptions& options) override;
  bool IsReady() const override;

 private:
  std::weak_ptr<AdNetworkCore> core_;
  std::uint64_t id_;
};

}  // namespace duv::ads_detail
