// The result windows' ad requests through the real ad client and facade over the simulated network.
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdsManager.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "tests/game/results/ResultsFixture.h"

namespace game::testing {
namespace {

class AdPaths : public ResultsFixture {
 protected:
  AdPaths() { withAds = true; }

  // From the launch scene until the client's preload has cached both kinds of video.
  void StartWithVideosReady() {
    StartFromLaunch();
    ASSERT_TRUE(GameMainUI::GetInstance(*engine)) << "the launch scene did not open the main scene";
    for (int i = 0; i < 60 * 30 && !(adFlags().rewardVideoAdLoadSuccess && adFlags().fullVideoAdLoadSuccess);
         ++i)
      Frames(1);
    ASSERT_TRUE(adFlags().fullVideoAdLoadSuccess && adFlags().rewardVideoAdLoadSuccess);
  }
  duv::SimulatedAdNetwork& network() { return engine->Get<duv::SimulatedAdNetwork>(); }
  int Shows(duv::AdKind kind) {
    int n = 0;
    for (const auto& s : network().Shows()) n += s.kind == kind;
    return n;
  }
  // The player closes the video on screen; its close reaches the game on the next frames.
  void CloseVideo() {
    ASSERT_TRUE(network().CloseShownAd());
    Frames(3);
  }
};

class ContinueVideo : public AdPaths, public ::testing::WithParamInterface<int> {};

// The continue button asks for a full-screen video on levels 3, 6, 9, … (the level of the battle won).
TEST_P(ContinueVideo, OnEveryThirdLevelOnly) {
  const int level = GetParam();
  StartWithVideosReady();
  hub().playerDatas.player_level = level;
  ShowVictory();
  Frames(30);
  Tap("SuccessUI/btn_jixu");
  Frames(2);
  EXPECT_EQ(Shows(duv::AdKind::FullScreen), level % 3 == 0 ? 1 : 0);
  EXPECT_EQ(hub().playerDatas.player_level, level + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, ContinueVideo, ::testing::Values(1, 2, 3, 4, 5, 6),
                         [](const auto& tc) { return "Level" + std::to_string(tc.param); });

// The doubled reward: a rewarded video, paid when it closes, and never a full-screen video.
TEST_F(AdPaths, DoubledRewardIsPaidWhenTheVideoCloses) {
  StartWithVideosReady();
  hub().playerDatas.player_level = 3;
  hub().fire_enemy_number = 2;
  const int before = Gold();
  SuccessUI& win = ShowVictory();
  Frames(30);
  Tap("SuccessUI/btn_ads");
  Frames(2);
  EXPECT_EQ(Shows(duv::AdKind::Rewarded), 1);
  EXPECT_TRUE(win.isShowing());
  EXPECT_EQ(Gold(), before);
  CloseVideo();
  EXPECT_EQ(Gold(), before + win.reward_beisu * 2 * win.single_gold);
  EXPECT_FALSE(win.isShowing());
  EXPECT_EQ(Shows(duv::AdKind::FullScreen), 0);
  EXPECT_EQ(hub().playerDatas.player_level, 4);
}

// Leaving the defeat window always asks for a full-screen video; the revive is a rewarded video.
TEST_F(AdPaths, DefeatExitShowsAFullScreenVideoAndReviveARewardedOne) {
  StartWithVideosReady();
  FailedUI& win = Fall();
  Frames(30);
  Tap("FailedUI/btn_ads");
  Frames(2);
  EXPECT_EQ(Shows(duv::AdKind::Rewarded), 1);
  CloseVideo();
  Seconds(0.5);
  EXPECT_FALSE(win.isShowing());
  EXPECT_TRUE(Steering());

  Fall();
  Frames(30);
  Tap("FailedUI/btn_exit");
  Frames(2);
  EXPECT_EQ(Shows(duv::AdKind::FullScreen), 1);
  EXPECT_EQ(Losses(), 2);
}

}  // namespace
}  // namespace game::testing
