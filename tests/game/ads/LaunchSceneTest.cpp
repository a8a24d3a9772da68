// The launch scene: the move on to the main scene, the facade's first-run defaults, what survives the move,
// the on-screen ad overlay, and the whole reward road with notifications from the network's own thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/prefs/Preferences.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::testing {
namespace {

using duv::AdKind;
using ::testing::SizeIs;
using ::testing::StartsWith;

// Adds path-based lookups in the UI tree to the ads fixture, plus a frame pump for notifications
// whose arrival is not tied to game time.
class LaunchSceneTest : public AdsFixture {
 protected:
  duv::UiRoot& ui() { return engine->Get<duv::UiRoot>(); }
  // A missing object and a hidden one both give false, so a negative check here does not prove the
  // object was destroyed.
  bool Visible(const char* path) {
    duv::UiObject* o = ui().FindByPath(path);
    return o && o->visibleInTree();
  }
  std::string Text(const char* path) {
    duv::UiObject* o = ui().FindByPath(path);
    return o && o->AsText() ? o->AsText()->text() : "<none>";
  }
  // Runs frames until `done`, with a generous real-time bound so that a lost notification fails, not hangs.
  bool PumpUntil(const std::function<bool()>& done) {
    // The limit is wall-clock time, because frames can run much faster than another thread
    // delivers. The condition is tested before the first frame, so one that already holds runs
    // none.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      Frames(1);
      // Leaves the network's thread real time to work between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

TEST_F(LaunchSceneTest, TheMainSceneOpensTwoAndAHalfSecondsAfterTheFirstFrameSplashOrNot) {
  for (const char* fill : {"1", "0"}) {
    SCOPED_TRACE(std::string("fill ") + fill);
    Start({{"fill", fill}});
    EXPECT_TRUE(Visible("Launch"));
    EXPECT_EQ(Text("Launch/txt_title"), "陀螺大作战");
    Seconds(1.25);
    double bar = ui().FindByPath("Launch/bar_loading")->AsProgressBar()->percent();
    EXPECT_NEAR(bar, 0.5, 0.05);

    Seconds(2.45 - 1.25);
    EXPECT_EQ(mainBuilds, 0);
    EXPECT_EQ(network().Screen().shown.has_value(), fill == std::string("1")) << "the splash is on screen";
    Seconds(0.1);
    EXPECT_EQ(mainBuilds, 1);
    EXPECT_EQ(engine->activeSceneIndex(), 1);

    // The ads object and everything on it lives on; the launch scene's own objects are gone.
    EXPECT_NE(engine->FindByName("Ads"), nullptr);
    EXPECT_NE(AdsManager::GetInstance(*engine), nullptr);
    EXPECT_NE(AdsPangleManager::Instance(*engine), nullptr);
    EXPECT_TRUE(engine->Get<duv::Events>().HasListener("Send_reward"));
    EXPECT_EQ(engine->mainCamera(), nullptr);
    EXPECT_EQ(ui().GetChild("Launch"), nullptr);
    Seconds(8);
    EXPECT_THAT(Loads(AdKind::Rewarded), SizeIs(1)) << "the preload timer goes on in the main scene";
  }
}

TEST_F(LaunchSceneTest, TheFacadeWritesTheTuningDefaultsOnlyWhereNoValueIsStored) {
  struct Case {
    bool stored;
    int enemyNumber;
    float sceneSize;
  };
  for (Case c : {Case{false, 1, 2.0f}, Case{true, 7, 3.5f}}) {
    SCOPED_TRACE(c.stored ? "values stored" : "first run");
    // Must be set before Start, since the facade looks for stored values during launch. On the
    // first-run pass it stores nothing, and the case's numbers are then the expected defaults.
    beforeLaunch = [&] {
      if (!c.stored) return;
      engine->Get<duv::Preferences>().SetInt("enemy_number", c.enemyNumber);
      engine->Get<duv::Preferences>().SetFloat("scene_size", c.sceneSize);
    };
    Start();
    EXPECT_EQ(engine->Get<duv::Preferences>().GetInt("enemy_number"), c.enemyNumber);
    EXPECT_FLOAT_EQ(engine->Get<duv::Preferences>().GetFloat("scene_size"), c.sceneSize);
  }
}

TEST_F(LaunchSceneTest, TheOverlayShowsTheAdOnScreenAndItsCloseButtonEndsIt) {
  Start();
  UntilVideosCached();
  Listen("ads_fuhuo_evt");
  facade().GameShowReward("ads_fuhuo_evt");
  Frames(1);
  ASSERT_TRUE(Visible("AdScreen"));
  EXPECT_EQ(Text("AdScreen/txt_kind"), "激励视频");
  EXPECT_THAT(Text("AdScreen/txt_countdown"), StartsWith("广告 "));
  EXPECT_EQ(ui().FindByPath("AdScreen")->sortingOrder(), 1000);

  ASSERT_TRUE(ui().Click("AdScreen/btn_close").clicked);
  Frames(2);
  EXPECT_FALSE(network().Screen().shown);
  EXPECT_FALSE(Visible("AdScreen"));
  EXPECT_EQ(fired["ads_fuhuo_evt"], 1);

  facade().UI_ShowBanner();
  Seconds(1);
  ASSERT_TRUE(Visible("AdBanner"));
  duv::UiRect strip = ui().FindByPath("AdBanner")->worldRect();
  EXPECT_FLOAT_EQ(strip.y + strip.height, ui().height()) << "at the bottom";
  // A 20:9 window: on its own bottom edge, across its width.
  ui().SetWindowExtent({0, -240, 1080, 2400});
  Frames(1);
  strip = ui().FindByPath("AdBanner")->worldRect();
  EXPECT_FLOAT_EQ(strip.y + strip.height, 2160) << "at the window's bottom, not the design surface's";
  EXPECT_FLOAT_EQ(strip.width, 1080);
  // A full-screen video covers the banner: it is the one ad on screen meanwhile, and the banner comes back.
  facade().UI_ShowFullscreenVideo();
  Frames(1);
  ASSERT_TRUE(Visible("AdScreen"));
  EXPECT_FALSE(Visible("AdBanner"));
  ASSERT_TRUE(ui().Click("AdScreen/btn_close").clicked);
  Frames(2);
  EXPECT_TRUE(Visible("AdBanner"));
  facade().UI_HideBanner();
  Frames(1);
  EXPECT_FALSE(Visible("AdBanner"));
}

TEST_F(LaunchSceneTest, NotificationsFromTheNetworksThreadReachTheRewardOnTheFrameLoop) {
  Start({{"load_latency_seconds", "0.01"}, {"cache_delay_seconds", "0.01"}, {"splash_seconds", "0.05"}},
        /*workerThread=*/true);
  ASSERT_TRUE(network().deliversOnWorkerThread());
  Listen("ads_reward_double_event");

  // The splash loads, is shown by the poll and closes itself.
  ASSERT_TRUE(PumpUntil([&] { return !Shows(AdKind::Splash).empty() && !network().Screen().shown; }));
  Seconds(10.1);  // the first preload
  ASSERT_TRUE(PumpUntil([this] { return adFlags().rewardVideoAdLoadSuccess.load(); }));

  facade().GameShowReward("ads_reward_double_event");
  ASSERT_THAT(Shows(AdKind::Rewarded), SizeIs(1));
  ASSERT_TRUE(network().CloseShownAd());
  ASSERT_TRUE(PumpUntil([&] { return fired["ads_reward_double_event"] > 0; }));
  Frames(5);
  EXPECT_EQ(fired["ads_reward_double_event"], 1);
}

}  // namespace
}  // namespace game::testing
