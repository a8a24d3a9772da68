// The battle HUD's counts, refreshed every frame, and the tip boxes that centre themselves and go away alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/ArenaScreens.h"
#include "game/menus/BattleUI.h"
#include "game/menus/TipBoxUI.h"
#include "tests/game/support/GameFixture.h"

namespace game::testing {
namespace {

using HudTest = GameFixture;
using TipBoxTest = GameFixture;

TEST_F(HudTest, ShowsTheCountsEveryFrameAndTakesItsAnimationWhenShown) {
  prefs().SetInt("OpenStartUI", 1);
  StartMain();
  EXPECT_FALSE(HudT0());
  hub().enemy_total_number = 5;
  hub().fire_enemy_number = 0;
  ShowBattleHud(*engine);
  Frames(1);
  EXPECT_EQ(Text("BattleUI/txt_duishou"), "敌人：5");
  EXPECT_EQ(Text("BattleUI/txt_jisha"), "击杀：0");
  EXPECT_FALSE(Visible("BattleUI/n5"));
  ASSERT_TRUE(HudT0());
  EXPECT_EQ(HudT0()->name(), "t0");

  hub().enemy_total_number = 4;
  hub().fire_enemy_number = 1;
  Frames(1);
  EXPECT_EQ(Text("BattleUI/txt_duishou"), "敌人：4");
  EXPECT_EQ(Text("BattleUI/txt_jisha"), "击杀：1");

  // Hidden, it stops refreshing; shown again it is the same window and hides "n5" again.
  BattleUI* hud = hub().gcom_battleui.get();
  HideBattleHud(*engine);
  hud->contentPane()->Child<duv::UiObject>("n5").SetVisible(true);
  hub().enemy_total_number = 3;
  Frames(1);
  EXPECT_EQ(hud->contentPane()->Child<duv::UiText>("txt_duishou").text(), "敌人：4");
  ShowBattleHud(*engine);
  EXPECT_EQ(hub().gcom_battleui.get(), hud);
  Frames(1);
  EXPECT_EQ(Text("BattleUI/txt_duishou"), "敌人：3");
  EXPECT_FALSE(Visible("BattleUI/n5"));
}

// Returns borrowed pointers in child order; they must not be used once their tip has gone.
std::vector<duv::UiObject*> TipBoxes(duv::UiRoot& ui) {
  std::vector<duv::UiObject*> out;
  for (std::size_t i = 0; i < ui.numChildren(); ++i)
    if (dynamic_cast<TipBoxUI*>(&ui.GetChildAt(i))) out.push_back(&ui.GetChildAt(i));
  return out;
}

TEST_F(TipBoxTest, SeveralTipsCentreThemselvesAndEachGoesWhenItsAnimationEnds) {
  prefs().SetInt("OpenStartUI", 1);
  StartMain();
  hub().OnSendTips("金币不足");
  Seconds(0.5);
  hub().OnSendTips("请先购买上一个陀螺");
  hub().OnSendTips("购买成功");
  auto tips = TipBoxes(ui());
  ASSERT_EQ(tips.size(), 3u);
  for (duv::UiObject* tip : tips) {
    EXPECT_FLOAT_EQ(tip->x(), (ui().width() - tip->width()) * 0.5f);
    EXPECT_FLOAT_EQ(tip->y(), (ui().height() - tip->height()) * 0.5f);
    EXPECT_FLOAT_EQ(tip->z(), -1000);
    EXPECT_EQ(tip->sortingOrder(), 1);
  }
  EXPECT_EQ(tips[0]->AsComponent()->Child<duv::UiText>("title").text(), "金币不足");
  EXPECT_EQ(tips[2]->AsComponent()->Child<duv::UiText>("title").text(), "购买成功");

  // The duration must be read now, while the first tip still exists.
  const double life = tips[0]->AsComponent()->GetTransition("t_noads")->duration();
  EXPECT_NEAR(life, 1.5, 0.2);
  // With a life of 1.5 s this waits 1.05 s: the first tip reaches 1.55 s and is gone, while the
  // two sent 0.5 s later are only at 1.05 s. The further 0.5 s below ends those as well.
  Seconds(life - 0.5 + 0.05);  // the first one's animation is over
  EXPECT_EQ(TipBoxes(ui()).size(), 2u);
  Seconds(0.5);
  EXPECT_TRUE(TipBoxes(ui()).empty());
}

}  // namespace
}  // namespace game::testing
