// The name editor's rules (free first rename, a video for every later one, the name kept either way) and
// the name shown over the player's top.
#include <gtest/gtest.h>

#include <ostream>

#include "game/ads/AdsPangleManager.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ui/UiMarkup.h"
#include "platform/ui/UiText.h"
#include "tests/game/flow/FlowFixture.h"

namespace game::testing {
namespace {

using NameEditorTest = FlowFixture;
using HeadBarTest = FlowFixture;

struct RenameCase {
  const char* label;
  int dataChangeName;  // -1: absent
  const char* typed;
  const char* expectName;
  int expectDataChangeName;
  bool expectVideo;
};
void PrintTo(const RenameCase& c, std::ostream* os) {
  *os << c.label;
}

// With the launch scene, so that the ad facade is there to be asked for a video.
class RenameTest : public FlowFixture, public ::testing::WithParamInterface<RenameCase> {
 protected:
  RenameTest() { withAds = true; }
};

TEST_P(RenameTest, ConfirmFollowsTheRenameRules) {
  const RenameCase& c = GetParam();
  if (c.dataChangeName >= 0) prefs().SetInt("dataChangeName", c.dataChangeName);
  prefs().SetInt("OpenStartUI", 1);
  StartFromLaunch();
  auto& ads = engine->Get<duv::SimulatedAdNetwork>();
  if (ads.Screen().shown) ads.CloseShownAd();  // the launch splash
  Frames(1);
  ASSERT_NE(GameMainUI::GetInstance(), nullptr);
  ASSERT_NE(AdsPangleManager::Instance, nullptr);
  duv::GameObject* topBefore = player();

  Tap("MainUI/btn_name");
  ASSERT_TRUE(Visible("MainUI/name_panel"));
  ui().FindByPath("MainUI/name_panel/txt_name")->AsInputText()->SetText(c.typed);
  Tap("MainUI/name_panel/btn_sure");

  EXPECT_FALSE(Visible("MainUI/name_panel"));
  EXPECT_EQ(prefs().GetString(DataInfos::Player_Name), c.expectName);
  EXPECT_EQ(Text("MainUI/txt_name"), c.expectName);
  EXPECT_EQ(prefs().GetInt("dataChangeName"), c.expectDataChangeName);
  EXPECT_EQ(AdsPangleManager::Instance->event_reward, c.expectVideo ? "ads_change_name" : "");
  // A real rename rebuilds the top so that its head bar is new; an unchanged name leaves it alone.
  bool renamed = std::string(c.typed) != "输入名字";
  EXPECT_EQ(player() != topBefore, renamed);

  Seconds(3);  // the video, if any, is not watched: the new name stays all the same
  EXPECT_EQ(prefs().GetString(DataInfos::Player_Name), c.expectName);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenameTest,
                         ::testing::Values(RenameCase{"same name", -1, "输入名字", "输入名字", 0, false},
                                           RenameCase{"first rename", -1, "小旋风", "小旋风", 2, false},
                                           RenameCase{"first rename after a same-name confirm", 0, "小旋风",
                                                      "小旋风", 2, false},
                                           RenameCase{"second rename", 2, "陀螺王", "陀螺王", 2, true},
                                           RenameCase{"empty name is a rename too", 2, "", "", 2, true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(NameEditorTest, BackClosesTheEditorWithoutStoringAnything) {
  StartReturning();
  Tap("MainUI/btn_name");
  ui().FindByPath("MainUI/name_panel/txt_name")->AsInputText()->SetText("路人甲");
  Tap("MainUI/name_panel/btn_back");
  EXPECT_FALSE(Visible("MainUI/name_panel"));
  EXPECT_EQ(prefs().GetString(DataInfos::Player_Name), "输入名字");
  EXPECT_FALSE(prefs().HasKey("dataChangeName"));
}

TEST_F(HeadBarTest, PlayerHeadBarIsBlankWhileThePackageTitleIsThePrompt) {
  prefs().SetString(DataInfos::Player_Name, "阿飞");
  StartReturning();
  duv::UiText* title = HeadBarTitle(player());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "");
  duv::UiPanel3D* panel = HeadBarOf(player());
  EXPECT_EQ(panel->displayScale(), (duv::Vec2{0.0016f, 0.0016f}));
  EXPECT_TRUE(panel->worldSpace());
  EXPECT_EQ(panel->transform().localPosition(), (duv::Vec3{0, 0.15f, 0}));
}

// With a head bar whose own title is not the prompt, the player's name shows in the top's colour, and a
// name that looks like markup shows exactly as typed.
TEST_F(HeadBarTest, PlayerNameOnTheHeadBarIsColouredAndEscaped) {
  EditPackageItem("HeadBar", [](nlohmann::json& item) { item["children"][0]["text"] = ""; });
  const std::string name = "[/color][size=500]x";
  prefs().SetString(DataInfos::Player_Name, name);
  StartReturning();
  duv::UiText* title = HeadBarTitle(player());
  ASSERT_NE(title, nullptr);
  const std::string color = InitData::cfg_duvuvebase_list.at(1).Color;
  EXPECT_EQ(title->text(), "[color=#" + color + "]" + duv::EscapeMarkup(name) + "[/color]");
  EXPECT_EQ(title->displayedText(), name);
  ASSERT_EQ(title->runs().size(), 1u);
  EXPECT_EQ(ToString(title->runs()[0].color), "#" + color);
  EXPECT_EQ(title->runs()[0].fontSize, title->fontSize());
  // The main screen's name field shows it as typed too.
  EXPECT_EQ(ui().FindByPath("MainUI/txt_name")->AsText()->displayedText(), name);
}

}  // namespace
}  // namespace game::testing
