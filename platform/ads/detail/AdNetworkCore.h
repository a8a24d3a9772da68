// Internal to platform/ads: the simulated network's state and its queue of timed notifications.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"

namespace duv::ads_detail {

// A listener call, made without the lock held.
using Notify = std::function<void()>;

class AdNetworkCore {
 public:
  explicit AdNetworkCore(const AdSettings& settings);

  bool acceptsRequests() const { return !refuseRequests_.load(); }
  void SetRefuseRequests(bool refuse) { refuseRequests_.store(refuse); }

  void SetSplashFallback(const SplashFallback& fallback);
  void NoteManagerFetch();

  // Loads return the id of the new ad, which its handle passes back to show it.
  std::uint64_t LoadSplash(const AdRequest& request, std::shared_ptr<SplashLoadListener> listener,
                           double timeoutSeconds);
  std::uint64_t LoadRewarded(const AdRequest& request, std::shared_ptr<RewardedLoadListener> listener);
  std::uint64_t LoadFullScreen(const AdRequest& request, std::shared_ptr<FullScreenLoadListener> listener);
  void LoadBanner(const AdRequest& request, std::shared_ptr<BannerLoadListener> load,
                  std::shared_ptr<BannerShowListener> show);
  void DestroyBanner();

  void ShowSplash(std::uint64_t id, std::shared_ptr<SplashShowListener> listener);
  void ShowRewarded(std::uint64_t id, std::shared_ptr<RewardedShowListener> listener);
  void ShowFullScreen(std::uint64_t id, std::shared_ptr<FullScreenShowListener> listener,
                      const AdSceneOptions& options);
  bool IsReady(std::uint64_t id) const;

  bool CloseShownAd();
  bool ClickShownAd();
  bool ClickBanner();
  bool DismissBanner();
  AdScreenState Screen() const;

  void SetFillRate(double rate);
  void SetLoadLatency(double seconds);
  void FailNextShow(AdKind kind, ShowFault fault);

  std::vector<AdLoadRecord> Loads() const;
  std::vector<AdShowRecord> Shows() const;
  std::optional<SplashFallback> splashFallback() const;
  int bannerDestroyCount() const;
  int adManagerFetchCount() const;

  // Main-thread mode: the clock moves by `dtNs` and what falls due is delivered on the calling thread.
  void Advance(std::int64_t dtNs);
  // While paused the network's clock stands still in either mode: nothing loads, no countdown runs out.
  void SetClockPaused(bool paused);
  double NowSeconds() const;
  // Worker mode: the worker thread's whole life; returns once Stop() is called.
  void RunWorker();
  // Ends RunWorker and drops everything pending; later calls schedule nothing.
  void Stop();

 private:
  enum class State { Loading, Loaded, Ready, OnScreen };
  struct Ad {
    AdKind kind = AdKind::Splash;
    State state = State::Loading;
  };
  struct OnScreenAd {
    std::uint64_t id = 0;
    AdKind kind = AdKind::Splash;
    std::string slotId;
    std::int64_t endNs = 0;
    bool countdownDone = false;
    AdSceneOptions options;
    std::shared_ptr<SplashShowListener> splash;  // exactly one of the three is set, by kind
    std::shared_ptr<RewardedShowListener> rewarded;
    std::shared_ptr<FullScreenShowListener> fullScreen;
  };
  struct Banner {
    std::uint64_t id = 0;
    bool displayed = false;
    std::shared_ptr<BannerLoadListener> load;
    std::shared_ptr<BannerShowListener> show;
  };
  // Runs under the lock when due: changes state as of that moment, and gives the listener call to make.
  using Fire = std::function<Notify()>;
  struct Pending {
    std::uint64_t adId = 0;
    bool countdown = false;  // the end of an on-screen ad's countdown; cancelled when it is closed early
    Fire fire;
  };
  using QueueKey = std::pair<std::int64_t, std::uint64_t>;  // due time (ns), then scheduling order

  struct Refusal {
    int code;
    std::string message;
  };

  // All below: the lock is held.
  std::int64_t NowNs() const;
  void Schedule(std::int64_t dueNs, std::uint64_t adId, Fire fire, bool countdown = false);
  void ScheduleNotify(std::int64_t dueNs, std::uint64_t adId, Notify notify);
  void CancelPending(std::uint64_t adId, bool countdownOnly);
  bool DrawFill();
  void SetState(std::uint64_t id, State state);
  bool IsSlotOf(AdKind kind, const std::string& slotId) const;
  std::optional<Refusal> RefuseShow(AdKind kind, std::uint64_t id) const;
  std::optional<ShowFault> TakeFault(AdKind kind);
  void PutOnScreen(OnScreenAd ad, double seconds);
  template <class Listener>
  std::uint64_t LoadVideo(AdKind kind, const AdRequest& request, std::shared_ptr<Listener> listener);
  template <class Listener>
  void ShowVideo(AdKind kind, std::uint64_t id, std::shared_ptr<Listener> listener,
                 const AdSceneOptions& options);
  // Takes the earliest entry off the queue if it is due by `limitNs`, moving it into *fire.
  bool TakeDue(std::int64_t limitNs, Fire* fire);

  const AdSettings settings_;
  const bool workerMode_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::atomic<bool> refuseRequests_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker waits on it for the next due entry or Stop
  bool stopped_ = false;
  std::int64_t clockNs_ = 0;  // main-thread mode's clock
  // Worker mode's clock stands still while the app is away: time spent away, and when it left.
  bool clockPaused_ = false;
  std::int64_t awayNs_ = 0;
  std::optional<std::chrono::steady_clock::time_point> awaySince_;
  std::map<QueueKey, Pending> queue_;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t nextId_ = 1;

  std::mt19937 fillRandom_;
  double fillRate_;
  std::int64_t latencyNs_;
  std::map<std::uint64_t, Ad> ads_;  // loads not yet failed or closed
  std::optional<OnScreenAd> screen_;
  std::optional<Banner> banner_;
  std::map<AdKind, ShowFault> faults_;

  std::vector<AdLoadRecord> loads_;
  std::vector<AdShowRecord> shows_;
  std::optional<SplashFallback> fallback_;
  int bannerDestroys_ = 0;
  int managerFetches_ = 0;
};

}  // namespace duv::ads_detail
