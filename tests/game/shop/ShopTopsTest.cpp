// The tops tab of the shop: what each top shows, buying in order, the trial reward, use and back.
#include <gtest/gtest.h>

#include <ostream>

#include "ShopFixture.h"
#include "game/ads/AdsPangleManager.h"
#include "game/data/DataEvets.h"
#include "game/data/InitData.h"
#include "platform/events/Events.h"

namespace game::testing {
namespace {

class ShopTops : public ShopFixture {};

// One walk over every top of the table with a mixed store: every page shows its own row, its own list icon
// (white when bought or on trial) and, when not owned, its price; the arrows stop at both ends.
TEST_F(ShopTops, EveryTopShowsItsRowAndTheArrowsStopAtTheEnds) {
  StartMain();
  SetTopState(3, 1);
  SetTopState(5, 2);
  OpenShop();
  ASSERT_EQ(c3(), 0);
  ASSERT_EQ(c1(), 0);

  const int count = static_cast<int>(InitData::Of(*engine).cfg_duvuvebase_list.size());
  for (int index = 0; index < count; ++index) {
    SCOPED_TRACE("top " + std::to_string(index + 1));
    if (index > 0) Tap("SelectUI/btn_right");
    const DuvUveBase& row = InitData::Of(*engine).cfg_duvuvebase_list.at(index + 1);
    const bool owned = TopState(index + 1) > 0;
    EXPECT_EQ(c1(), index);
    EXPECT_EQ(shop().shopid, index + 1);
    EXPECT_EQ(c2(), owned ? 1 : 0);
    EXPECT_EQ(Visible("SelectUI/btn_use"), owned);
    EXPECT_EQ(Visible("SelectUI/btn_buy"), !owned);
    EXPECT_EQ(Visible("SelectUI/btn_ads"), !owned);
    if (!owned) {
      EXPECT_EQ(shop().btn_buy->title(), std::to_string(row.Gold));
    }
    EXPECT_EQ(Text("SelectUI/txt_name"), "[color=#" + row.Color + "]" + row.Name + "[/color]");
    EXPECT_EQ(Star(), row.Start);
    EXPECT_DOUBLE_EQ(Bar("bar_zjl"), row.Star1 * 100 / 5);
    EXPECT_DOUBLE_EQ(Bar("bar_hzl"), row.Star2 * 100 / 5);

    duv::UiLoader* icon = ShownIcon("list_shop");
    ASSERT_NE(icon, nullptr) << "list_shop does not show item " << index;
    EXPECT_EQ(icon->url(), "ui://DuvUve/tl" + std::to_string(index + 1));
    EXPECT_EQ(icon->color(), owned ? duv::UiColor::White() : duv::UiColor::Black());
  }

  Tap("SelectUI/btn_right");
  EXPECT_EQ(c1(), 12);
  EXPECT_EQ(shop().shopid, 13);
  for (int i = 0; i < 12; ++i) Tap("SelectUI/btn_left");
  EXPECT_EQ(c1(), 0);
  Tap("SelectUI/btn_left");
  EXPECT_EQ(c1(), 0);
  EXPECT_EQ(shop().shopid, 1);
}

TEST_F(ShopTops, ASwipeOnTheListMovesToTheNextTop) {
  OpenShop();
  shop().list_shop->ScrollPages(1);
  EXPECT_EQ(c1(), 1);
  EXPECT_EQ(shop().shopid, 2);
  EXPECT_EQ(c2(), 0);
  EXPECT_EQ(shop().btn_buy->title(), std::to_string(InitData::Of(*engine).cfg_duvuvebase_list.at(2).Gold));
}

struct BuyCase {
  const char* name;
  int shownIndex;
  int gold;
  int trialTop;  // a top put on trial before buying; 0 for none
  const char* tip;
  int stateAfter;
  int goldAfter;
};

void PrintTo(const BuyCase& c, std::ostream* os) {
  *os << c.name;
}

class ShopBuy : public ShopFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuy, BuysOnlyInOrderAndWithEnoughGold) {
  const BuyCase& c = GetParam();
  StartMain();
  SetGold(c.gold);
  if (c.trialTop) SetTopState(c.trialTop, 2);
  OpenShop();
  shop().c1->SetSelectedIndex(c.shownIndex);
  const int id = c.shownIndex + 1;

  Tap("SelectUI/btn_buy");
  EXPECT_EQ(Tips(), std::vector<std::string>{c.tip});
  EXPECT_EQ(TopState(id), c.stateAfter);
  EXPECT_EQ(Gold(), c.goldAfter);
  EXPECT_EQ(Text("SelectUI/txt_gold"), std::to_string(c.goldAfter));
  EXPECT_EQ(c2(), c.stateAfter > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopBuy,
    ::testing::Values(BuyCase{"ExactPriceLeavesNothing", 1, 300, 0, "购买成功", 1, 0},
                      BuyCase{"OneGoldShort", 1, 299, 0, "金币不足", 0, 299},
                      BuyCase{"PredecessorNotBought", 2, 100000, 0, "请先购买前一个陀螺", 0, 100000},
                      BuyCase{"PredecessorOnlyOnTrial", 2, 100000, 2, "请先购买前一个陀螺", 0, 100000}),
    [](const ::testing::TestParamInfo<BuyCase>& tc) { return std::string(tc.param.name); });

TEST_F(ShopTops, BuyingTheNextTopOpensTheOneAfter) {
  StartMain();
  SetGold(300 + 800);
  OpenShop();
  shop().c1->SetSelectedIndex(1);
  Tap("SelectUI/btn_buy");
  Tap("SelectUI/btn_right");
  Tap("SelectUI/btn_buy");
  EXPECT_EQ(LastTip(), "购买成功");
  EXPECT_EQ(TopState(3), 1);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(shop().Max_duvuveLock(), 3);
}

TEST_F(ShopTops, ATrialTopDoesNotOpenTheNextTrial) {
  StartMain();
  engine->CreateObject("Ads").AddComponent<AdsPangleManager>();
  SetTopState(2, 2);
  OpenShop();
  shop().c1->SetSelectedIndex(2);
  Tap("SelectUI/btn_ads");
  EXPECT_EQ(Tips(), std::vector<std::string>{"购买前一个陀螺，才能试用"});
  EXPECT_EQ(AdsPangleManager::Instance(*engine)->event_reward, "");

  // With the predecessor bought the same button asks for the shop's reward video and adds no tip.
  SetTopState(2, 1);
  Tap("SelectUI/btn_ads");
  EXPECT_EQ(Tips().size(), 1u);
  EXPECT_EQ(AdsPangleManager::Instance(*engine)->event_reward, DataEvets::ads_shop_item);
}

TEST_F(ShopTops, TheTrialRewardLendsTheShownTopAndUseSelectsIt) {
  OpenShop();
  Tap("SelectUI/btn_right");
  ASSERT_EQ(c2(), 0);

  engine->Get<duv::Events>().Broadcast(DataEvets::ads_shop_item);
  EXPECT_EQ(TopState(2), 2);
  EXPECT_EQ(c2(), 1);
  EXPECT_EQ(ShownIcon("list_shop")->color(), duv::UiColor::White());
  EXPECT_EQ(shop().Max_duvuveLock(), 1);  // lent, not bought

  Tap("SelectUI/btn_use");
  EXPECT_EQ(prefs().GetInt(DataInfos::DuvUveSelect), 2);
  EXPECT_FALSE(shop().isShowing());
}

TEST_F(ShopTops, BackClosesWithoutChangingTheSelection) {
  StartMain();
  SetTopState(2, 1);
  OpenShop();
  Tap("SelectUI/btn_right");
  Tap("SelectUI/btn_back");
  EXPECT_EQ(prefs().GetInt(DataInfos::DuvUveSelect), 1);
  EXPECT_FALSE(shop().isShowing());

  // The next opening shows the same top again, with the gold of that moment.
  SetGold(1234);
  OpenShop();
  EXPECT_EQ(c1(), 1);
  EXPECT_EQ(Text("SelectUI/txt_gold"), "1234");
}

TEST_F(ShopTops, KeyARendersTheTopIconsAgain) {
  OpenShop();
  Tap("SelectUI/btn_right");
  SetTopState(2, 1);  // written behind the shop's back
  Frames(1);
  EXPECT_EQ(ShownIcon("list_shop")->color(), duv::UiColor::Black());
  engine->Get<duv::Input>().PressKey("a");
  Frames(1);
  EXPECT_EQ(ShownIcon("list_shop")->color(), duv::UiColor::White());
}

}  // namespace
}  // namespace game::testing
