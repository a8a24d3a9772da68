// A bought top gets its celebration over the shop, which leaves the shop as it found it.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "game/menus/Celebration.h"

namespace game::testing {
namespace {

class PurchaseCelebration : public ShopFixture {
 protected:
  // Root children that are celebration overlays, whatever the shop thinks of them.
  int Layers() {
    int n = 0;
    for (std::size_t i = 0; i < ui().numChildren(); ++i)
      n += ui().GetChildAt(i).name() == Celebration::kLayerName;
    return n;
  }
  // Opens the shop on top 2 with enough gold, and buys it.
  void BuyTopTwo() {
    StartMain();
    SetGold(5000);
    OpenShop();
    shop().c1->SetSelectedIndex(1);
    icon_ = ShownIcon("list_shop");
    gold_ = shop().contentPane()->GetChild("gold_icon");
    ASSERT_TRUE(icon_ && gold_);
    ASSERT_EQ(Layers(), 0);
    Tap("SelectUI/btn_buy");
    ASSERT_EQ(TopState(2), 1);
  }
  // Every object the celebration punched has its own scale back.
  void ExpectScalesRestored() {
    EXPECT_EQ(icon_->scale(), (duv::Vec2{1, 1}));
    EXPECT_EQ(gold_->scale(), (duv::Vec2{1, 1}));
  }
  duv::Ref<duv::UiLoader> icon_;
  duv::Ref<duv::UiObject> gold_;
};

TEST_F(PurchaseCelebration, PlaysOverTheShopAndEndsWithNothingLeft) {
  BuyTopTwo();
  ASSERT_TRUE(shop().celebration().playing());
  duv::UiComponent* layer = shop().celebration().layer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(Layers(), 1);
  EXPECT_FALSE(layer->touchable()) << "the celebration must let taps through to the shop";

  Seconds(0.1);
  EXPECT_GT(icon_->scale().x, 1.05f) << "the new top's picture jumps as it is revealed";
  // Coins are on their way between the counter and the top.
  int coins = 0;
  for (std::size_t i = 0; i < layer->numChildren(); ++i)
    coins += layer->GetChildAt(i).AsComponent() && layer->GetChildAt(i).visibleInTree();
  EXPECT_GT(coins, 0);
  // The shop keeps working under it.
  Tap("SelectUI/btn_right");
  EXPECT_EQ(c1(), 2);

  Seconds(Celebration::kSeconds + 0.1);
  EXPECT_FALSE(shop().celebration().playing());
  EXPECT_EQ(Layers(), 0);
  ExpectScalesRestored();
}

TEST_F(PurchaseCelebration, ClosingTheShopMidWayTakesItAway) {
  BuyTopTwo();
  Seconds(0.1);
  ASSERT_GT(icon_->scale().x, 1.05f);
  Tap("SelectUI/btn_back");
  EXPECT_FALSE(shop().celebration().playing());
  EXPECT_EQ(Layers(), 0);
  ExpectScalesRestored();
  Seconds(Celebration::kSeconds);
  ExpectScalesRestored();
}

TEST_F(PurchaseCelebration, ARefusedPurchasePlaysNothing) {
  StartMain();
  SetGold(0);
  OpenShop();
  shop().c1->SetSelectedIndex(1);
  Tap("SelectUI/btn_buy");
  EXPECT_EQ(TopState(2), 0);
  EXPECT_FALSE(shop().celebration().playing());
  EXPECT_EQ(Layers(), 0);
}

}  // namespace
}  // namespace game::testing
