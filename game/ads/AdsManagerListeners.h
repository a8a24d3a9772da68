// The ad client's SDK listeners: one per kind and phase, a new one for every load or show call.
//
// They may run on the SDK's worker thread, and the SDK may still hold them after the client is gone, so they
// hold no pointer at all: each only sets or clears the client's static atomic flags.
#pragma once

#include <string>

#include "platform/ads/AdListeners.h"

namespace game {

class AdsSplashLoadListener final : public duv::SplashLoadListener {
 public:
  void OnLoaded() override;
  void OnError(int, const std::string&) override {}
  void OnTimeout() override {}
};

class AdsSplashShowListener final : public duv::SplashShowListener {
 public:
  void OnShown() override;
  void OnSkipped() override;
  void OnClosed() override;
  void OnClicked() override {}
  void OnDisplayTimeOver() override {}
  void OnFillFailure(const std::string&) override {}
  void OnShowFailed(int, const std::string&) override {}
};

// The banner's notifications change nothing: the SDK places and refreshes it by itself.
class AdsBannerLoadListener final : public duv::BannerLoadListener {
 public:
  void OnLoaded() override {}
  void OnError(int, const std::string&) override {}
  void OnFillFailure(const std::string&) override {}
};

class AdsBannerShowListener final : public duv::BannerShowListener {
 public:
  void OnClicked() override {}
  void OnShown() override {}
  void OnDismissed() override {}
};

// Ready means cached, not loaded: only a cached video can be shown.
class AdsRewardedLoadListener final : public duv::RewardedLoadListener {
 public:
  void OnLoaded() override {}
  void OnCached() override;
  void OnError(int, const std::string&) override {}
};

// Every close rewards, whether the video ran out or not; the reward verification plays no part.
class AdsRewardedShowListener final : public duv::RewardedShowListener {
 public:
  void OnShown() override;
  void OnClosed() override;
  void OnRenderFailure(int, const std::string&) override {}
  void OnRewardVerified(bool) override {}
  void OnRewardVerificationFailed() override {}
  void OnActionBarClicked() override {}
  void OnVideoComplete() override {}
  void OnVideoError(int, const std::string&) override {}
  void OnSkipped() override {}
  void OnFillFailure(const std::string&) override {}
  void OnShowFailed(int, const std::string&) override {}
};

class AdsFullScreenLoadListener final : public duv::FullScreenLoadListener {
 public:
  void OnLoaded() override {}
  void OnCached() override;
  void OnError(int, const std::string&) override {}
};

class AdsFullScreenShowListener final : public duv::FullScreenShowListener {
 public:
  void OnShown() override;
  void OnClosed() override;
  void OnRenderFailure(int, const std::string&) override {}
  void OnActionBarClicked() override {}
  void OnVideoComplete() override {}
  void OnVideoError(int, const std::string&) override {}
  void OnSkipped() override {}
  void OnFillFailure(const std::string&) override {}
  void OnShowFailed(int, const std::string&) override {}
};

}  // namespace game
