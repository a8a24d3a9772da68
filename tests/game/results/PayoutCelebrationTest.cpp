// The victory's payout sends coins to the home screen's gold counter; the celebration outlives the window
// and leaves nothing behind.
#include <gtest/gtest.h>

#include "game/data/DataEvets.h"
#include "game/menus/Celebration.h"
#include "tests/game/results/ResultsFixture.h"

namespace game::testing {
namespace {

class PayoutCelebration : public ResultsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PayoutCelebration, CoinsFlyHomeAndAllIsGoneWhenTheyLand) {
  const bool video = GetParam();
  StartMain();
  SuccessUI& win = ShowVictory();
  Frames(30);
  ASSERT_FALSE(win.celebration().playing());
  if (video) {
    Tap("SuccessUI/btn_ads");
    EXPECT_FALSE(win.celebration().playing()) << "nothing is paid before the video's reward";
    Broadcast(DataEvets::ads_reward_double_event);
    Frames(1);
  } else {
    Tap("SuccessUI/btn_jixu");
  }
  EXPECT_FALSE(win.isShowing()) << "the window goes at once, as before";
  ASSERT_TRUE(win.celebration().playing());
  duv::UiComponent* layer = win.celebration().layer();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->visibleInTree());

  duv::UiObject* counter = hub().gcom_main_ui->GetChild("txt_gold");
  ASSERT_NE(counter, nullptr);
  Seconds(Celebration::kSeconds + 0.1);
  EXPECT_FALSE(win.celebration().playing());
  EXPECT_EQ(ui().GetChild(Celebration::kLayerName), nullptr);
  EXPECT_EQ(counter->scale(), (duv::Vec2{1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Paths, PayoutCelebration, ::testing::Bool(),
                         [](const auto& path) { return path.param ? "Video" : "Continue"; });

}  // namespace
}  // namespace game::testing
