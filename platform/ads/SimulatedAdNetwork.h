// The simulated ad network behind AdSdk: fill, latency, the ad on screen, and what the app asked for.
//
// Two ways of delivering notifications, fixed at construction by AdNetworkSettings::workerThread:
// - worker thread (default, as real SDKs do): listeners run on the network's own thread; real-clock time.
// - main thread: listeners run inside Advance()/Pump() on the caller's thread; time is only what Advance()
//   adds, so runs are exact and repeatable.
// Every call may come from any thread (all state sits under one lock); the game makes them from the main
// thread. Loads report after the latency; a shown ad stays on screen until CloseShownAd(), except a splash,
// which closes itself when its display time runs out. Calls never reach a listener before they return.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/ads/AdSettings.h"

namespace duv {

namespace ads_detail {
class AdNetworkCore;
}

// What the renderer draws, and what scripts check.
struct AdScreenState {
  std::optional<AdKind> shown;  // the splash or video on screen, if any
  std::string slotId;           // of the ad on screen
  double countdownSeconds = 0;  // left of its display time or video length; 0 once it ran out
  bool countdownDone = false;   // it ran out: a video now waits only for its close button
  AdSceneOptions sceneOptions;  // given to the show of a full-screen video
  bool bannerDisplayed = false;
};

// A load as the app made it; `timeoutSeconds` only for splashes.
struct AdLoadRecord {
  AdKind kind = AdKind::Splash;
  AdRequest request;
  double timeoutSeconds = 0;
};

struct AdShowRecord {
  AdKind kind = AdKind::Splash;
  AdSceneOptions sceneOptions;
};

// A failure the network can be told to report at the next show of a kind, in place of "shown". A splash
// reports FillFailure as such and every other fault as "show failed".
enum class ShowFault { RenderFailure, VideoError, FillFailure, ShowFailed };

class SimulatedAdNetwork final : public AdSdk {
 public:
  // Slot ids of `settings` are the only ones it fills; a load at any other slot reports an error.
  explicit SimulatedAdNetwork(const AdSettings& settings);
  // Stops and joins the worker thread. Pending notifications are dropped; ads held by the app go dead.
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  // ---- AdSdk ----
  AdRequestBuilder NewRequest() const override;
  void SetSplashFallback(const SplashFallback& fallback) override;
  std::shared_ptr<SplashAd> LoadSplash(const AdRequest& request, std::shared_ptr<SplashLoadListener> listener,
                                       double timeoutSeconds) override;
  void LoadBanner(const AdRequest& request, std::shared_ptr<BannerLoadListener> load,
                  std::shared_ptr<BannerShowListener> show) override;
  void DestroyBanner() override;
  std::shared_ptr<RewardedAd> LoadRewarded(const AdRequest& request,
                                           std::shared_ptr<RewardedLoadListener> listener) override;
  std::shared_ptr<FullScreenAd> LoadFullScreen(const AdRequest& request,
                                               std::shared_ptr<FullScreenLoadListener> listener) override;
  std::shared_ptr<AndroidAdManager> GetAndroidAdManager() override;

  // ---- Time ----
  // Main-thread mode: moves the network's clock on by `dtSeconds` (real seconds, not scaled game time) and
  // delivers, in time order, every notification due by then. Worker mode: does nothing.
  void Advance(double dtSeconds);
  // Delivers what is due now without moving the clock (main-thread mode only).
  void Pump() { Advance(0); }
  double NowSeconds() const;  // the network's clock: since construction, less the time paused
  // The app left the screen: the clock stands still (loads wait, countdowns hold) until unpaused.
  void SetClockPaused(bool paused);
  bool deliversOnWorkerThread() const { return worker_.joinable(); }

  // ---- The player, on what is on screen (the window's buttons, or a script) ----
  // Closes the splash or video on screen: "skipped" first when its countdown had not run out, then "closed";
  // a rewarded video reports "video complete" only by running out. False when nothing is on screen.
  bool CloseShownAd();
  bool
  ClickShownAd();      // "clicked" (splash) or "action bar clicked" (videos); false when nothing is on screen
  bool ClickBanner();  // false when no banner is displayed
  bool DismissBanner();  // the banner's own close button: "dismissed", and the banner is gone
  AdScreenState Screen() const;

  // ---- Control (tests and scripts) ----
  void SetFillRate(double rate);  // clamped to 0..1; applies to loads made from now on
  void SetLoadLatency(double seconds);
  void SetRefuseRequests(bool refuse);
  void FailNextShow(AdKind kind, ShowFault fault);  // banners have no show call: ignored for them
  // Called after each close that closed something ("close", 1) and each fill-rate change ("fill", rate), so a
  // recorder can keep what the player or a script did to the network.
  void SetActionTap(std::function<void(std::string_view action, double value)> tap) { tap_ = std::move(tap); }

  // ---- What the app asked for ----
  std::vector<AdLoadRecord> Loads() const;               // every load, oldest first, including refused slots
  std::vector<AdShowRecord> Shows() const;               // every show call, successful or not
  std::optional<SplashFallback> splashFallback() const;  // the last one set
  int bannerDestroyCount() const;
  int adManagerFetchCount() const;
  const AdSettings& settings() const { return settings_; }  // as given at construction

 private:
  std::function<void(std::string_view, double)> tap_;
  AdSettings settings_;
  std::shared_ptr<ads_detail::AdNetworkCore> core_;  // shared with the app's ad handles, which hold it weakly
  std::shared_ptr<AndroidAdManager> manager_;
  std::thread worker_;
};

}  // namespace duv
