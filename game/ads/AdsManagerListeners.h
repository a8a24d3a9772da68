// The ad client's SDK listeners: one per kind and phase, a new one for every load or show call.
//
// They may run on the SDK's worker thread, and the SDK may still hold them after the client is gone, so they
// hold no pointer to the client: each only sets or clears the atomic flags it shares with the client that
// made it. Every client has its own flags, so two games in one process never see each other's ads.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "platform/ads/AdListeners.h"

namespace game {

// Atomic, not plain booleans: the SDK's listeners set them from its worker thread while the frame loop reads
// them. Written by the listeners, the show calls and nobody else; a new client starts with nothing ready.
struct AdReadyFlags {
  // A splash has loaded and has not yet been shown, skipped or closed.
  std::atomic<bool> splashAdLoadSuccess{false};
  // A rewarded video closed since the last frame step: "Send_reward" is due.
  std::atomic<bool> sendRewardVideo{false};
  // A rewarded video is cached and not yet shown.
  std::atomic<bool> rewardVideoAdLoadSuccess{false};
  // A full-screen video is cached and not yet reported shown or closed.
  std::atomic<bool> fullVideoAdLoadSuccess{false};
};

// What every flag-setting listener holds: the flags of the client that made it, kept alive as long as the SDK
// keeps the listener.
class SharesAdFlags {
 public:
  explicit SharesAdFlags(std::shared_ptr<AdReadyFlags> flags) : flags_(std::move(flags)) {}

 protected:
  AdReadyFlags& flags() const { return *flags_; }

 private:
  std::shared_ptr<AdReadyFlags> flags_;
};

class AdsSplashLoadListener final : public duv::SplashLoadListener, SharesAdFlags {
 public:
  using SharesAdFlags::SharesAdFlags;
  void OnLoaded() override;
  void OnError(int, const std::string&) override {}
  void OnTimeout() override {}
};

class AdsSplashShowListener final : public duv::SplashShowListener, SharesAdFlags {
 public:
  using SharesAdFlags::SharesAdFlags;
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
class AdsRewardedLoadListener final : public duv::RewardedLoadListener, SharesAdFlags {
 public:
  using SharesAdFlags::SharesAdFlags;
  void OnLoaded() override {}
  void OnCached() override;
  void OnError(int, const std::string&) override {}
};

// Every close rewards, whether the video ran out or not; the reward verification plays no part.
class AdsRewardedShowListener final : public duv::RewardedShowListener, SharesAdFlags {
 public:
  using SharesAdFlags::SharesAdFlags;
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

class AdsFullScreenLoadListener final : public duv::FullScreenLoadListener, SharesAdFlags {
 public:
  using SharesAdFlags::SharesAdFlags;
  void OnLoaded() override {}
  void OnCached() override;
  void OnError(int, const std::string&) override {}
};

class AdsFullScreenShowListener final : public duv::FullScreenShowListener, SharesAdFlags {
 public:
  using SharesAdFlags::SharesAdFlags;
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
