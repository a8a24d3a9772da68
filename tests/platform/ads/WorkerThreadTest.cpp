// The simulated network's default mode: notifications from its own thread, and a clean stop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/ads/SimulatedAdNetwork.h"
#include "tests/platform/ads/AdRecorders.h"

namespace duv {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Ne;

// Waits for `flag`, giving up after a generous bound so a lost notification fails instead of hanging.
bool WaitFor(const std::atomic<bool>& flag) {
  // The deadline is fixed once, on the monotonic clock, so the 20 seconds cover the whole wait and
  // a change of the system time cannot stretch or cut it.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!flag.load()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Sets a flag from the worker, as the game's listeners do, and records into the journal too.
class FlaggingLoadListener : public test::RewardedLoadRecorder {
 public:
  using RewardedLoadRecorder::RewardedLoadRecorder;
  void OnCached() override {
    // Record first, raise the flag second: a test that sees the flag set can then rely on the
    // journal already holding this entry.
    RewardedLoadRecorder::OnCached();
    cached.store(true);
  }
  std::atomic<bool> cached{false};
};

class FlaggingShowListener : public test::RewardedShowRecorder {
 public:
  using RewardedShowRecorder::RewardedShowRecorder;
  void OnClosed() override {
    RewardedShowRecorder::OnClosed();
    closed.store(true);
  }
  std::atomic<bool> closed{false};
};

AdSettings WorkerSettings(double latency) {
  AdSettings s = test::TestAdSettings();
  // This replaces the whole network block, so it has to come before the two delays below or it
  // would wipe them out. The other test settings, such as the slots, stay.
  s.network = AdNetworkSettings{};  // the defaults: worker thread on
  s.network.loadLatencySeconds = latency;
  s.network.cacheDelaySeconds = latency;
  return s;
}

TEST(WorkerThreadTest, NotificationsArriveOnTheNetworksOwnThreadInOrder) {
  auto journal = std::make_shared<test::Journal>();
  AdSettings settings = WorkerSettings(0.01);
  SimulatedAdNetwork network(settings);
  ASSERT_TRUE(network.deliversOnWorkerThread());

  auto load = std::make_shared<FlaggingLoadListener>(journal);
  auto rewarded =
      network.LoadRewarded(*network.NewRequest().SetSlotId(settings.slots.rewarded).Build(), load);
  // Show comes only after the cached notification, since the load finishes on another thread and
  // the ad may not be ready before it.
  ASSERT_TRUE(WaitFor(load->cached));
  EXPECT_TRUE(rewarded->IsReady());

  auto show = std::make_shared<FlaggingShowListener>(journal);
  rewarded->Show(show);
  EXPECT_TRUE(network.CloseShownAd());
  // Closed is the last of the five expected entries, so waiting for it means the journal is
  // complete when it is read below.
  ASSERT_TRUE(WaitFor(show->closed));

  // Each also passes on an empty list, so the exact journal checked next is what proves that
  // notifications came at all.
  EXPECT_THAT(journal->Threads(), Each(Ne(std::this_thread::get_id())));
  EXPECT_THAT(journal->Take(),
              ElementsAre("rewarded.load.loaded", "rewarded.load.cached", "rewarded.show.shown",
                          "rewarded.show.skipped", "rewarded.show.closed"));
}

TEST(WorkerThreadTest, MainThreadCallsRaceTheWorkerSafely) {
  // Loads fall due while the main thread keeps loading, showing and querying: a race detector's playground.
  auto journal = std::make_shared<test::Journal>();
  // With both delays at zero, loads are due at once and overlap the calls in the loop.
  AdSettings settings = WorkerSettings(0);
  SimulatedAdNetwork network(settings);
  auto last = std::make_shared<FlaggingLoadListener>(journal);
  for (int i = 0; i < 200; ++i) {
    auto request = *network.NewRequest().SetSlotId(settings.slots.rewarded).Build();
    auto ad =
        network.LoadRewarded(request, i == 199 ? last : std::make_shared<FlaggingLoadListener>(journal));
    network.LoadBanner(*network.NewRequest().SetSlotId(settings.slots.banner).Build(), nullptr, nullptr);
    // Whether the ad is ready yet depends on timing, so Show runs on some passes only, and the
    // result of CloseShownAd is ignored.
    if (ad->IsReady()) ad->Show(std::make_shared<FlaggingShowListener>(journal));
    network.CloseShownAd();
    network.Screen();
    // Runs on 29 of the 200 passes (0, 7, ... 196), so banners are mostly replaced by a new load
    // and sometimes destroyed first.
    if (i % 7 == 0) network.DestroyBanner();
  }
  ASSERT_TRUE(WaitFor(last->cached));
}

TEST(WorkerThreadTest, StoppingWithNotificationsPendingDropsThemAndLetsGoOfListeners) {
  auto journal = std::make_shared<test::Journal>();
  std::weak_ptr<RewardedLoadListener> pending;
  std::shared_ptr<RewardedAd> held;
  {
    // A 60 second delay keeps the load pending until the block ends and the network is destroyed.
    AdSettings settings = WorkerSettings(60);
    SimulatedAdNetwork network(settings);
    auto listener = std::make_shared<test::RewardedLoadRecorder>(journal);
    pending = listener;
    held = network.LoadRewarded(*network.NewRequest().SetSlotId(settings.slots.rewarded).Build(), listener);
  }
  // The ad handle is still held here, so an expired pointer shows that neither the network nor the
  // handle keeps the listener alive.
  EXPECT_TRUE(pending.expired());
  EXPECT_TRUE(journal->Take().empty());
  EXPECT_FALSE(held->IsReady());
}

}  // namespace
}  // namespace duv
