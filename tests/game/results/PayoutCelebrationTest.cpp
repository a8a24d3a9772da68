// The victory's payout sends coins to the home screen's gold counter, which counts up to the new total as
// they land; a multiplied payout is stamped "xN" and throws more. The celebration outlives the window and
// leaves nothing behind.
#include <gtest/gtest.h>

#include "game/data/DataEvets.h"
#include "game/data/MoneyDataChange.h"
#include "game/menus/Celebration.h"
#include "platform/ui/UiText.h"
#include "tests/game/results/ResultsFixture.h"

namespace game::testing {
namespace {

// One victory is played out twice, and the bool picks how it is paid: false taps continue, true
// taps the video button and then broadcasts the reward event. Both paths meet in the same checks,
// first that the celebration plays on after its window is hidden, then that nothing of it remains.
class PayoutCelebration : public ResultsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PayoutCelebration, CoinsFlyHomeAndAllIsGoneWhenTheyLand) {
  const bool video = GetParam();
  StartMain();
  SuccessUI& win = ShowVictory();
  Frames(30);
  ASSERT_FALSE(win.celebration().playing());
  const int before = MoneyDataChange::OnGetTotalGold(*engine);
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
  const int multiplier = video ? win.reward_beisu : 1;
  const int total = MoneyDataChange::OnGetTotalGold(*engine);
  int coins = 0;
  std::string stamp;
  duv::UiText* ticker = nullptr;
  for (std::size_t i = 0; i < layer->numChildren(); ++i) {
    duv::UiObject& o = layer->GetChildAt(i);
    if (o.name() == "CoinGlyph") ++coins;
    if (duv::UiText* t = o.AsText(); t && t->text().starts_with("x")) stamp = t->text();
    if (duv::UiText* t = o.AsText(); t && !t->text().starts_with("x")) ticker = t;
  }
  EXPECT_EQ(coins, 9 * std::min(multiplier, 3)) << "a bigger payout throws more coins";
  EXPECT_EQ(stamp, video ? "x" + std::to_string(multiplier) : "") << "only a multiplied payout is stamped";
  ASSERT_NE(ticker, nullptr) << "a number counts over the counter";
  EXPECT_EQ(counter->AsText()->text(), std::to_string(total)) << "the counter keeps the total as set";
  EXPECT_EQ(counter->alpha(), 0.0f) << "hidden under the count";
  // Half way the coins are landing: the count is on its way up.
  Seconds(Celebration::kSeconds / 2);
  const int halfway = std::stoi(ticker->text());
  EXPECT_GT(halfway, before) << "counting from the total before the payout";
  EXPECT_LT(halfway, total);

  Seconds(Celebration::kSeconds / 2 + 0.1);
  EXPECT_FALSE(win.celebration().playing());
  EXPECT_EQ(ui().GetChild(Celebration::kLayerName), nullptr);
  EXPECT_EQ(counter->scale(), (duv::Vec2{1, 1}));
  EXPECT_EQ(counter->alpha(), 1.0f);
  EXPECT_EQ(counter->AsText()->text(), std::to_string(total));
}

// The card comes in: smaller at first, whole and still soon after.
// The card comes in under falling confetti: smaller at first, whole and still soon after; the confetti
// reaches the bottom and goes.
class VictoryCard : public ResultsFixture {};

TEST_F(VictoryCard, ScalesInUnderConfetti) {
  StartMain();
  SuccessUI& win = ShowVictory();
  ASSERT_NE(win.contentPane(), nullptr);
  EXPECT_LT(win.contentPane()->scale().x, 0.9f);
  ASSERT_TRUE(win.confetti().playing());
  duv::UiComponent* layer = win.confetti().layer();
  ASSERT_NE(layer, nullptr);
  EXPECT_GT(layer->numChildren(), 20u);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(win.contentPane()->scale().x, 1.0f);
  EXPECT_FLOAT_EQ(win.contentPane()->scale().y, 1.0f);
  int onScreen = 0;
  for (std::size_t i = 0; i < layer->numChildren(); ++i) {
    const duv::UiRect r = layer->GetChildAt(i).worldRect();
    if (r.y > 0 && r.y < ui().height()) ++onScreen;
  }
  EXPECT_GT(onScreen, 10) << "falling over the screen";
  Seconds(1.6);
  EXPECT_FALSE(win.confetti().playing());
  EXPECT_EQ(ui().GetChild(Celebration::kLayerName), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Paths, PayoutCelebration, ::testing::Bool(),
                         [](const auto& path) { return path.param ? "Video" : "Continue"; });

}  // namespace
}  // namespace game::testing
