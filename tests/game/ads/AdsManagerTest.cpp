// The ad client through the facade: preload timing, what each request carries, rewarded and full-screen
// shows, the splash poll, the banner, refused requests and the hand-over of closes to the frame loop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ads/AdsManagerListeners.h"
#include "game/data/DataEvets.h"
#include "platform/ui/Ui.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::testing {
namespace {

using duv::AdKind;
using ::testing::SizeIs;

using AdsManagerTest = AdsFixture;

TEST_F(AdsManagerTest, VideosArePreloadedFirstAfterTenSecondsThenEveryTwentyWhileNotCached) {
  Start({{"fill", "0"}});  // nothing is ever cached, so every tick loads again
  EXPECT_THAT(Loads(AdKind::Splash), SizeIs(1)) << "the splash is requested on the first frame";
  struct Case {
    double at;  // seconds after the first frame
    std::size_t loads;
  };
  double now = 0;
  for (Case c : {Case{9.9, 0}, Case{10.1, 1}, Case{29.9, 1}, Case{30.1, 2}, Case{50.1, 3}}) {
    Seconds(c.at - now);
    now = c.at;
    EXPECT_THAT(Loads(AdKind::Rewarded), SizeIs(c.loads)) << "at " << c.at << " s";
    EXPECT_THAT(Loads(AdKind::FullScreen), SizeIs(c.loads)) << "at " << c.at << " s";
  }
}

TEST_F(AdsManagerTest, CachedVideosAreNotLoadedAgainByLaterTicks) {
  Start();
  UntilVideosCached();
  Seconds(60);
  EXPECT_THAT(Loads(AdKind::Rewarded), SizeIs(1));
  EXPECT_THAT(Loads(AdKind::FullScreen), SizeIs(1));
}

TEST_F(AdsManagerTest, EveryLoadCarriesItsSlotAndSettings) {
  Start();
  facade().GameShowReward("unused");
  facade().UI_ShowFullscreenVideo();
  facade().UI_ShowBanner();
  const duv::AdSlotIds& slots = settings().slots;

  auto splash = Loads(AdKind::Splash);
  ASSERT_THAT(splash, SizeIs(1));
  EXPECT_EQ(splash[0].request.slotId, slots.splash);
  EXPECT_EQ(splash[0].request.expressIfPossible, true);
  EXPECT_EQ(splash[0].request.expressViewSize, (duv::AdExpressViewSize{1080, 1920}));
  EXPECT_EQ(splash[0].timeoutSeconds, 3);
  auto fallback = network().splashFallback();
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->networkType, 1);
  EXPECT_EQ(fallback->appId, settings().splashAndroidAppId);
  EXPECT_EQ(fallback->slotId, settings().splashAndroidAdsId);

  auto rewarded = Loads(AdKind::Rewarded);
  ASSERT_THAT(rewarded, SizeIs(1));
  const duv::AdRequest& r = rewarded[0].request;
  EXPECT_EQ(r.slotId, slots.rewarded);
  EXPECT_EQ(r.imageSize, (duv::AdImageSize{1080, 1920}));
  EXPECT_EQ(r.rewardName, "金币");
  EXPECT_EQ(r.rewardAmount, 3);
  EXPECT_EQ(r.userId, "user123");
  EXPECT_EQ(r.mediaExtra, "media_extra");
  EXPECT_EQ(r.expressIfPossible, true);
  EXPECT_EQ(r.videoOption, (duv::VideoOption{duv::VideoOption::Purpose::RewardedVideo, true, false}));

  auto full = Loads(AdKind::FullScreen);
  ASSERT_THAT(full, SizeIs(1));
  EXPECT_EQ(full[0].request.slotId, slots.fullScreen);
  EXPECT_EQ(full[0].request.imageSize, (duv::AdImageSize{1080, 1920}));
  EXPECT_EQ(full[0].request.expressIfPossible, std::nullopt);
  EXPECT_EQ(full[0].request.videoOption, (duv::VideoOption{duv::VideoOption::Purpose::General, false, true}));

  auto banner = Loads(AdKind::Banner);
  ASSERT_THAT(banner, SizeIs(1));
  EXPECT_EQ(banner[0].request.slotId, slots.banner);
  EXPECT_EQ(banner[0].request.autoRefreshSeconds, 10);
  EXPECT_EQ(banner[0].request.imageSize, (duv::AdImageSize{600, 90}));

  EXPECT_EQ(network().adManagerFetchCount(), 1) << "the Android-side manager is fetched once and kept";
}

TEST_F(AdsManagerTest, ARewardRequestWithNothingCachedOnlyLoads) {
  Start();
  Listen("ads_fuhuo_evt");
  facade().GameShowReward("ads_fuhuo_evt");
  EXPECT_THAT(Loads(AdKind::Rewarded), SizeIs(1));
  EXPECT_THAT(Shows(AdKind::Rewarded), SizeIs(0));
  Seconds(0.95);  // "loaded" came at 0.8 s, "cached" is due at 1.1 s: loaded is not ready
  EXPECT_FALSE(adFlags().rewardVideoAdLoadSuccess);
  Seconds(0.55);  // cached meanwhile, but nobody asks again
  EXPECT_TRUE(adFlags().rewardVideoAdLoadSuccess);
  EXPECT_THAT(Shows(AdKind::Rewarded), SizeIs(0));
  EXPECT_EQ(fired["ads_fuhuo_evt"], 0);
}

TEST_F(AdsManagerTest, WithOneVideoCachedTheFirstRequestShowsItAndTheSecondOnlyLoads) {
  Start();
  UntilVideosCached();
  Listen("first");
  Listen("second");
  facade().GameShowReward("first");
  EXPECT_THAT(Shows(AdKind::Rewarded), SizeIs(1));
  EXPECT_FALSE(adFlags().rewardVideoAdLoadSuccess) << "cleared at the show call";
  facade().GameShowReward("second");
  EXPECT_THAT(Shows(AdKind::Rewarded), SizeIs(1));
  EXPECT_THAT(Loads(AdKind::Rewarded), SizeIs(2));

  // The close carries the latest name, once.
  ASSERT_TRUE(network().CloseShownAd());
  Frames(3);
  EXPECT_EQ(fired["first"], 0);
  EXPECT_EQ(fired["second"], 1);
}

TEST_F(AdsManagerTest, TheCachedVideoIsShownThoughALaterLoadIsStillInFlight) {
  Start();
  facade().GameShowReward("a");  // load A, cached at about 1.1 s
  Seconds(0.5);
  facade().GameShowReward("b");  // load B, cached at about 1.6 s
  Seconds(0.5);
  ASSERT_TRUE(network().CloseShownAd()) << "the launch splash, out of the way";
  Seconds(0.25);
  ASSERT_TRUE(adFlags().rewardVideoAdLoadSuccess);
  facade().GameShowReward("c");
  EXPECT_EQ(network().Screen().shown, AdKind::Rewarded);
}

TEST_F(AdsManagerTest, ARequestThatFoundNothingIsReplacedByTheNextOne) {
  Start();
  Listen(DataEvets::ads_shop_item);
  Listen(DataEvets::ads_reward_double_event);
  facade().GameShowReward(DataEvets::ads_shop_item);  // nothing cached yet: only a load
  Seconds(7);  // cached meanwhile, and the launch splash is off the screen again
  facade().GameShowReward(DataEvets::ads_reward_double_event);
  ASSERT_EQ(network().Screen().shown, AdKind::Rewarded);
  ASSERT_TRUE(network().CloseShownAd());
  Frames(3);
  EXPECT_EQ(fired[DataEvets::ads_shop_item], 0);
  EXPECT_EQ(fired[DataEvets::ads_reward_double_event], 1);
  EXPECT_EQ(facade().event_reward, DataEvets::ads_reward_double_event) << "the name is kept after use";
}

TEST_F(AdsManagerTest, AVideoClosedAtOnceStillRewardsOnTheNextFrame) {
  Start();
  UntilVideosCached();
  Listen("ads_shop_item");
  facade().GameShowReward("ads_shop_item");
  Frames(1);                              // "shown"
  ASSERT_TRUE(network().CloseShownAd());  // long before the video's end: skipped, then closed
  Frames(1);  // the close arrives at the start of this frame, the frame step broadcasts
  EXPECT_EQ(fired["ads_shop_item"], 1);
  EXPECT_TRUE(engine->log().Contains("发送奖励======================"));
  Frames(10);
  EXPECT_EQ(fired["ads_shop_item"], 1);
}

TEST_F(AdsManagerTest, SeveralClosesBetweenTwoFramesGiveOneSendReward) {
  Start();
  ExpectLoggedError("no reward event was requested");  // no video was asked for; only the count matters here
  Listen("Send_reward");
  AdsRewardedShowListener a(AdsManager::GetInstance(*engine)->sharedFlags());
  AdsRewardedShowListener b(AdsManager::GetInstance(*engine)->sharedFlags());
  a.OnClosed();
  b.OnClosed();
  EXPECT_EQ(fired["Send_reward"], 0) << "listeners never broadcast themselves";
  Frames(1);
  EXPECT_EQ(fired["Send_reward"], 1);
  Frames(1);
  EXPECT_EQ(fired["Send_reward"], 1);
}

TEST_F(AdsManagerTest, AFullScreenRequestShowsAgainUntilTheShownReport) {
  Start();
  UntilVideosCached();
  facade().UI_ShowFullscreenVideo();
  facade().UI_ShowFullscreenVideo();  // the flag clears only at the SDK's report
  auto shows = Shows(AdKind::FullScreen);
  ASSERT_THAT(shows, SizeIs(2));
  EXPECT_EQ(shows[0].sceneOptions,
            (duv::AdSceneOptions{{duv::AdSceneOption::kSceneType, "0"},
                                 {duv::AdSceneOption::kSceneDescription, "custom info"}}));
  EXPECT_THAT(Loads(AdKind::FullScreen), SizeIs(1));

  Frames(1);  // "shown"
  EXPECT_FALSE(adFlags().fullVideoAdLoadSuccess);
  facade().UI_ShowFullscreenVideo();
  EXPECT_THAT(Shows(AdKind::FullScreen), SizeIs(2));
  EXPECT_THAT(Loads(AdKind::FullScreen), SizeIs(2));
}

TEST_F(AdsManagerTest, ASplashThatLoadsLateIsShownOnceWhenItArrives) {
  Start({{"load_latency_seconds", "2.5"}});
  Seconds(2.4);
  EXPECT_THAT(Shows(AdKind::Splash), SizeIs(0));
  Seconds(0.3);  // loaded at 2.5 s; the next poll, at most 0.1 s later, shows it
  EXPECT_THAT(Shows(AdKind::Splash), SizeIs(1));
  EXPECT_EQ(network().Screen().shown, AdKind::Splash);
  Seconds(20);  // it closes itself; the poll has ended
  EXPECT_THAT(Shows(AdKind::Splash), SizeIs(1));
  EXPECT_FALSE(adFlags().splashAdLoadSuccess);
}

TEST_F(AdsManagerTest, TheBannerIsRequestedAndDestroyedLoadedOrNot) {
  Start();
  facade().UI_ShowBanner();
  Seconds(1);
  EXPECT_TRUE(network().Screen().bannerDisplayed);
  facade().UI_HideBanner();
  EXPECT_FALSE(network().Screen().bannerDisplayed);

  facade().UI_ShowBanner();
  facade().UI_HideBanner();  // before it has loaded
  Seconds(2);
  EXPECT_FALSE(network().Screen().bannerDisplayed);
  EXPECT_EQ(network().bannerDestroyCount(), 2);
  EXPECT_THAT(Loads(AdKind::Banner), SizeIs(2));
}

TEST_F(AdsManagerTest, ARequestBuilderThatGivesNothingMakesNoLoad) {
  Start({{"refuse_requests", "true"}});
  Seconds(10.5);
  facade().GameShowReward("ads_fuhuo_evt");
  facade().UI_ShowFullscreenVideo();
  facade().UI_ShowBanner();
  Seconds(2);
  EXPECT_THAT(network().Loads(), SizeIs(0));
  EXPECT_FALSE(adFlags().rewardVideoAdLoadSuccess);
  EXPECT_FALSE(adFlags().fullVideoAdLoadSuccess);
  EXPECT_FALSE(adFlags().splashAdLoadSuccess);
}

// The game never lets these happen; if one does, the frame goes on and an error line says why.
TEST_F(AdsManagerTest, AStrayCloseDoesNotEndTheFrame) {
  struct Case {
    const char* what;
    std::string event;     // as a request would have stored it
    bool facadeListening;  // false: nobody hears "Send_reward"
    const char* logged;
  };
  for (const Case& c : {Case{"no request yet", "", true, "no reward event was requested"},
                        Case{"nobody hears the event", "nobody", true, "\"nobody\", which has no listener"},
                        Case{"facade disabled", "x", false, "\"Send_reward\", which has no listener"}}) {
    SCOPED_TRACE(c.what);
    Start();
    ExpectLoggedError(c.logged);
    facade().event_reward = c.event;
    if (!c.facadeListening) facade().SetEnabled(false);
    adFlags().sendRewardVideo = true;
    EXPECT_NO_THROW(Frames(1));
    EXPECT_FALSE(adFlags().sendRewardVideo);
  }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(AdsManagerTest, ARewardButtonWaitsUntilAVideoIsCachedAndBecomesReadyByItself) {
  Start();
  auto& ui = engine->Get<duv::UiRoot>();
  ui.AddPackageFromText(R"({"package": "W", "items": [
    {"name": "SuccessUI", "kind": "component", "width": 1080, "height": 1920,
     "children": [{"kind": "button", "name": "btn_ads", "width": 700, "height": 150, "title": "x3"}]}]})",
                        "reward window");
  duv::UiComponent& window = ui.CreateComponent("W", "SuccessUI");
  ui.AddChild(window);
  auto& button = window.Child<duv::UiButton>("btn_ads");
  Frames(1);
  EXPECT_TRUE(button.loading()) << "no video yet";
  UntilVideosCached();
  EXPECT_FALSE(button.loading()) << "ready as soon as one is cached, with nothing tapped";
  facade().GameShowReward("OnRewardDouble");
  Frames(1);
  EXPECT_TRUE(button.loading()) << "the cached video was taken: waiting for the next";
}

}  // namespace
}  // namespace game::testing
