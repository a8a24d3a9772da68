// The ad mediation SDK as the game's ad client sees it: requests, splash, banner and video ads.
//
// Calls come from the main thread. No call here ever reaches a listener before it returns: notifications
// arrive later, on the back-end's own thread or from its pump on the main thread (see SimulatedAdNetwork).
#pragma once

#include <memory>

#include "platform/ads/AdListeners.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdTypes.h"

namespace duv {

// A splash ad from one load. Owned by the app; it may outlive the SDK, after which Show does nothing.
class SplashAd {
 public:
  virtual ~SplashAd() = default;
  // Puts the splash on screen. `listener` gets "shown" and later "closed", or a failure when the splash is
  // not loaded, was already shown, or another ad is on screen.
  virtual void Show(std::shared_ptr<SplashShowListener> listener) = 0;
  virtual bool IsReady() const = 0;  // loaded and not yet shown
};

// A rewarded video from one load; showable once its load listener has heard "cached".
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void Show(std::shared_ptr<RewardedShowListener> listener) = 0;
  virtual bool IsReady() const = 0;  // cached and not yet shown
};

// A full-screen video from one load; showable once cached. `options` say where in the app it is shown.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual void Show(std::shared_ptr<FullScreenShowListener> listener, const AdSceneOptions& options) = 0;
  virtual bool IsReady() const = 0;
};

// The SDK's Android-side ad manager: it makes the video option objects that requests carry.
class AndroidAdManager {
 public:
  VideoOption RewardedVideoOption(bool muted) const {
    return VideoOption{VideoOption::Purpose::RewardedVideo, muted, false};
  }
  VideoOption GeneralVideoOption(bool useExpress2IfCanForGDT, bool muted) const {
    return VideoOption{VideoOption::Purpose::General, muted, useExpress2IfCanForGDT};
  }
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // A fresh request builder. Its Build() gives nothing while the back-end refuses requests.
  virtual AdRequestBuilder NewRequest() const = 0;

  // ---- Splash ----
  virtual void SetSplashFallback(const SplashFallback& fallback) = 0;
  // Starts loading a splash. `listener` gets "loaded", an error, or "time-out" when nothing came within
  // `timeoutSeconds`. The returned ad is showable once loaded.
  virtual std::shared_ptr<SplashAd> LoadSplash(const AdRequest& request,
                                               std::shared_ptr<SplashLoadListener> listener,
                                               double timeoutSeconds) = 0;

  // ---- Banner ----
  // Requests a new banner in place of any previous one; the SDK displays it once loaded ("loaded" to `load`,
  // then "shown" to `show`). The SDK keeps both listeners until the banner is destroyed or dismissed.
  virtual void LoadBanner(const AdRequest& request, std::shared_ptr<BannerLoadListener> load,
                          std::shared_ptr<BannerShowListener> show) = 0;
  // Removes the banner, loaded or still loading; no notification of it follows. Safe with no banner.
  virtual void DestroyBanner() = 0;

  // ---- Videos ----
  // Starts loading. `listener` gets "loaded", then "cached" when the video can be shown, or an error.
  virtual std::shared_ptr<RewardedAd> LoadRewarded(const AdRequest& request,
                                                   std::shared_ptr<RewardedLoadListener> listener) = 0;
  virtual std::shared_ptr<FullScreenAd> LoadFullScreen(const AdRequest& request,
                                                       std::shared_ptr<FullScreenLoadListener> listener) = 0;

  // The Android-side ad manager; the same object for the SDK's life.
  virtual std::shared_ptr<AndroidAdManager> GetAndroidAdManager() = 0;
};

}  // namespace duv
