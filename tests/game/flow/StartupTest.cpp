// Start-up and the main screen: the first run, the overlay, the refresh that ends trials, the developer key
// and the windows the main screen opens.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "game/menus/SelectUI.h"
#include "game/menus/SetUI.h"
#include "platform/devui/DevUi.h"
#include "platform/input/Input.h"
#include "platform/ui/UiPicture.h"
#include "tests/game/flow/FlowFixture.h"

namespace game::testing {
namespace {

using StartupTest = FlowFixture;

TEST_F(StartupTest, FirstStartShowsTheOverlayOverAFreshMainScreen) {
  StartMain();
  EXPECT_TRUE(Visible("MainUI/Startui"));
  EXPECT_EQ(Text("MainUI/txt_gold"), "0");
  EXPECT_EQ(Text("MainUI/txt_level"), "0s0b");
  EXPECT_EQ(Text("MainUI/txt_dengji"), "Level：1");
  EXPECT_EQ(Text("MainUI/txt_name"), "输入名字");
  EXPECT_EQ(prefs().GetInt("DuvUveShopId_1"), 1);
  EXPECT_EQ(prefs().GetInt("DuvUveSelect"), 1);
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(player()->name(), "b1");
  EXPECT_EQ(player()->tag(), "Player");
  ASSERT_TRUE(hub().play_scene);
  EXPECT_EQ(hub().play_scene->name(), "Scene1");
  EXPECT_EQ(ui().FindByPath("MainUI/tu_icon")->AsLoader()->url(), "ui://DuvUve/tl1");
  // The home layout: start button and home group shown, matchmaking and popups hidden.
  EXPECT_TRUE(Visible("MainUI/btn_game"));
  EXPECT_TRUE(Visible("MainUI/main"));
  for (const char* hidden : {"MainUI/battle", "MainUI/name_panel", "MainUI/teshu_ui", "MainUI/max_up",
                             "MainUI/scene_lock", "MainUI/btn_red", "MainUI/teshubtn"})
    EXPECT_FALSE(Visible(hidden)) << hidden;
  // The top stands on the main screen as a display model.
  const duv::Vec3 at = player()->transform().localPosition();
  EXPECT_FLOAT_EQ(at.x, 0);
  EXPECT_NEAR(at.y, 1, 0.05);  // settling under gravity since it was placed
  EXPECT_FLOAT_EQ(at.z, -1.4f);
  EXPECT_EQ(player()->transform().localScale(), duv::Vec3::One() * 3.0f);
}

TEST_F(StartupTest, OverlayCoversTheScreenOnEveryStartUntilItsButtonIsTapped) {
  StartMain();
  EXPECT_FALSE(ui().Click("MainUI/btn_game").clicked);  // covered by the overlay
  Restart();
  EXPECT_TRUE(Visible("MainUI/Startui"));
  EXPECT_FALSE(prefs().HasKey("OpenStartUI"));

  Tap("MainUI/Startui/btn_fire");
  EXPECT_FALSE(Visible("MainUI/Startui"));
  EXPECT_EQ(prefs().GetInt("OpenStartUI"), 1);
  EXPECT_TRUE(ui().Click("MainUI/btn_set").clicked);

  Restart();
  EXPECT_FALSE(Visible("MainUI/Startui"));
}

struct TrialCase {
  int selected;
  std::map<int, int> states;  // shop states before the start
  int expectSelected;
  std::map<int, int> expected;  // shop states after the refresh
};
void PrintTo(const TrialCase& c, std::ostream* os) {
  *os << "selected " << c.selected;
}

class TrialExpiryTest : public FlowFixture, public ::testing::WithParamInterface<TrialCase> {};

TEST_P(TrialExpiryTest, RefreshEndsEveryTrialAndDropsATrialSelection) {
  const TrialCase& c = GetParam();
  InitData::OnInitData(*engine);  // the first-run defaults, so the seeded states are not overwritten
  for (auto [id, state] : c.states) SetTopState(id, state);
  prefs().SetInt(DataInfos::DuvUveSelect, c.selected);
  StartMain();
  EXPECT_EQ(prefs().GetInt(DataInfos::DuvUveSelect), c.expectSelected);
  for (auto [id, state] : c.expected) EXPECT_EQ(TopState(id), state) << "top " << id;
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(player()->name(), "b" + std::to_string(c.expectSelected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrialExpiryTest,
    ::testing::Values(
        // The selected top was lent: back to top 1, and every other loan ends too.
        TrialCase{3, {{2, 1}, {3, 2}, {5, 2}, {19, 2}}, 1, {{1, 1}, {2, 1}, {3, 0}, {5, 0}, {19, 0}}},
        // A bought selection stays; loans of other tops end; IDs past 19 are not the refresh's.
        TrialCase{4, {{4, 1}, {6, 2}, {20, 2}}, 4, {{4, 1}, {6, 0}, {20, 2}}},
        // Nothing lent: nothing changes.
        TrialCase{2, {{2, 1}}, 2, {{1, 1}, {2, 1}, {3, 0}}}));

// A store that says what no game wrote: the main screen still builds a real arena and top, and shows a level
// and gold a player can have.
TEST_F(StartupTest, SavedValuesOutOfTheirMeaningStartAsFirstRunValues) {
  prefs().SetInt(DataInfos::SceneSelect, -1);
  prefs().SetInt(DataInfos::DuvUveSelect, 99);
  prefs().SetInt(DataInfos::Player_level, 2147483647);
  prefs().SetInt(DataInfos::Player_total_gold, -300);
  StartMain();
  ASSERT_TRUE(hub().play_scene);
  EXPECT_EQ(hub().play_scene->name(), "Scene1");
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(player()->name(), "b1");
  EXPECT_EQ(Text("MainUI/txt_dengji"), "Level：1");
  EXPECT_EQ(Text("MainUI/txt_gold"), "0");
}

TEST_F(StartupTest, RecordTextCountsVictoriesAndLosses) {
  prefs().SetInt(DataInfos::Player_Fail_number, 2);
  StartReturning(4);
  EXPECT_EQ(Text("MainUI/txt_level"), "3s2b");
  EXPECT_EQ(Text("MainUI/txt_dengji"), "Level：4");
  EXPECT_EQ(hub().playerDatas.player_level, 4);
}

// The key G is a testers' shortcut: 5000 gold at once in a developer run, nothing in a player's run.
class KeyG : public FlowFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(KeyG, AddsFiveThousandGoldOnlyInADeveloperRun) {
  const bool dev = GetParam();
  if (dev) engine->AddSystem<duv::DevUi>(*engine);
  prefs().SetInt(DataInfos::Player_total_gold, 120);
  StartReturning();
  engine->Get<duv::Input>().PressKey("g");
  Frames(1);
  const std::string gold = dev ? "5120" : "120";
  EXPECT_EQ(std::to_string(prefs().GetInt(DataInfos::Player_total_gold)), gold);
  EXPECT_EQ(Text("MainUI/txt_gold"), gold);
  Frames(3);  // only the frame the key went down counts
  EXPECT_EQ(std::to_string(prefs().GetInt(DataInfos::Player_total_gold)), gold);
}

INSTANTIATE_TEST_SUITE_P(Runs, KeyG, ::testing::Bool(),
                         [](const auto& tc) { return tc.param ? "Developer" : "Player"; });

TEST_F(StartupTest, ShopAndSettingsAreMadeOnceAndReused) {
  StartReturning();
  Tap("MainUI/btn_set");
  SetUI* settings = hub().gcom_setui.get();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isShowing());
  Tap("SetUI/btn_back");
  EXPECT_FALSE(settings->isShowing());
  Tap("MainUI/btn_set");
  EXPECT_EQ(hub().gcom_setui.get(), settings);
  EXPECT_TRUE(settings->isShowing());

  hub().OnSelectDuvUve();
  SelectUI* shop = hub().gcom_selectui.get();
  ASSERT_NE(shop, nullptr);
  shop->Hide();
  hub().OnSelectDuvUve();
  EXPECT_EQ(hub().gcom_selectui.get(), shop);
  EXPECT_TRUE(shop->isShowing());
}

TEST_F(StartupTest, AnyTapClosesAVisibleLevelNotice) {
  StartReturning();
  duv::UiObject* notice = ui().FindByPath("MainUI/max_up");
  notice->SetVisible(true);
  engine->Get<duv::Input>().PressPointer({540, 300});
  Frames(1);
  EXPECT_FALSE(notice->visible());
}

}  // namespace
}  // namespace game::testing
