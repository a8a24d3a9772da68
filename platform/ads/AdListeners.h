// The listeners an app hands to the ad SDK: one interface per kind and phase, one call per notification.
//
// Threads: a back-end may call these from a thread of its own (the simulated network does unless told to
// deliver on the main thread). Keep them short and let them touch only atomics; hand anything larger to the
// frame loop. The SDK holds each listener (std::shared_ptr) for as long as a notification to it may still
// come, and never calls one while it holds a lock of its own, so a listener may call back into the SDK.
#pragma once

#include <string>

namespace duv {

class SplashLoadListener {
 public:
  virtual ~SplashLoadListener() = default;
  virtual void OnLoaded() = 0;
  virtual void OnError(int code, const std::string& message) = 0;
  virtual void OnTimeout() = 0;  // nothing loaded within the load's time-out
};

class SplashShowListener {
 public:
  virtual ~SplashShowListener() = default;
  virtual void OnShown() = 0;
  virtual void OnSkipped() = 0;  // closed by the player before its display time ran out
  virtual void OnClosed() = 0;   // gone from the screen, for whatever reason
  virtual void OnClicked() = 0;
  virtual void OnDisplayTimeOver() = 0;  // its display time ran out; OnClosed follows
  virtual void OnFillFailure(const std::string& message) = 0;
  virtual void OnShowFailed(int code, const std::string& message) = 0;
};

class BannerLoadListener {
 public:
  virtual ~BannerLoadListener() = default;
  virtual void OnLoaded() = 0;
  virtual void OnError(int code, const std::string& message) = 0;
  virtual void OnFillFailure(const std::string& message) = 0;  // the network had no banner for the slot
};

class BannerShowListener {
 public:
  virtual ~BannerShowListener() = default;
  virtual void OnClicked() = 0;
  virtual void OnShown() = 0;
  virtual void OnDismissed() = 0;  // the player closed the banner
};

class RewardedLoadListener {
 public:
  virtual ~RewardedLoadListener() = default;
  virtual void OnLoaded() = 0;  // the ad is known; its video is not yet ready to play
  virtual void OnCached() = 0;  // the video is ready: only now can the ad be shown
  virtual void OnError(int code, const std::string& message) = 0;
};

class RewardedShowListener {
 public:
  virtual ~RewardedShowListener() = default;
  virtual void OnShown() = 0;
  virtual void OnClosed() = 0;
  virtual void OnRenderFailure(int code, const std::string& message) = 0;
  virtual void OnRewardVerified(bool verified) = 0;
  virtual void OnRewardVerificationFailed() = 0;
  virtual void OnActionBarClicked() = 0;
  virtual void OnVideoComplete() = 0;  // the video ran its full length
  virtual void OnVideoError(int code, const std::string& message) = 0;
  virtual void OnSkipped() = 0;  // closed before the video ran its full length
  virtual void OnFillFailure(const std::string& message) = 0;
  virtual void OnShowFailed(int code, const std::string& message) = 0;
};

class FullScreenLoadListener {
 public:
  virtual ~FullScreenLoadListener() = default;
  virtual void OnLoaded() = 0;
  virtual void OnCached() = 0;
  virtual void OnError(int code, const std::string& message) = 0;
};

class FullScreenShowListener {
 public:
  virtual ~FullScreenShowListener() = default;
  virtual void OnShown() = 0;
  virtual void OnClosed() = 0;
  virtual void OnRenderFailure(int code, const std::string& message) = 0;
  virtual void OnActionBarClicked() = 0;
  virtual void OnVideoComplete() = 0;
  virtual void OnVideoError(int code, const std::string& message) = 0;
  virtual void OnSkipped() = 0;
  virtual void OnFillFailure(const std::string& message) = 0;
  virtual void OnShowFailed(int code, const std::string& message) = 0;
};

}  // namespace duv
