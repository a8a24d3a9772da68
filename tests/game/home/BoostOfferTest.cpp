#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/ui/UiPicture.h"
#include "tests/game/home/HomeFixture.h"

namespace game::testing {
namespace {

struct BoostCase {
  const char* name;
  const char* button;  // on the main screen
  const char* key;     // set by the free use
  const char* decs;
  const char* effect;  // template on the panel and on the top; "" for the size boost
  float topEffectScale;
  const char* reward;
  bool GameMainUI::*flag;
};

const BoostCase kBoosts[] = {
    {"Impact", "btn_ll", DataInfos::Skill_zhuangjili, "最大撞击力", "Effect/dazhao", 0.053f,
     DataEvets::skill_zjl_get, &GameMainUI::isSkill_zjl},
    {"Recoil", "btn_ht", DataInfos::Skill_houzuoli, "最小后坐力", "Effect/hudun", 0.8f,
     DataEvets::skill_hzl_get, &GameMainUI::isSkill_hzl},
    {"Size", "btn_bd", DataInfos::Skill_tiji, "最大体积", "", 0, DataEvets::skill_tj_get,
     &GameMainUI::isSkill_tj},
};

class BoostPanel : public HomeFixture, public ::testing::WithParamInterface<BoostCase> {
 protected:
  void Open() { Press(std::string("MainUI/") + GetParam().button); }
};

// The panel's page 1 is for a boost whose free use has been taken; a video never moves it there.
TEST_P(BoostPanel, PageOneOnlyAfterAFreeUse) {
  const BoostCase& c = GetParam();
  const bool hasEffect = *c.effect != '\0';
  StartMain();

  Open();
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Page(), 0);
  EXPECT_EQ(Panel().Child<duv::UiText>("decs").text(), c.decs);
  EXPECT_EQ(Panel().Child<duv::UiLoader>("icon").url(), "ui://DuvUve/tl1");
  EXPECT_FLOAT_EQ(Panel().Child<duv::UiLoader>("icon1").scale().x, hasEffect ? 1 : 1.7f);
  EXPECT_EQ(PanelEffect() != nullptr, hasEffect);
  if (hasEffect) {
    // The effect plays round the top: its holder's space has y up, from the holder's own origin.
    const duv::Vec3 at = PanelEffect()->transform().localPosition();
    const duv::Vec2 shown = Panel().Child<duv::UiGraph>("effect").LocalToRoot({at.x, -at.y});
    const auto& top = Panel().Child<duv::UiLoader>("icon1");
    const duv::Vec2 centre = top.LocalToRoot({top.width() / 2, top.height() / 2});
    EXPECT_NEAR(shown.x, centre.x, top.width() * 0.1f);
    EXPECT_NEAR(shown.y, centre.y, top.height() * 0.1f);
  }

  Press("MainUI/teshu_ui/btn_ads");
  EXPECT_TRUE(PanelShown()) << "the panel waits for the reward";
  EXPECT_FALSE(hub().*c.flag);
  EXPECT_EQ(PanelEffect(), nullptr);

  Open();
  EXPECT_EQ(Page(), 0);
  Press("MainUI/teshu_ui/btn_use");
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(hub().*c.flag);
  EXPECT_EQ(prefs().GetInt(c.key), 1);
  EXPECT_EQ(PanelEffect(), nullptr);
  // Taken for free, the effect waits for the next battle entry.
  if (hasEffect) {
    EXPECT_EQ(TopChildFrom(c.effect), nullptr);
  }

  // Opening again cancels the boost; declining keeps it cancelled.
  Open();
  EXPECT_EQ(Page(), 1);
  EXPECT_FALSE(AnyBoost());
  Press("MainUI/teshu_ui/btn_not");
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(AnyBoost());
  EXPECT_TRUE(hub().add_effect.empty());
}

// Taken by video, the boost is active once its reward event arrives, and its effect shows on the top at once.
TEST_P(BoostPanel, RewardActivatesTheBoost) {
  const BoostCase& c = GetParam();
  StartMain();
  Open();
  Press("MainUI/teshu_ui/btn_ads");
  Broadcast(c.reward);
  EXPECT_TRUE(hub().*c.flag);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(prefs().GetInt(c.key), 0);
  if (*c.effect) {
    duv::GameObject* fx = TopChildFrom(c.effect);
    ASSERT_TRUE(fx);
    EXPECT_FLOAT_EQ(fx->transform().localScale().x, c.topEffectScale);
  }
}

INSTANTIATE_TEST_SUITE_P(Boosts, BoostPanel, ::testing::ValuesIn(kBoosts),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A boost whose video is refused or fails (no reward comes), or is followed by "btn_not", is not worn in
// the next battle: the top carries no effect of it and the boost is off.
class DeclinedBoost : public HomeFixture,
                      public ::testing::WithParamInterface<std::tuple<BoostCase, bool>> {};

TEST_P(DeclinedBoost, LeavesTheNextBattlesTopBare) {
  const auto& [c, thenDecline] = GetParam();
  StartMain();
  Press(std::string("MainUI/") + c.button);
  Press("MainUI/teshu_ui/btn_ads");
  if (thenDecline) Press("MainUI/teshu_ui/btn_not");
  Press("MainUI/btn_game");
  EXPECT_FALSE(hub().*c.flag);
  EXPECT_EQ(TopChildFrom(c.effect), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Boosts, DeclinedBoost,
                         ::testing::Combine(::testing::Values(kBoosts[0], kBoosts[1]), ::testing::Bool()),
                         [](const auto& tc) {
                           return std::string(std::get<0>(tc.param).name) +
                                  (std::get<1>(tc.param) ? "ThenDeclined" : "VideoRefused");
                         });

// The size boost taken for free makes the next battle's top bigger; without it the top enters at 1.5.
TEST_F(HomeFixture, SizeBoostEntersTheBattleBigger) {
  StartMain();
  Press("MainUI/btn_bd");
  Press("MainUI/teshu_ui/btn_use");
  Tap("MainUI/btn_game");
  EXPECT_FLOAT_EQ(hub().player->transform().localScale().x, 2.5f);
}

}  // namespace
}  // namespace game::testing
