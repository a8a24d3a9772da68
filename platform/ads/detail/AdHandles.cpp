/*
 * Forwards shows and readiness checks from the app's ad handles to the network core, naming the ad
 * by its id. Each call first turns the weak pointer into a strong one, so the core cannot be
 * destroyed halfway through it.
 */
#include "platform/ads/detail/AdHandles.h"

#include "platform/ads/detail/AdNetworkCore.h"

namespace duv::ads_detail {

void SimulatedSplashAd::Show(std::shared_ptr<SplashShowListener> listener) {
  // With the network gone the show is dropped silently: the listener gets no failure notification
  // either.
  if (auto core = core_.lock()) core->ShowSplash(id_, std::move(listener));
}

bool SimulatedSplashAd::IsReady() const {
  auto core = core_.lock();
  return core && core->IsReady(id_);
}

void SimulatedRewardedAd::Show(std::shared_ptr<RewardedShowListener> listener) {
  if (auto core = core_.lock()) core->ShowRewarded(id_, std::move(listener));
}

bool SimulatedRewardedAd::IsReady() const {
  auto core = core_.lock();
  return core && core->IsReady(id_);
}

void SimulatedFullScreenAd::Show(std::shared_ptr<FullScreenShowListener> listener,
                                 const AdSceneOptions& options) {
  if (auto core = core_.lock()) core->ShowFullScreen(id_, std::move(listener), options);
}

bool SimulatedFullScreenAd::IsReady() const {
  auto core = core_.lock();
  return core && core->IsReady(id_);
}

}  // namespace duv::ads_detail
