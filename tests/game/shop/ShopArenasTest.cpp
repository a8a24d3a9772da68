// The arenas tab of the shop, switching tabs, and what closing the shop asks of the main screen.
#include <gtest/gtest.h>

#include <ostream>

#include "ShopFixture.h"

namespace game::testing {
namespace {

// Drives the shop through its own buttons and reads the result from its controllers, its visible
// widgets and the stored preferences. `c3` holds the tab (0 tops, 1 arenas) and `c1` the item
// within it, so a tab switch has to reset `c1`, while closing and reopening has to keep both.
// Ownership is set up through the stored top states, where 1 is bought and 2 is a trial, and
// several tests turn on that difference.
class ShopArenas : public ShopFixture {};

TEST_F(ShopArenas, TabsStartAtTheirFirstItemAndTheArenaArrowsStopAtTheEnds) {
  OpenShop();
  // Moves well off the first top, so that the 0 read after the tab switch can only come from a
  // reset.
  for (int i = 0; i < 5; ++i) Tap("SelectUI/btn_right");
  ASSERT_EQ(c1(), 5);

  Tap("SelectUI/tab_scene");
  EXPECT_EQ(c3(), 1);
  EXPECT_EQ(c1(), 0);
  EXPECT_EQ(shop().sceneid, 1);
  EXPECT_FALSE(Visible("SelectUI/no_buy"));
  EXPECT_FALSE(Visible("SelectUI/list_shop"));
  EXPECT_TRUE(Visible("SelectUI/list_scene"));
  EXPECT_TRUE(Visible("SelectUI/btn_use2"));  // arena 1 waits for no top
  EXPECT_EQ(Text("SelectUI/n51"), "");
  EXPECT_FALSE(ui().Click("SelectUI/btn_buy"))
      << "the tops tab's buttons must not take taps on the arenas tab";

  Tap("SelectUI/btn_left2");
  EXPECT_EQ(c1(), 0);
  Tap("SelectUI/btn_right2");
  EXPECT_EQ(c1(), 1);
  // Ids count from 1 and `c1` from 0: index 1 is arena 2.
  EXPECT_EQ(shop().sceneid, 2);
  Tap("SelectUI/btn_right2");
  EXPECT_EQ(c1(), 1);
  ASSERT_NE(ShownIcon("list_scene"), nullptr);
  EXPECT_EQ(ShownIcon("list_scene")->url(), "ui://DuvUve/zhanpan2");

  // The next opening comes back to the tab and item of the closing.
  Tap("SelectUI/btn_back");
  OpenShop();
  EXPECT_EQ(c3(), 1);
  EXPECT_EQ(c1(), 1);

  Tap("SelectUI/tab_tuo");
  EXPECT_EQ(c3(), 0);
  EXPECT_EQ(c1(), 0);
  EXPECT_EQ(shop().shopid, 1);
  EXPECT_TRUE(Visible("SelectUI/no_buy"));
  EXPECT_TRUE(Visible("SelectUI/list_shop"));
  EXPECT_FALSE(Visible("SelectUI/list_scene"));
}

TEST_F(ShopArenas, ArenaTwoUnlocksForGoodOnceTheThresholdTopIsBought) {
  StartMain();
  SetTopState(7, 2);  // a trial does not count
  OpenShop();
  Tap("SelectUI/tab_scene");
  Tap("SelectUI/btn_right2");
  EXPECT_EQ(Text("SelectUI/n51"), "获取白金陀螺解锁");
  EXPECT_FALSE(Visible("SelectUI/btn_use2"));
  EXPECT_EQ(SceneUnlocked(2), 0);
  EXPECT_EQ(ShownIcon("list_scene")->color(), duv::UiColor::Black());
  Tap("SelectUI/btn_back");

  // Top 7 goes from trial to bought here, and the tops below it are bought too.
  for (int id = 2; id <= 7; ++id) SetTopState(id, 1);
  // Reopens on arena 2, where the last closing left it, so no tap on the tab or arrow is needed.
  OpenShop();
  EXPECT_EQ(Text("SelectUI/n51"), "");
  EXPECT_TRUE(Visible("SelectUI/btn_use2"));
  EXPECT_EQ(SceneUnlocked(2), 1);
  EXPECT_EQ(ShownIcon("list_scene")->color(), duv::UiColor::White());

  // Leaving without using it keeps the unlock and the arena in use.
  Tap("SelectUI/btn_back");
  EXPECT_EQ(SceneUnlocked(2), 1);
  EXPECT_EQ(prefs().GetInt(DataInfos::SceneSelect), 1);

  OpenShop();
  Tap("SelectUI/btn_use2");
  EXPECT_EQ(prefs().GetInt(DataInfos::SceneSelect), 2);
  EXPECT_FALSE(shop().isShowing());
}

TEST_F(ShopArenas, OnlyBoughtTopsCountForTheHighestTop) {
  StartMain();
  OpenShop();
  // States other than 1 are skipped wherever they stand: 7 and 9 are on 2 and 19 is on 3, which
  // leaves 8. Once 19 is set to 1 it wins, although the test buys nothing between.
  SetTopState(7, 2);
  SetTopState(8, 1);
  SetTopState(9, 2);
  SetTopState(19, 3);
  EXPECT_EQ(shop().Max_duvuveLock(), 8);
  SetTopState(19, 1);
  EXPECT_EQ(shop().Max_duvuveLock(), 19);
}

struct CloseCase {
  const char* name;
  bool arenasTab;
  const char* button;
  int top7State;
  bool popup;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.name;
}

class ShopClose : public ShopFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ShopClose, ClosingWithTopSevenBoughtAsksForTheArenaPopup) {
  const CloseCase& c = GetParam();
  StartMain();
  SetTopState(7, c.top7State);
  OpenShop();
  if (c.arenasTab) Tap("SelectUI/tab_scene");
  Tap(std::string("SelectUI/") + c.button);
  ASSERT_FALSE(shop().isShowing());
  // The popup is looked for some time after the closing, not in its frame.
  Seconds(0.6);
  EXPECT_EQ(Visible("MainUI/scene_lock"), c.popup);
  EXPECT_EQ(prefs().HasKey("openscenelock"), c.popup);
}

// The first three cases vary the closing button with top 7 bought; the last two keep the back
// button and vary the state, so a trial and an unowned top both give no popup.
INSTANTIATE_TEST_SUITE_P(Cases, ShopClose,
                         ::testing::Values(CloseCase{"Back", false, "btn_back", 1, true},
                                           CloseCase{"UseTop", false, "btn_use", 1, true},
                                           CloseCase{"UseArena", true, "btn_use2", 1, true},
                                           CloseCase{"TopSevenOnTrial", false, "btn_back", 2, false},
                                           CloseCase{"TopSevenNotOwned", false, "btn_back", 0, false}),
                         [](const ::testing::TestParamInfo<CloseCase>& tc) {
                           return std::string(tc.param.name);
                         });

// What is in use says so on its use button, on both tabs, and an arena's page shows its name from the table.
TEST_F(ShopArenas, TheTopAndArenaInUseSayItAndArenasShowTheirNames) {
  StartMain();
  SetTopState(2, 1);
  SetTopState(7, 1);
  OpenShop();
  auto inUse = [&](const char* button) {
    return ui().FindByPath(std::string("SelectUI/") + button)
               ->AsComponent()
               ->GetController("c_use")
               ->selectedIndex() == 1;
  };
  EXPECT_TRUE(inUse("btn_use")) << "top 1 is the one in use";
  EXPECT_EQ(Text("SelectUI/btn_use/title"), "使用中");
  Tap("SelectUI/btn_right");
  EXPECT_FALSE(inUse("btn_use"));
  EXPECT_EQ(Text("SelectUI/btn_use/title"), "使用");
  Tap("SelectUI/btn_use");
  OpenShop();
  EXPECT_TRUE(inUse("btn_use")) << "top 2, used now";

  Tap("SelectUI/tab_scene");
  const auto& arenas = InitData::Of(*engine).cfg_scenebase_list;
  EXPECT_EQ(Text("SelectUI/txt_scene_name"), arenas.at(1).Name);
  EXPECT_TRUE(inUse("btn_use2"));
  Tap("SelectUI/btn_right2");
  EXPECT_EQ(Text("SelectUI/txt_scene_name"), arenas.at(2).Name);
  EXPECT_FALSE(inUse("btn_use2"));
  EXPECT_EQ(Text("SelectUI/btn_use2/title"), "使用");
}

}  // namespace
}  // namespace game::testing
