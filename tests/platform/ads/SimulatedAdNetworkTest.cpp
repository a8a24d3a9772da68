// The simulated network in main-thread mode: fill, exact latency, shown ads, banners, show failures.
#include "platform/ads/SimulatedAdNetwork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/ads/AdRecorders.h"

namespace duv {
namespace {

using test::Journal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  // Replaces the network, so a test that needs other settings calls this again after SetUp and
  // gets a fresh clock, random sequence and screen. The journal is not replaced: entries that were
  // not taken before carry over.
  void Start(AdSettings s) {
    settings = s;
    network = std::make_unique<SimulatedAdNetwork>(settings);
  }
  void SetUp() override { Start(test::TestAdSettings()); }

  // Dereferences the built request without a check, so the slot must be a nine-digit id and the
  // network must not be refusing requests.
  AdRequest Request(const std::string& slot) { return *network->NewRequest().SetSlotId(slot).Build(); }
  std::shared_ptr<SplashAd> LoadSplash(double timeout = 3) {
    return network->LoadSplash(Request(settings.slots.splash),
                               std::make_shared<test::SplashLoadRecorder>(journal), timeout);
  }
  std::shared_ptr<RewardedAd> LoadRewarded() {
    return network->LoadRewarded(Request(settings.slots.rewarded),
                                 std::make_shared<test::RewardedLoadRecorder>(journal));
  }
  std::shared_ptr<FullScreenAd> LoadFullScreen() {
    return network->LoadFullScreen(Request(settings.slots.fullScreen),
                                   std::make_shared<test::FullScreenLoadRecorder>(journal));
  }
  // Returns nothing because a banner has no handle to show: it appears by itself once loaded, and
  // tests watch it through Screen().
  void LoadBanner(const std::string& slot) {
    network->LoadBanner(Request(slot), std::make_shared<test::BannerLoadRecorder>(journal),
                        std::make_shared<test::BannerShowRecorder>(journal));
  }
  // Moves the network's clock and takes everything in the journal, including entries left there by
  // an earlier plain Advance. After(0) moves no time but still delivers what is already due, such
  // as the report of a Show just made.
  std::vector<std::string> After(double seconds) {
    network->Advance(seconds);
    return journal->Take();
  }

  test::JournalPtr journal = std::make_shared<Journal>();
  AdSettings settings;
  std::unique_ptr<SimulatedAdNetwork> network;
};

// All four loads come due at the same moment, 0.5 s, and report in the order in which they were
// made. A banner without fill has its own notification, while the other kinds give error 20001.
// The 60 s step also shows that nothing follows later.
TEST_F(SimulatedAdNetworkTest, WithoutFillEveryKindReportsItsFailureAndNothingBecomesShowable) {
  AdSettings s = test::TestAdSettings();
  s.network.fillRate = 0;
  Start(s);
  auto splash = LoadSplash();
  auto rewarded = LoadRewarded();
  auto full = LoadFullScreen();
  LoadBanner(settings.slots.banner);
  EXPECT_THAT(After(60), ElementsAre("splash.load.error 20001", "rewarded.load.error 20001",
                                     "full.load.error 20001", "banner.load.fill_failure"));
  EXPECT_FALSE(splash->IsReady());
  EXPECT_FALSE(rewarded->IsReady());
  EXPECT_FALSE(full->IsReady());
  EXPECT_FALSE(network->Screen().bannerDisplayed);

  // Showing an ad that never became ready is answered by a report to the show listener, not by an
  // exception or by silence.
  rewarded->Show(std::make_shared<test::RewardedShowRecorder>(journal));
  EXPECT_THAT(After(0), ElementsAre("rewarded.show.show_failed 40020"));
  EXPECT_FALSE(network->Screen().shown);
}

TEST_F(SimulatedAdNetworkTest, VideosReportLoadedAfterTheLatencyAndCachedAfterTheCacheDelay) {
  auto rewarded = LoadRewarded();
  // Stepping to 1 ms before the moment and then onto it pins the latency from both sides: a report
  // that came early or late would fail one of the two checks.
  EXPECT_THAT(After(0.499), IsEmpty());
  EXPECT_THAT(After(0.001), ElementsAre("rewarded.load.loaded"));
  EXPECT_FALSE(rewarded->IsReady());  // loaded is not yet ready
  rewarded->Show(std::make_shared<test::RewardedShowRecorder>(journal));
  EXPECT_THAT(After(0), ElementsAre("rewarded.show.show_failed 40020"));
  EXPECT_THAT(After(0.199), IsEmpty());
  EXPECT_THAT(After(0.001), ElementsAre("rewarded.load.cached"));
  EXPECT_TRUE(rewarded->IsReady());
  // The steps so far add up to the latency plus the cache delay: 0.499 + 0.001 + 0.199 + 0.001 =
  // 0.7. The After(0) in between added nothing.
  EXPECT_DOUBLE_EQ(network->NowSeconds(), 0.7);

  // One long step delivers in time order, as many short ones would.
  auto full = LoadFullScreen();
  // The new latency holds only for later loads. The full-screen ad keeps 0.5 s and reports at 0.5
  // and 0.7, the second video at 1 and 1.2. Had the change reached the first load, both would
  // report loaded before either was cached.
  network->SetLoadLatency(1);
  auto second = LoadRewarded();
  EXPECT_THAT(After(5), ElementsAre("full.load.loaded", "full.load.cached", "rewarded.load.loaded",
                                    "rewarded.load.cached"));
}

TEST_F(SimulatedAdNetworkTest, SplashLoadsOrTimesOutAtExactlyItsMoment) {
  struct Case {
    double latency, timeout;
    double dueAt;
    const char* reported;
  };
  // When latency and timeout are equal, loading wins. With latency 4 and timeout 3, the timeout is
  // reported at 3 and the load that would have come at 4 is dropped.
  const Case cases[] = {
      {0.5, 3, 0.5, "splash.load.loaded"},
      {3, 3, 3, "splash.load.loaded"},
      {4, 3, 3, "splash.load.timeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported + std::string(" latency ") + std::to_string(c.latency));
    AdSettings s = test::TestAdSettings();
    s.network.loadLatencySeconds = c.latency;
    // A new network for each case sets the clock back to zero, so dueAt is measured from the load.
    Start(s);
    auto splash = LoadSplash(c.timeout);
    EXPECT_THAT(After(c.dueAt - 0.001), IsEmpty());
    EXPECT_THAT(After(0.001), ElementsAre(c.reported));
    EXPECT_THAT(After(10), IsEmpty());  // a timed-out splash does not load later
    EXPECT_EQ(splash->IsReady(), std::string(c.reported) == "splash.load.loaded");
  }
}

TEST_F(SimulatedAdNetworkTest, SameSeedGivesTheSameFillsAndAnotherSeedOthers) {
  auto fills = [&](std::uint64_t seed) {
    AdSettings s = test::TestAdSettings();
    s.network.fillRate = 0.5;
    s.network.seed = seed;
    // The network is rebuilt on each call, so the random sequence starts from the seed again.
    // Without this, the second run with seed 7 would go on where the first one stopped.
    Start(s);
    std::string outcome;
    for (int i = 0; i < 32; ++i) {
      LoadRewarded();
      // One second covers latency and cache delay, 0.7 s together, so each load is finished before
      // the next begins. A filled load ends with "cached" and an unfilled one with an error, so
      // the last entry tells them apart and the list is not empty.
      auto entries = After(1);
      outcome += entries.back() == "rewarded.load.cached" ? 'F' : '-';
    }
    return outcome;
  };
  const std::string first = fills(7);
  EXPECT_EQ(fills(7), first);
  EXPECT_NE(fills(8), first);
  // Both outcomes must occur among the 32 loads. Otherwise a network that ignored the fill rate
  // could give equal strings for the same seed and prove nothing.
  EXPECT_NE(first.find('F'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
}

// The video lasts 15 s. Closing at 14.999 counts as a skip and brings no reward, while at exactly
// 15 the video is complete and the reward verified. At 40 the reports are the same as at 15,
// because the finished video stays on screen until it is closed.
TEST_F(SimulatedAdNetworkTest, RewardedVideoCompletesOnlyByRunningItsFullLength) {
  struct Case {
    double closeAfter;
    std::vector<std::string> reports;  // from the show on
  };
  const Case cases[] = {
      {0, {"rewarded.show.shown", "rewarded.show.skipped", "rewarded.show.closed"}},
      {14.999, {"rewarded.show.shown", "rewarded.show.skipped", "rewarded.show.closed"}},
      {15,
       {"rewarded.show.shown", "rewarded.show.video_complete", "rewarded.show.reward_verified true",
        "rewarded.show.closed"}},
      {40,
       {"rewarded.show.shown", "rewarded.show.video_complete", "rewarded.show.reward_verified true",
        "rewarded.show.closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closeAfter);
    Start(test::TestAdSettings());
    auto rewarded = LoadRewarded();
    After(1);
    rewarded->Show(std::make_shared<test::RewardedShowRecorder>(journal));
    // The ad is used up by the call to Show itself, before the network has moved on or reported
    // anything.
    EXPECT_FALSE(rewarded->IsReady());
    // Plain Advance leaves the journal alone, so the reports from the show through the close are
    // taken together below and their order is checked as one list.
    network->Advance(c.closeAfter);
    AdScreenState screen = network->Screen();
    EXPECT_EQ(screen.shown, AdKind::Rewarded);  // a video waits for its close button
    EXPECT_EQ(screen.slotId, settings.slots.rewarded);
    // The countdown stops at zero: after 14.999 s it is 0.001, after 40 s it is 0 and not -25.
    EXPECT_NEAR(screen.countdownSeconds, c.closeAfter < 15 ? 15 - c.closeAfter : 0, 1e-9);
    EXPECT_EQ(screen.countdownDone, c.closeAfter >= 15);
    EXPECT_TRUE(network->CloseShownAd());
    EXPECT_THAT(After(100), ::testing::ElementsAreArray(c.reports));
    EXPECT_FALSE(network->Screen().shown);
    // With nothing on screen, closing returns false and has no ad to act on.
    EXPECT_FALSE(network->CloseShownAd());
  }
}

TEST_F(SimulatedAdNetworkTest, SplashLeavesByItselfWhenItsTimeIsOverOrIsSkipped) {
  auto splash = LoadSplash();
  After(1);
  splash->Show(std::make_shared<test::SplashShowRecorder>(journal));
  // The splash time is 5 s, so 1 ms is left here. The next step ends it without a call to
  // CloseShownAd, unlike a video.
  EXPECT_THAT(After(4.999), ElementsAre("splash.show.shown"));
  EXPECT_NEAR(network->Screen().countdownSeconds, 0.001, 1e-9);
  EXPECT_THAT(After(0.001), ElementsAre("splash.show.display_time_over", "splash.show.closed"));
  EXPECT_FALSE(network->Screen().shown);

  auto second = LoadSplash();
  After(1);
  second->Show(std::make_shared<test::SplashShowRecorder>(journal));
  // Closing after 1 of the 5 seconds is a skip, so "skipped" takes the place of
  // "display_time_over". The click before it leaves the splash on screen, which is why the close
  // still succeeds.
  network->Advance(1);
  EXPECT_TRUE(network->ClickShownAd());
  EXPECT_TRUE(network->CloseShownAd());
  EXPECT_THAT(After(10), ElementsAre("splash.show.shown", "splash.show.clicked", "splash.show.skipped",
                                     "splash.show.closed"));
}

TEST_F(SimulatedAdNetworkTest, FullScreenShowOptionsReachTheNetworkAndASecondShowFails) {
  auto full = LoadFullScreen();
  After(1);
  const AdSceneOptions options = {{AdSceneOption::kSceneType, AdSceneOption::kCustomScene},
                                  {AdSceneOption::kSceneDescription, "custom info"}};
  full->Show(std::make_shared<test::FullScreenShowRecorder>(journal), options);
  // Asked for before the first show has been reported. The first call has already used up the ad,
  // so this one ends in the same 40020 as an ad that never was ready.
  full->Show(std::make_shared<test::FullScreenShowRecorder>(journal), options);
  EXPECT_THAT(journal->Take(), IsEmpty());  // nothing is reported from inside a call

  EXPECT_THAT(After(0), ElementsAre("full.show.shown", "full.show.show_failed 40020"));
  // Show calls are recorded as they are made, so the failed second one is in the list too.
  ASSERT_EQ(network->Shows().size(), 2u);
  EXPECT_EQ(network->Shows()[0].kind, AdKind::FullScreen);
  EXPECT_EQ(network->Shows()[0].sceneOptions, options);
  EXPECT_EQ(network->Screen().sceneOptions, options);
  EXPECT_EQ(network->Screen().shown, AdKind::FullScreen);

  // Another ad cannot come on screen over it.
  auto rewarded = LoadRewarded();
  After(1);
  rewarded->Show(std::make_shared<test::RewardedShowRecorder>(journal));
  EXPECT_THAT(After(0), ElementsAre("rewarded.show.show_failed 40021"));
  // The show failed with 40021 because the screen was taken. Unlike an injected fault, this leaves
  // the ad ready for a later try.
  EXPECT_TRUE(rewarded->IsReady());

  EXPECT_TRUE(network->ClickShownAd());
  // One second has passed since the ad was shown, so 9 more reach the full-screen length of 10 s
  // exactly. The click is reported first because it was already due when this step began.
  EXPECT_THAT(After(9), ElementsAre("full.show.action_bar_clicked", "full.show.video_complete"));
  network->CloseShownAd();
  EXPECT_THAT(After(0), ElementsAre("full.show.closed"));
}

TEST_F(SimulatedAdNetworkTest, BannerDisplaysOnceLoadedAndDestroyLeavesNothing) {
  LoadBanner(settings.slots.banner);
  EXPECT_FALSE(network->Screen().bannerDisplayed);
  // Loaded and shown come at the same moment, with no show call in between.
  EXPECT_THAT(After(0.5), ElementsAre("banner.load.loaded", "banner.show.shown"));
  EXPECT_TRUE(network->Screen().bannerDisplayed);
  EXPECT_TRUE(network->ClickBanner());
  EXPECT_THAT(After(0), ElementsAre("banner.show.clicked"));
  network->DestroyBanner();
  EXPECT_FALSE(network->Screen().bannerDisplayed);
  EXPECT_FALSE(network->ClickBanner());

  // Destroyed while still loading: it never shows up.
  LoadBanner(settings.slots.banner);
  // Half of the 0.5 s latency, so the banner is destroyed before it could load. The 10 s that
  // follow must not bring it back.
  network->Advance(0.25);
  network->DestroyBanner();
  EXPECT_THAT(After(10), IsEmpty());
  EXPECT_FALSE(network->Screen().bannerDisplayed);
  network->DestroyBanner();  // with no banner at all
  // Each call counts: the one on a displayed banner, the one during loading and the one with no
  // banner at all.
  EXPECT_EQ(network->bannerDestroyCount(), 3);

  // A new load replaces the one before it; the player's close button dismisses it.
  LoadBanner(settings.slots.banner);
  network->Advance(0.25);
  LoadBanner(settings.slots.banner);
  // The replaced load would have come due 0.25 s into this step. Only one pair of entries appears,
  // so its report was dropped along with it.
  EXPECT_THAT(After(0.5), ElementsAre("banner.load.loaded", "banner.show.shown"));
  // Dismissing stands for the player's action and is reported to the show listener, whereas
  // DestroyBanner is the app's own call and reports nothing.
  EXPECT_TRUE(network->DismissBanner());
  EXPECT_THAT(After(0), ElementsAre("banner.show.dismissed"));
  EXPECT_FALSE(network->Screen().bannerDisplayed);
  // Loads that were destroyed or replaced stay in the record: one displayed, one destroyed early,
  // one replaced and the one that replaced it.
  EXPECT_EQ(network->Loads().size(), 4u);
}

// The slot ids are well formed, so the requests build. The mismatch of kind shows only once they
// are loaded, as error 40006 through the listener. For the banner this is "error" and not
// "fill_failure", which is kept for a lack of fill.
TEST_F(SimulatedAdNetworkTest, LoadAtAnotherKindsSlotIsAnError) {
  LoadBanner(settings.slots.rewarded);
  auto rewarded = network->LoadRewarded(Request(settings.slots.fullScreen),
                                        std::make_shared<test::RewardedLoadRecorder>(journal));
  EXPECT_THAT(After(5), ElementsAre("banner.load.error 40006", "rewarded.load.error 40006"));
  EXPECT_FALSE(rewarded->IsReady());
  EXPECT_FALSE(network->Screen().bannerDisplayed);
}

// The fault is set before Show and takes effect when the show would be reported. The step of 20 s
// is longer than the 15 s video, so it also proves that no "shown", "video_complete" or "closed"
// follows.
TEST_F(SimulatedAdNetworkTest, AnInjectedFaultReplacesShownAndUsesTheAdUp) {
  struct Case {
    ShowFault fault;
    const char* reported;
  };
  const Case cases[] = {
      {ShowFault::RenderFailure, "rewarded.show.render_failure 50001"},
      {ShowFault::VideoError, "rewarded.show.video_error 50001"},
      {ShowFault::FillFailure, "rewarded.show.fill_failure"},
      {ShowFault::ShowFailed, "rewarded.show.show_failed 50001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    Start(test::TestAdSettings());
    auto rewarded = LoadRewarded();
    After(1);
    network->FailNextShow(AdKind::Rewarded, c.fault);
    rewarded->Show(std::make_shared<test::RewardedShowRecorder>(journal));
    EXPECT_THAT(After(20), ElementsAre(c.reported));
    EXPECT_FALSE(network->Screen().shown);
    // A faulted show still consumes the ad, so trying again takes a new load.
    EXPECT_FALSE(rewarded->IsReady());

    auto next = LoadRewarded();  // the fault was for one show only
    After(1);
    next->Show(std::make_shared<test::RewardedShowRecorder>(journal));
    EXPECT_THAT(After(0), ElementsAre("rewarded.show.shown"));
  }
}

TEST_F(SimulatedAdNetworkTest, RecordsWhatTheAppAskedFor) {
  network->SetSplashFallback({1, settings.splashAndroidAppId, settings.splashAndroidAdsId});
  LoadSplash(3);
  LoadRewarded();
  // No time has passed yet: the network records the fallback and the loads when the calls are
  // made, not when they are delivered.
  ASSERT_TRUE(network->splashFallback());
  EXPECT_EQ(network->splashFallback()->networkType, 1);
  EXPECT_EQ(network->splashFallback()->appId, settings.splashAndroidAppId);
  EXPECT_EQ(network->splashFallback()->slotId, settings.splashAndroidAdsId);
  auto loads = network->Loads();
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].kind, AdKind::Splash);
  EXPECT_EQ(loads[0].timeoutSeconds, 3);
  EXPECT_EQ(loads[1].kind, AdKind::Rewarded);
  EXPECT_EQ(loads[1].request.slotId, settings.slots.rewarded);
}

// The caller may keep an ad longer than the network that made it. The ad is ready just before the
// reset, so its turning unready can come only from the network being gone.
TEST_F(SimulatedAdNetworkTest, AdsHeldPastTheNetworkGoDeadQuietly) {
  auto rewarded = LoadRewarded();
  After(1);
  ASSERT_TRUE(rewarded->IsReady());
  auto listener = std::make_shared<test::RewardedShowRecorder>(journal);
  network.reset();
  EXPECT_FALSE(rewarded->IsReady());
  rewarded->Show(listener);
  // Read straight from the journal because After would use the network, which no longer exists.
  EXPECT_THAT(journal->Take(), IsEmpty());
  // Only the local variable still holds the listener, so the dead ad did not keep it for a report
  // that can never come.
  EXPECT_EQ(listener.use_count(), 1);
}

}  // namespace
}  // namespace duv
