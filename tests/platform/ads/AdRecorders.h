// Test listeners that write every notification into one journal as "kind.phase.notification".
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ads/AdListeners.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace duv::test {

// Shared by the recorders; safe to write from the network's worker thread.
class Journal {
 public:
  // Both pushes happen under one lock, so the entry and the id of its calling thread land at the
  // same index even when two threads report at once.
  void Add(std::string entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
    threads_.push_back(std::this_thread::get_id());
  }
  // Entries since the last Take.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    // Dropped together with the entries, so that index i of both lists still belongs to the same
    // notification after the next Add.
    threads_.clear();
    // The exchange moves the entries out and leaves an empty list in one step under the lock. A
    // notification that arrives during a Take therefore lands wholly in this result or wholly in
    // the next one.
    return std::exchange(entries_, {});
  }
  // Returns a copy made under the lock, so the caller can walk it while other threads go on
  // adding. Call it before Take, which empties this list too.
  std::vector<std::thread::id> Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  // Mutable because Threads() is const and still has to lock.
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
  std::vector<std::thread::id> threads_;
};

using JournalPtr = std::shared_ptr<Journal>;

// Joins a notification name and its code with one space: "splash.load.error" and 20001 become
// "splash.load.error 20001". Tests compare whole strings, so a change of this format breaks their
// expectations.
inline std::string WithCode(const char* what, int code) {
  return std::string(what) + " " + std::to_string(code);
}

// The message text that comes with an error is dropped and only the code is kept, so expectations
// do not depend on wording. The other recorders here do the same.
class SplashLoadRecorder : public SplashLoadListener {
 public:
  // The recorder shares ownership of the journal, so a listener that outlives the test's own
  // pointer can still write to it.
  explicit SplashLoadRecorder(JournalPtr j) : j_(std::move(j)) {}
  void OnLoaded() override { j_->Add("splash.load.loaded"); }
  void OnError(int code, const std::string&) override { j_->Add(WithCode("splash.load.error", code)); }
  void OnTimeout() override { j_->Add("splash.load.timeout"); }

 private:
  JournalPtr j_;
};

class SplashShowRecorder : public SplashShowListener {
 public:
  explicit SplashShowRecorder(JournalPtr j) : j_(std::move(j)) {}
  void OnShown() override { j_->Add("splash.show.shown"); }
  void OnSkipped() override { j_->Add("splash.show.skipped"); }
  void OnClosed() override { j_->Add("splash.show.closed"); }
  void OnClicked() override { j_->Add("splash.show.clicked"); }
  void OnDisplayTimeOver() override { j_->Add("splash.show.display_time_over"); }
  // This notification carries a text but no code, so its entry is the bare name, unlike
  // show_failed below.
  void OnFillFailure(const std::string&) override { j_->Add("splash.show.fill_failure"); }
  void OnShowFailed(int code, const std::string&) override {
    j_->Add(WithCode("splash.show.show_failed", code));
  }

 private:
  JournalPtr j_;
};

// A banner load takes this listener and a BannerShowRecorder together. When both get the same
// journal, their entries interleave in the order of arrival, which lets a test check that "loaded"
// comes before "shown".
class BannerLoadRecorder : public BannerLoadListener {
 public:
  explicit BannerLoadRecorder(JournalPtr j) : j_(std::move(j)) {}
  void OnLoaded() override { j_->Add("banner.load.loaded"); }
  void OnError(int code, const std::string&) override { j_->Add(WithCode("banner.load.error", code)); }
  void OnFillFailure(const std::string&) override { j_->Add("banner.load.fill_failure"); }

 private:
  JournalPtr j_;
};

class BannerShowRecorder : public BannerShowListener {
 public:
  explicit BannerShowRecorder(JournalPtr j) : j_(std::move(j)) {}
  void OnClicked() override { j_->Add("banner.show.clicked"); }
  void OnShown() override { j_->Add("banner.show.shown"); }
  void OnDismissed() override { j_->Add("banner.show.dismissed"); }

 private:
  JournalPtr j_;
};

// Rewarded and full-screen load listeners have the same three notifications.
template <class Listener>
class VideoLoadRecorder : public Listener {
 public:
  // The kind becomes the first part of each entry: "rewarded" makes OnCached write
  // "rewarded.load.cached".
  VideoLoadRecorder(JournalPtr j, std::string kind) : j_(std::move(j)), kind_(std::move(kind)) {}
  void OnLoaded() override { j_->Add(kind_ + ".load.loaded"); }
  void OnCached() override { j_->Add(kind_ + ".load.cached"); }
  void OnError(int code, const std::string&) override {
    // The joined string is a temporary, but it lives until the end of the full expression.
    // WithCode copies it into its result before then, so the pointer from c_str() stays valid long
    // enough.
    j_->Add(WithCode((kind_ + ".load.error").c_str(), code));
  }

 private:
  JournalPtr j_;
  std::string kind_;
};

// Fixes the prefix together with the listener type, so a test passes only the journal and cannot
// pair a rewarded listener with the "full" prefix.
struct RewardedLoadRecorder : VideoLoadRecorder<RewardedLoadListener> {
  explicit RewardedLoadRecorder(JournalPtr j) : VideoLoadRecorder(std::move(j), "rewarded") {}
};
struct FullScreenLoadRecorder : VideoLoadRecorder<FullScreenLoadListener> {
  explicit FullScreenLoadRecorder(JournalPtr j) : VideoLoadRecorder(std::move(j), "full") {}
};

// Rewarded and full-screen show listeners share all but the two reward notifications.
template <class Listener>
class VideoShowRecorder : public Listener {
 public:
  VideoShowRecorder(JournalPtr j, std::string kind) : j_(std::move(j)), kind_(std::move(kind)) {}
  void OnShown() override { Add("shown"); }
  void OnClosed() override { Add("closed"); }
  void OnRenderFailure(int code, const std::string&) override { Add(WithCode("render_failure", code)); }
  void OnActionBarClicked() override { Add("action_bar_clicked"); }
  void OnVideoComplete() override { Add("video_complete"); }
  void OnVideoError(int code, const std::string&) override { Add(WithCode("video_error", code)); }
  void OnSkipped() override { Add("skipped"); }
  void OnFillFailure(const std::string&) override { Add("fill_failure"); }
  void OnShowFailed(int code, const std::string&) override { Add(WithCode("show_failed", code)); }

 protected:
  // Adds the "kind.show." prefix, so "closed" is stored as "full.show.closed". It is protected
  // rather than private because RewardedShowRecorder writes its two extra notifications through
  // it.
  void Add(const std::string& what) { j_->Add(kind_ + ".show." + what); }

 private:
  JournalPtr j_;
  std::string kind_;
};

struct RewardedShowRecorder : VideoShowRecorder<RewardedShowListener> {
  explicit RewardedShowRecorder(JournalPtr j) : VideoShowRecorder(std::move(j), "rewarded") {}
  // The flag is written into the entry as a word, so a verified and an unverified reward differ in
  // a plain string comparison.
  void OnRewardVerified(bool verified) override {
    Add(verified ? "reward_verified true" : "reward_verified false");
  }
  void OnRewardVerificationFailed() override { Add("reward_verification_failed"); }
};
struct FullScreenShowRecorder : VideoShowRecorder<FullScreenShowListener> {
  explicit FullScreenShowRecorder(JournalPtr j) : VideoShowRecorder(std::move(j), "full") {}
};

// Settings for a test network: made-up ids, main-thread delivery, round latencies.
inline AdSettings TestAdSettings() {
  AdSettings s;
  s.slots = {"100000001", "100000002", "100000003", "100000004"};
  s.splashAndroidAppId = "5000001";
  s.splashAndroidAdsId = "100000009";
  // With the worker off, notifications are delivered while the test advances the network, so a
  // test can state exactly which entries each step yields.
  s.network.workerThread = false;
  // A filled video reports loaded at 0.5 s and cached 0.2 s after that, at 0.7 s. Tests that
  // advance by 1 s after a load rely on this sum staying below 1.
  s.network.loadLatencySeconds = 0.5;
  s.network.cacheDelaySeconds = 0.2;
  s.network.splashSeconds = 5;
  // The lengths differ from kind to kind, and tests step to just before and exactly onto these
  // ends (14.999 and 15 for a rewarded video, 4.999 and 5 for a splash). Changing one means
  // changing those steps.
  s.network.rewardedSeconds = 15;
  s.network.fullScreenSeconds = 10;
  return s;
}

}  // namespace duv::test
