/*
 * Simulates an ad network as a queue of timed events over state guarded by mutex_. Loads, shows
 * and player actions change that state and queue entries by due time. An entry runs in two stages:
 * its Fire updates the state under the lock and returns a Notify, which calls the app's listener
 * with the lock released. Advance() drains the queue in main-thread mode, RunWorker() in worker
 * mode. A loaded ad becomes Ready, then OnScreen, and its id leaves ads_ once it fails, closes or
 * is used up by a fault. After Stop() nothing more is queued.
 */
#include "platform/ads/detail/AdNetworkCore.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace duv::ads_detail {
namespace {

std::int64_t ToNs(double seconds) {
  // The negated comparison also catches NaN, which becomes 0 like zero and negative values; 0.5
  // gives 500,000,000 ns.
  if (!(seconds > 0)) return 0;
  return std::llround(seconds * 1e9);
}

// The listener call `call` on `listener`, or no call when the app gave no listener.
template <class Listener, class Call>
Notify CallOn(std::shared_ptr<Listener> listener, Call call) {
  // An empty Notify means there is nobody to call, and ScheduleNotify() drops it. Otherwise the
  // closure shares ownership of the listener, so it stays alive while the call is queued even if
  // the app has let go of it.
  if (!listener) return {};
  return [listener = std::move(listener), call = std::move(call)] { call(*listener); };
}

std::string NoFillMessage(AdKind kind, const std::string& slotId) {
  return std::string("no ") + AdKindName(kind) + " ad to fill slot " + slotId;
}

std::string UnknownSlotMessage(AdKind kind, const std::string& slotId) {
  return "slot " + slotId + " is not this app's " + AdKindName(kind) + " slot";
}

std::string FaultMessage(ShowFault fault) {
  switch (fault) {
    case ShowFault::RenderFailure:
      return "simulated render failure";
    case ShowFault::VideoError:
      return "simulated video error";
    case ShowFault::FillFailure:
      return "simulated fill failure";
    case ShowFault::ShowFailed:
      return "simulated show failure";
  }
  return "simulated failure";
}

// Rewarded and full-screen show listeners share these notifications; each kind's own come separately.
template <class Listener>
Notify VideoFaultCall(std::shared_ptr<Listener> listener, ShowFault fault) {
  // The lambdas capture code and message by value because they run from the queue after this
  // function has returned. ShowFailed leaves the switch for the shared return at the end.
  const int code = AdErrorCode::kInjectedFault;
  std::string message = FaultMessage(fault);
  switch (fault) {
    case ShowFault::RenderFailure:
      return CallOn(listener, [code, message](Listener& l) { l.OnRenderFailure(code, message); });
    case ShowFault::VideoError:
      return CallOn(listener, [code, message](Listener& l) { l.OnVideoError(code, message); });
    case ShowFault::FillFailure:
      return CallOn(listener, [message](Listener& l) { l.OnFillFailure(message); });
    case ShowFault::ShowFailed:
      break;
  }
  return CallOn(listener, [code, message](Listener& l) { l.OnShowFailed(code, message); });
}

}  // namespace

// The mode is fixed here for the core's lifetime, while fill rate, latency and refusal start from
// the settings and can be changed later. The generator uses only the low 32 bits of the seed, so
// seeds 1 and 4294967297 draw the same fills.
AdNetworkCore::AdNetworkCore(const AdSettings& settings)
    : settings_(settings),
      workerMode_(settings.network.workerThread),
      refuseRequests_(settings.network.refuseRequests),
      fillRandom_(static_cast<std::mt19937::result_type>(settings.network.seed)),
      fillRate_(std::clamp(settings.network.fillRate, 0.0, 1.0)),
      latencyNs_(ToNs(settings.network.loadLatencySeconds)) {}

// ---- Queue and clock ----

std::int64_t AdNetworkCore::NowNs() const {
  // Call with the lock held. In main-thread mode time is just what Advance() has added. In worker
  // mode it is real time since start_ less the finished pauses, and during a pause the moment it
  // began stands in for the present. Paused at 10 s and resumed at 25 s, the clock reads 10
  // throughout the pause, awayNs_ becomes 15 s, and at 30 s the clock reads 15.
  if (!workerMode_) return clockNs_;
  auto now = awaySince_ ? *awaySince_ : std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now - start_).count() - awayNs_;
}

void AdNetworkCore::SetClockPaused(bool paused) {
  std::lock_guard lock(mutex_);
  // A repeated pause must not get past here: it would overwrite awaySince_ and count the time
  // already spent away as running time. It also guarantees that awaySince_ is set when the unpause
  // below reads it.
  if (paused == clockPaused_) return;
  clockPaused_ = paused;
  if (!workerMode_) return;
  auto now = std::chrono::steady_clock::now();
  if (paused) {
    awaySince_ = now;
  } else {
    awayNs_ += std::chrono::duration_cast<std::chrono::nanoseconds>(now - *awaySince_).count();
    awaySince_.reset();
  }
  wake_.notify_one();  // the worker waits again, for the new due time
}

double AdNetworkCore::NowSeconds() const {
  std::lock_guard lock(mutex_);
  return static_cast<double>(NowNs()) * 1e-9;
}

// Call with the lock held. The sequence number keeps keys unique and makes entries with the same
// due time run in the order they were queued, which callers rely on to have "shown" precede
// "closed". The worker is woken because the new entry may be due sooner than the one it is waiting
// for.
void AdNetworkCore::Schedule(std::int64_t dueNs, std::uint64_t adId, Fire fire, bool countdown) {
  if (stopped_) return;
  queue_.emplace(QueueKey{dueNs, nextSeq_++}, Pending{adId, countdown, std::move(fire)});
  if (workerMode_) wake_.notify_one();
}

// For notifications with no state change left to make: the Fire only hands over the ready-made
// call. Even a call due now goes through the queue, so no listener runs inside the SDK call that
// caused it.
void AdNetworkCore::ScheduleNotify(std::int64_t dueNs, std::uint64_t adId, Notify notify) {
  if (!notify) return;
  Schedule(dueNs, adId, [notify = std::move(notify)] { return notify; });
}

// With countdownOnly just the end-of-display entry goes, and notifications already queued for the
// ad, such as "shown", are still delivered. Without it the ad's listeners hear nothing more.
void AdNetworkCore::CancelPending(std::uint64_t adId, bool countdownOnly) {
  std::erase_if(queue_, [&](const auto& entry) {
    return entry.second.adId == adId && (!countdownOnly || entry.second.countdown);
  });
}

// Removes the earliest entry if it is due by limitNs. The clock moves to that entry's own time, so
// in main-thread mode whatever its listener starts is timed from there. With entries at 0.5 and
// 0.7 s, Advance(1.0) steps through 0.5, 0.7 and 1.0, and a 15 s video shown from the second one
// ends at 15.7, not 16.
bool AdNetworkCore::TakeDue(std::int64_t limitNs, Fire* fire) {
  if (queue_.empty() || queue_.begin()->first.first > limitNs) return false;
  auto it = queue_.begin();
  clockNs_ = std::max(clockNs_, it->first.first);
  *fire = std::move(it->second.fire);
  queue_.erase(it);
  return true;
}

void AdNetworkCore::Advance(std::int64_t dtNs) {
  std::unique_lock lock(mutex_);
  if (workerMode_ || stopped_) return;
  // Fixed before the loop, while the queue is looked at afresh on each turn: entries that
  // listeners add during this call are delivered in it too if they fall due by the target.
  const std::int64_t target = clockNs_ + (clockPaused_ ? 0 : std::max<std::int64_t>(dtNs, 0));
  Fire fire;
  while (TakeDue(target, &fire)) {
    Notify notify = fire();
    lock.unlock();
    if (notify) notify();
    // Listener copies die here, outside the lock, in case a listener's destructor calls into the SDK.
    notify = nullptr;
    fire = nullptr;
    lock.lock();
  }
  // A listener may itself have advanced the clock while the lock was free, so the time must not be
  // set back to this call's target.
  clockNs_ = std::max(clockNs_, target);
}

// Every wait is followed by a return to the top, so a spurious wake-up, a stop, a pause or a newly
// queued earlier entry is noticed before anything fires. A paused clock waits without a timeout,
// since no entry can become due until it runs again. The lock is held except while waiting or
// while a listener is being called.
void AdNetworkCore::RunWorker() {
  std::unique_lock lock(mutex_);
  Fire fire;
  while (!stopped_) {
    if (queue_.empty()) {
      wake_.wait(lock);
      continue;
    }
    if (clockPaused_) {
      wake_.wait(lock);
      continue;
    }
    const std::int64_t now = NowNs();
    const std::int64_t due = queue_.begin()->first.first;
    if (due > now) {
      wake_.wait_for(lock, std::chrono::nanoseconds(due - now));
      continue;
    }
    TakeDue(now, &fire);
    Notify notify = fire();
    lock.unlock();
    if (notify) notify();
    notify = nullptr;
    fire = nullptr;
    lock.lock();
  }
}

// The queue, the ad on screen and the banner are swapped into locals declared outside the locked
// block. They are destroyed when the function returns, so a listener whose destructor calls into
// the SDK does not meet a lock held by its own thread.
void AdNetworkCore::Stop() {
  std::map<QueueKey, Pending> dropped;
  std::optional<OnScreenAd> screen;
  std::optional<Banner> banner;
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    dropped.swap(queue_);
    screen.swap(screen_);
    banner.swap(banner_);
  }
  wake_.notify_all();
}

// ---- Loads ----

bool AdNetworkCore::DrawFill() {
  // One draw per load whatever the rate, so the fills depend on the seed and the loads alone.
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double draw = unit(fillRandom_);
  // Draws lie in 0..1 with 1 excluded, so rate 0 never fills and rate 0.25 fills on a draw of 0.2
  // but not of 0.25. Loads at an unknown slot return before drawing and leave the sequence as it
  // was.
  return fillRate_ >= 1.0 || draw < fillRate_;
}

void AdNetworkCore::SetState(std::uint64_t id, State state) {
  // An id no longer in ads_ is ignored rather than added again.
  if (auto it = ads_.find(id); it != ads_.end()) it->second.state = state;
}

bool AdNetworkCore::IsSlotOf(AdKind kind, const std::string& slotId) const {
  switch (kind) {
    case AdKind::Splash:
      return slotId == settings_.slots.splash;
    case AdKind::Banner:
      return slotId == settings_.slots.banner;
    case AdKind::Rewarded:
      return slotId == settings_.slots.rewarded;
    case AdKind::FullScreen:
      return slotId == settings_.slots.fullScreen;
  }
  return false;
}

// Exactly one outcome is queued, decided at once from the latency and timeout of this moment. With
// a latency of 0.5 s, a timeout of 0.3 s gives OnTimeout at 0.3 and a timeout of 3 s gives the
// fill result at 0.5. Equal times count as in time. A zero or negative timeout expires immediately
// unless the latency is 0 too.
std::uint64_t AdNetworkCore::LoadSplash(const AdRequest& request,
                                        std::shared_ptr<SplashLoadListener> listener, double timeoutSeconds) {
  std::lock_guard lock(mutex_);
  loads_.push_back({AdKind::Splash, request, timeoutSeconds});
  const std::uint64_t id = nextId_++;
  const std::int64_t now = NowNs();
  if (!IsSlotOf(AdKind::Splash, request.slotId)) {
    std::string message = UnknownSlotMessage(AdKind::Splash, request.slotId);
    ScheduleNotify(now, id, CallOn(listener, [message](SplashLoadListener& l) {
                     l.OnError(AdErrorCode::kUnknownSlot, message);
                   }));
    return id;
  }
  ads_[id] = Ad{AdKind::Splash};
  const bool filled = DrawFill();
  const std::int64_t timeoutNs = ToNs(timeoutSeconds);
  if (latencyNs_ > timeoutNs) {
    Schedule(now + timeoutNs, id, [this, id, listener] {
      ads_.erase(id);
      return CallOn(listener, [](SplashLoadListener& l) { l.OnTimeout(); });
    });
  } else if (filled) {
    Schedule(now + latencyNs_, id, [this, id, listener] {
      SetState(id, State::Ready);
      return CallOn(listener, [](SplashLoadListener& l) { l.OnLoaded(); });
    });
  } else {
    std::string message = NoFillMessage(AdKind::Splash, request.slotId);
    Schedule(now + latencyNs_, id, [this, id, listener, message] {
      ads_.erase(id);
      return CallOn(listener, [message](SplashLoadListener& l) { l.OnError(AdErrorCode::kNoFill, message); });
    });
  }
  return id;
}

// Shared by rewarded and full-screen videos. A filled load queues two entries: with the default
// delays OnLoaded comes 0.5 s after the call and OnCached at 0.7 s. Only the second makes the ad
// Ready, so a show between them is refused. If the cache delay is 0 both fall due together and the
// queueing order keeps OnLoaded first.
template <class Listener>
std::uint64_t AdNetworkCore::LoadVideo(AdKind kind, const AdRequest& request,
                                       std::shared_ptr<Listener> listener) {
  std::lock_guard lock(mutex_);
  loads_.push_back({kind, request, 0});
  const std::uint64_t id = nextId_++;
  const std::int64_t now = NowNs();
  if (!IsSlotOf(kind, request.slotId)) {
    std::string message = UnknownSlotMessage(kind, request.slotId);
    ScheduleNotify(
        now, id, CallOn(listener, [message](Listener& l) { l.OnError(AdErrorCode::kUnknownSlot, message); }));
    return id;
  }
  ads_[id] = Ad{kind};
  const std::int64_t loadedAt = now + latencyNs_;
  if (!DrawFill()) {
    std::string message = NoFillMessage(kind, request.slotId);
    Schedule(loadedAt, id, [this, id, listener, message] {
      ads_.erase(id);
      return CallOn(listener, [message](Listener& l) { l.OnError(AdErrorCode::kNoFill, message); });
    });
    return id;
  }
  Schedule(loadedAt, id, [this, id, listener] {
    SetState(id, State::Loaded);
    return CallOn(listener, [](Listener& l) { l.OnLoaded(); });
  });
  Schedule(loadedAt + ToNs(settings_.network.cacheDelaySeconds), id, [this, id, listener] {
    SetState(id, State::Ready);
    return CallOn(listener, [](Listener& l) { l.OnCached(); });
  });
  return id;
}

std::uint64_t AdNetworkCore::LoadRewarded(const AdRequest& request,
                                          std::shared_ptr<RewardedLoadListener> listener) {
  return LoadVideo(AdKind::Rewarded, request, std::move(listener));
}

std::uint64_t AdNetworkCore::LoadFullScreen(const AdRequest& request,
                                            std::shared_ptr<FullScreenLoadListener> listener) {
  return LoadVideo(AdKind::FullScreen, request, std::move(listener));
}

// There is one banner at a time. A new load displaces the old one at once, even if the new one
// then fails, and cancels what was still queued for it. The replaced banner is declared before the
// lock guard so that it is destroyed after the unlock.
void AdNetworkCore::LoadBanner(const AdRequest& request, std::shared_ptr<BannerLoadListener> load,
                               std::shared_ptr<BannerShowListener> show) {
  std::optional<Banner> replaced;  // released after the lock
  std::lock_guard lock(mutex_);
  loads_.push_back({AdKind::Banner, request, 0});
  if (banner_) CancelPending(banner_->id, false);
  replaced.swap(banner_);
  const std::uint64_t id = nextId_++;
  banner_ = Banner{id, false, load, show};
  const std::int64_t now = NowNs();
  // A banner that cannot load lets go of its listeners once it has said so.
  auto fail = [this, id](Notify notify) -> Fire {
    return [this, id, notify] {
      if (banner_ && banner_->id == id) banner_.reset();
      return notify;
    };
  };
  if (!IsSlotOf(AdKind::Banner, request.slotId)) {
    std::string message = UnknownSlotMessage(AdKind::Banner, request.slotId);
    Schedule(now, id, fail(CallOn(load, [message](BannerLoadListener& l) {
               l.OnError(AdErrorCode::kUnknownSlot, message);
             })));
    return;
  }
  if (!DrawFill()) {
    std::string message = NoFillMessage(AdKind::Banner, request.slotId);
    Schedule(now + latencyNs_, id,
             fail(CallOn(load, [message](BannerLoadListener& l) { l.OnFillFailure(message); })));
    return;
  }
  Schedule(now + latencyNs_, id, [this, id]() -> Notify {
    // The id check ties the entry to the banner it was queued for. The listeners are copied out
    // under the lock because banner_ may change before they are called.
    if (!banner_ || banner_->id != id) return {};
    banner_->displayed = true;
    return [load = banner_->load, show = banner_->show] {
      if (load) load->OnLoaded();
      if (show) show->OnShown();
    };
  });
}

void AdNetworkCore::DestroyBanner() {
  std::optional<Banner> destroyed;
  std::lock_guard lock(mutex_);
  // Counted even when there is no banner to destroy. Queued notifications are cancelled, so a
  // banner destroyed while loading never reports a result.
  ++bannerDestroys_;
  if (banner_) CancelPending(banner_->id, false);
  destroyed.swap(banner_);
}

// ---- Shows ----

std::optional<AdNetworkCore::Refusal> AdNetworkCore::RefuseShow(AdKind kind, std::uint64_t id) const {
  // Changes nothing, so an ad refused because the screen is busy stays Ready and can be shown
  // later. A missing id covers loads that failed or timed out and ads already used; readiness is
  // tested first, so such an ad reports kNotReady even while another is on screen.
  auto it = ads_.find(id);
  if (it == ads_.end() || it->second.state != State::Ready)
    return Refusal{AdErrorCode::kNotReady, std::string(AdKindName(kind)) + " ad is not ready to show"};
  if (screen_) return Refusal{AdErrorCode::kScreenBusy, "another ad is on screen"};
  return std::nullopt;
}

// A fault works once. Both show paths ask for it only after the refusal check, so a refused show
// leaves it in place for the next one.
std::optional<ShowFault> AdNetworkCore::TakeFault(AdKind kind) {
  auto it = faults_.find(kind);
  if (it == faults_.end()) return std::nullopt;
  ShowFault fault = it->second;
  faults_.erase(it);
  return fault;
}

// Occupies the screen and queues the end of the countdown, marked as such so that closing early
// can cancel it. A video stays on screen after that point with countdownDone set, and only a close
// removes it.
void AdNetworkCore::PutOnScreen(OnScreenAd ad, double seconds) {
  const std::uint64_t id = ad.id;
  SetState(id, State::OnScreen);
  ad.endNs = NowNs() + ToNs(seconds);
  const std::int64_t endNs = ad.endNs;
  screen_ = std::move(ad);
  Schedule(
      endNs, id,
      [this, id]() -> Notify {
        if (!screen_ || screen_->id != id || screen_->countdownDone) return {};
        screen_->countdownDone = true;
        switch (screen_->kind) {
          case AdKind::Splash: {
            // A splash leaves the screen by itself when its display time is over.
            Notify notify = CallOn(screen_->splash, [](SplashShowListener& l) {
              l.OnDisplayTimeOver();
              l.OnClosed();
            });
            // The screen is freed before the listener is told, so an app that shows its next ad
            // from OnClosed() is not refused as busy.
            ads_.erase(id);
            screen_.reset();
            return notify;
          }
          case AdKind::Rewarded:
            return CallOn(screen_->rewarded, [](RewardedShowListener& l) {
              l.OnVideoComplete();
              l.OnRewardVerified(true);
            });
          case AdKind::FullScreen:
            return CallOn(screen_->fullScreen, [](FullScreenShowListener& l) { l.OnVideoComplete(); });
          case AdKind::Banner:
            break;
        }
        return {};
      },
      true);
}

void AdNetworkCore::ShowSplash(std::uint64_t id, std::shared_ptr<SplashShowListener> listener) {
  std::lock_guard lock(mutex_);
  shows_.push_back({AdKind::Splash, {}});
  const std::int64_t now = NowNs();
  if (auto refusal = RefuseShow(AdKind::Splash, id)) {
    ScheduleNotify(now, id, CallOn(listener, [r = *refusal](SplashShowListener& l) {
                     l.OnShowFailed(r.code, r.message);
                   }));
    return;
  }
  if (auto fault = TakeFault(AdKind::Splash)) {
    // The fault uses the ad up: its handle is no longer ready, and another show reports kNotReady.
    ads_.erase(id);
    std::string message = FaultMessage(*fault);
    if (*fault == ShowFault::FillFailure) {
      ScheduleNotify(now, id,
                     CallOn(listener, [message](SplashShowListener& l) { l.OnFillFailure(message); }));
    } else {
      ScheduleNotify(now, id, CallOn(listener, [message](SplashShowListener& l) {
                       l.OnShowFailed(AdErrorCode::kInjectedFault, message);
                     }));
    }
    return;
  }
  OnScreenAd ad;
  ad.id = id;
  ad.kind = AdKind::Splash;
  ad.slotId = settings_.slots.splash;
  ad.splash = listener;
  // Queued before PutOnScreen() queues the countdown, so OnShown() comes first even when the
  // display time is 0.
  ScheduleNotify(now, id, CallOn(listener, [](SplashShowListener& l) { l.OnShown(); }));
  PutOnScreen(std::move(ad), settings_.network.splashSeconds);
}

// Runs the same steps as ShowSplash() for both video kinds: record, refuse, apply a fault, or put
// on screen. Scene options are recorded even when the show fails.
template <class Listener>
void AdNetworkCore::ShowVideo(AdKind kind, std::uint64_t id, std::shared_ptr<Listener> listener,
                              const AdSceneOptions& options) {
  std::lock_guard lock(mutex_);
  shows_.push_back({kind, options});
  const std::int64_t now = NowNs();
  if (auto refusal = RefuseShow(kind, id)) {
    ScheduleNotify(now, id,
                   CallOn(listener, [r = *refusal](Listener& l) { l.OnShowFailed(r.code, r.message); }));
    return;
  }
  if (auto fault = TakeFault(kind)) {
    ads_.erase(id);
    ScheduleNotify(now, id, VideoFaultCall(listener, *fault));
    return;
  }
  OnScreenAd ad;
  ad.id = id;
  ad.kind = kind;
  ad.options = options;
  double seconds = 0;
  // Decided at compile time because the two listener fields have different types, and neither
  // assignment would compile for the other kind's listener.
  if constexpr (std::is_same_v<Listener, RewardedShowListener>) {
    ad.slotId = settings_.slots.rewarded;
    ad.rewarded = listener;
    seconds = settings_.network.rewardedSeconds;
  } else {
    ad.slotId = settings_.slots.fullScreen;
    ad.fullScreen = listener;
    seconds = settings_.network.fullScreenSeconds;
  }
  ScheduleNotify(now, id, CallOn(listener, [](Listener& l) { l.OnShown(); }));
  PutOnScreen(std::move(ad), seconds);
}

void AdNetworkCore::ShowRewarded(std::uint64_t id, std::shared_ptr<RewardedShowListener> listener) {
  ShowVideo(AdKind::Rewarded, id, std::move(listener), {});
}

void AdNetworkCore::ShowFullScreen(std::uint64_t id, std::shared_ptr<FullScreenShowListener> listener,
                                   const AdSceneOptions& options) {
  ShowVideo(AdKind::FullScreen, id, std::move(listener), options);
}

bool AdNetworkCore::IsReady(std::uint64_t id) const {
  std::lock_guard lock(mutex_);
  auto it = ads_.find(id);
  return it != ads_.end() && it->second.state == State::Ready;
}

// ---- The player ----

bool AdNetworkCore::CloseShownAd() {
  std::lock_guard lock(mutex_);
  if (!screen_) return false;
  // The screen is free and the id gone as soon as this call returns, while the listener hears of
  // it later from the queue.
  OnScreenAd ad = std::move(*screen_);
  screen_.reset();
  ads_.erase(ad.id);
  // Cancelling the countdown is what withholds the reward: a 15 s rewarded video closed at 9 s
  // reports skipped and closed. Closed at 20 s it has already reported completion and reward at
  // 15, and now reports only closed.
  CancelPending(ad.id, true);
  const bool early = !ad.countdownDone;
  Notify notify;
  switch (ad.kind) {
    case AdKind::Splash:
      notify = CallOn(ad.splash, [early](SplashShowListener& l) {
        if (early) l.OnSkipped();
        l.OnClosed();
      });
      break;
    case AdKind::Rewarded:
      notify = CallOn(ad.rewarded, [early](RewardedShowListener& l) {
        if (early) l.OnSkipped();
        l.OnClosed();
      });
      break;
    case AdKind::FullScreen:
      notify = CallOn(ad.fullScreen, [early](FullScreenShowListener& l) {
        if (early) l.OnSkipped();
        l.OnClosed();
      });
      break;
    case AdKind::Banner:
      break;
  }
  ScheduleNotify(NowNs(), ad.id, std::move(notify));
  return true;
}

bool AdNetworkCore::ClickShownAd() {
  std::lock_guard lock(mutex_);
  if (!screen_) return false;
  Notify notify;
  // The show that filled screen_ set at most one of the three listeners. With none set the
  // notification is empty and dropped, yet the click still counts and the result is true.
  if (screen_->splash) notify = CallOn(screen_->splash, [](SplashShowListener& l) { l.OnClicked(); });
  if (screen_->rewarded)
    notify = CallOn(screen_->rewarded, [](RewardedShowListener& l) { l.OnActionBarClicked(); });
  if (screen_->fullScreen)
    notify = CallOn(screen_->fullScreen, [](FullScreenShowListener& l) { l.OnActionBarClicked(); });
  ScheduleNotify(NowNs(), screen_->id, std::move(notify));
  return true;
}

bool AdNetworkCore::ClickBanner() {
  std::lock_guard lock(mutex_);
  if (!banner_ || !banner_->displayed) return false;
  ScheduleNotify(NowNs(), banner_->id, CallOn(banner_->show, [](BannerShowListener& l) { l.OnClicked(); }));
  return true;
}

bool AdNetworkCore::DismissBanner() {
  std::optional<Banner> dismissed;
  std::lock_guard lock(mutex_);
  if (!banner_ || !banner_->displayed) return false;
  // Queued, and not cancelled, before the banner is let go: unlike DestroyBanner(), the app is
  // told, and clicks made earlier still arrive.
  ScheduleNotify(NowNs(), banner_->id, CallOn(banner_->show, [](BannerShowListener& l) { l.OnDismissed(); }));
  dismissed.swap(banner_);
  return true;
}

AdScreenState AdNetworkCore::Screen() const {
  std::lock_guard lock(mutex_);
  AdScreenState state;
  state.bannerDisplayed = banner_ && banner_->displayed;
  if (screen_) {
    state.shown = screen_->kind;
    state.slotId = screen_->slotId;
    state.countdownDone = screen_->countdownDone;
    // Clamped because the end can have passed before its entry has fired. A video ending at 15.7 s
    // shows 10 s left at 5.7.
    const std::int64_t left =
        screen_->countdownDone ? 0 : std::max<std::int64_t>(screen_->endNs - NowNs(), 0);
    state.countdownSeconds = static_cast<double>(left) * 1e-9;
    state.sceneOptions = screen_->options;
  }
  return state;
}

// ---- Control and records ----

void AdNetworkCore::SetSplashFallback(const SplashFallback& fallback) {
  std::lock_guard lock(mutex_);
  // Kept only to be read back through splashFallback(); LoadSplash() does not consult it.
  fallback_ = fallback;
}

void AdNetworkCore::NoteManagerFetch() {
  std::lock_guard lock(mutex_);
  ++managerFetches_;
}

void AdNetworkCore::SetFillRate(double rate) {
  std::lock_guard lock(mutex_);
  // NaN is handled apart because std::clamp would let it through.
  fillRate_ = std::isnan(rate) ? 0.0 : std::clamp(rate, 0.0, 1.0);
}

void AdNetworkCore::SetLoadLatency(double seconds) {
  std::lock_guard lock(mutex_);
  // Loads already queued keep the due times they were given.
  latencyNs_ = ToNs(seconds);
}

void AdNetworkCore::FailNextShow(AdKind kind, ShowFault fault) {
  if (kind == AdKind::Banner) return;
  std::lock_guard lock(mutex_);
  // A second request for the same kind replaces the first instead of queuing behind it.
  faults_[kind] = fault;
}

std::vector<AdLoadRecord> AdNetworkCore::Loads() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so the caller can go through it while other threads keep
  // adding loads.
  return loads_;
}

std::vector<AdShowRecord> AdNetworkCore::Shows() const {
  std::lock_guard lock(mutex_);
  return shows_;
}

std::optional<SplashFallback> AdNetworkCore::splashFallback() const {
  std::lock_guard lock(mutex_);
  return fallback_;
}

int AdNetworkCore::bannerDestroyCount() const {
  std::lock_guard lock(mutex_);
  return bannerDestroys_;
}

int AdNetworkCore::adManagerFetchCount() const {
  std::lock_guard lock(mutex_);
  return managerFetches_;
}

}  // namespace duv::ads_detail
