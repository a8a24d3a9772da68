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
class WithAds : public FlowFixture {
 protected:
  WithAds() { withAds = true; }
  void StartWithAds() {
    prefs().SetInt("OpenStartUI", 1);
    StartFromLaunch();
    auto& ads = engine->Get<duv::SimulatedAdNetwork>();
    if (ads.Screen().shown) ads.CloseShownAd();  // the launch splash
    Frames(1);
    ASSERT_NE(GameMainUI::GetInstance(*engine), nullptr);
    ASSERT_NE(AdsPangleManager::Instance(*engine), nullptr);
  }
  void Confirm(const std::string& typed) {
    ui().FindByPath("MainUI/name_panel/txt_name")->AsInputText()->SetText(typed);
    Tap("MainUI/name_panel/btn_sure");
  }
  std::string VideoAskedFor() { return AdsPangleManager::Instance(*engine)->event_reward; }
};

class RenameTest : public WithAds, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTest, ConfirmFollowsTheRenameRules) {
  const RenameCase& c = GetParam();
  if (c.dataChangeName >= 0) prefs().SetInt("dataChangeName", c.dataChangeName);
  StartWithAds();
  duv::GameObject* topBefore = player();

  Tap("MainUI/btn_name");
  ASSERT_TRUE(Visible("MainUI/name_panel"));
  Confirm(c.typed);

  EXPECT_FALSE(Visible("MainUI/name_panel"));
  EXPECT_EQ(prefs().GetString(DataInfos::Player_Name), c.expectName);
  EXPECT_EQ(Text("MainUI/txt_name"), c.expectName);
  EXPECT_EQ(prefs().GetInt("dataChangeName"), c.expectDataChangeName);
  EXPECT_EQ(AdsPangleManager::Instance(*engine)->event_reward, c.expectVideo ? "ads_change_name" : "");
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
                                           RenameCase{"second rename", 2, "陀螺王", "陀螺王", 2, true}),
                         [](const auto& tc) { return "case" + std::to_string(tc.index); });

using BlankNameTest = WithAds;

// A name of nothing but spaces is refused: the editor stays open and says so under the field, nothing is
// stored, no video is asked for, and the free first rename is still there for a real name. The line goes when
// the editor is opened again.
TEST_F(BlankNameTest, IsRefusedAndTheFreeRenameIsKept) {
  StartWithAds();
  duv::GameObject* topBefore = player();
  Tap("MainUI/btn_name");
  for (const char* blank : {"", "   ", "\t", "\u3000", " \u00A0\u3000 "}) {
    Confirm(blank);
    EXPECT_TRUE(Visible("MainUI/name_panel")) << "'" << blank << "'";
    EXPECT_TRUE(Visible("MainUI/name_panel/txt_error"));
    EXPECT_EQ(Text("MainUI/name_panel/txt_error"), "名字不能为空");
    EXPECT_FALSE(Visible("TipBoxUI")) << "not a toast over the field";
  }
  EXPECT_EQ(prefs().GetString(DataInfos::Player_Name), "输入名字");
  EXPECT_EQ(Text("MainUI/txt_name"), "输入名字");
  EXPECT_EQ(prefs().GetInt("dataChangeName"), 0);
  EXPECT_EQ(VideoAskedFor(), "");
  EXPECT_EQ(player(), topBefore);
  Tap("MainUI/name_panel/btn_back");
  Tap("MainUI/btn_name");
  EXPECT_FALSE(Visible("MainUI/name_panel/txt_error"));

  // Spaces inside a name are part of it, kept as typed.
  Confirm(" 小 旋风 ");
  EXPECT_FALSE(Visible("MainUI/name_panel"));
  EXPECT_EQ(prefs().GetString(DataInfos::Player_Name), " 小 旋风 ");
  EXPECT_EQ(prefs().GetInt("dataChangeName"), 2);
  EXPECT_EQ(VideoAskedFor(), "");
}

// The editor opens on the stored name, or empty under its prompt while the player has chosen none; what was
// typed and abandoned with "btn_back" is stored nowhere and gone at the next opening.
TEST_F(NameEditorTest, OpensOnTheCurrentNameAndBackStoresNothing) {
  StartReturning();
  auto* input = ui().FindByPath("MainUI/name_panel/txt_name")->AsInputText();
  Tap("MainUI/btn_name");
  EXPECT_EQ(input->text(), "");
  EXPECT_EQ(input->promptText(), "输入名字");
  input->SetText("路人甲");
  Tap("MainUI/name_panel/btn_back");
  EXPECT_FALSE(Visible("MainUI/name_panel"));
  EXPECT_EQ(prefs().GetString(DataInfos::Player_Name), "输入名字");
  EXPECT_FALSE(prefs().HasKey("dataChangeName"));

  prefs().SetString(DataInfos::Player_Name, "阿飞");
  Tap("MainUI/btn_name");
  EXPECT_EQ(input->text(), "阿飞");
  // Confirming the name it opened on changes nothing.
  duv::GameObject* topBefore = player();
  Tap("MainUI/name_panel/btn_sure");
  EXPECT_FALSE(Visible("MainUI/name_panel"));
  EXPECT_EQ(player(), topBefore);
  EXPECT_EQ(prefs().GetInt("dataChangeName"), 0);
}

// Typing keeps a name to what the main screen's name line shows whole: at most 12 characters and the line's
// width, and only characters its font draws. Emoji are refused with a note under the field, never stored,
// and the editor says the limit.
TEST_F(NameEditorTest, TypingTakesOnlyWhatTheNameLineShowsWhole) {
  StartReturning();
  Tap("MainUI/btn_name");
  Tap("MainUI/name_panel/txt_name");
  auto* input = ui().FindByPath("MainUI/name_panel/txt_name")->AsInputText();
  duv::UiText* line = ui().FindByPath("MainUI/txt_name")->AsText();
  auto width = [&](const std::string& t) {
    return ui().fonts().MeasureWidth(line->font(), t, line->fontSize());
  };
  EXPECT_EQ(Text("MainUI/name_panel/txt_limit"), "最多12个字（汉字6个）");
  struct Case {
    const char* typed;
    const char* kept;  // nullptr: a prefix as wide as the line allows
    const char* note;  // nullptr: none shown
  };
  const Case cases[] = {
      {"玩家🙂小明", "玩家小明", "名字里不能用表情和特殊符号"},
      {"👍🏽‍❤️", "", "名字里不能用表情和特殊符号"},  // a skin tone, a joiner, a selector
      {"\xEF\xBF\xBD"
       "ab",
       "ab", "名字里不能用表情和特殊符号"},
      {"小旋风", "小旋风", nullptr},
      {"一二三四五六七八九十", "一二三四五六", "名字已经最长了"},
      {"abcdefghijklmnopqrstuvwxyz", nullptr, "名字已经最长了"},
      {"iiiiiiiiiiiiiiii", "iiiiiiiiiiii", "名字已经最长了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    input->SetText("");
    ui().TypeText(c.typed);
    const std::string kept = input->text();
    if (c.kept) {
      EXPECT_EQ(kept, c.kept);
    } else {
      EXPECT_TRUE(std::string_view(c.typed).starts_with(kept) && kept.size() >= 5) << kept;
    }
    EXPECT_LE(width(kept), line->width());
    EXPECT_EQ(Visible("MainUI/name_panel/txt_error"), c.note != nullptr);
    if (c.note) {
      EXPECT_EQ(Text("MainUI/name_panel/txt_error"), c.note);
    }
  }
  input->SetText("");
  ui().TypeText("一二三四五六七");
  Tap("MainUI/name_panel/btn_sure");
  EXPECT_EQ(prefs().GetString(DataInfos::Player_Name), "一二三四五六");
  ASSERT_EQ(line->layout().lines.size(), 1u);
  EXPECT_EQ(line->displayedText(), "一二三四五六") << "a name typed in full shows in full";

  // A longer name kept from before shows on its one line, cut.
  prefs().SetString(DataInfos::Player_Name, "超长的名字超长的名字超长的名字超长的名字");
  Restart();
  line = ui().FindByPath("MainUI/txt_name")->AsText();
  ASSERT_EQ(line->layout().lines.size(), 1u);
  EXPECT_TRUE(line->displayedText().ends_with("…"));
  // One with an emoji shows without it, never as the replacement glyph; the store keeps it as it was.
  prefs().SetString(DataInfos::Player_Name, "旧🙂名");
  Restart();
  EXPECT_EQ(Text("MainUI/txt_name"), "旧名");
  EXPECT_EQ(prefs().GetString(DataInfos::Player_Name), "旧🙂名");
  duv::UiText* title = HeadBarTitle(player());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->displayedText(), "旧名");
  // Going into a battle keeps it too: the field showing it without the emoji is no rename.
  EnterBattle();
  Frames(2);
  EXPECT_EQ(prefs().GetString(DataInfos::Player_Name), "旧🙂名");
}

// The shipped head bar carries no title of its own, so the player's chosen name shows over the top in the
// top's colour, and a name that looks like markup shows exactly as typed.
TEST_F(HeadBarTest, PlayerNameOnTheHeadBarIsColouredAndEscaped) {
  const std::string name = "[/color][size=500]x";
  prefs().SetString(DataInfos::Player_Name, name);
  StartReturning();
  duv::UiPanel3D* panel = HeadBarOf(player());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->displayScale(), (duv::Vec2{0.0016f, 0.0016f}));
  EXPECT_TRUE(panel->worldSpace());
  EXPECT_EQ(panel->transform().localPosition(), (duv::Vec3{0, 0.15f, 0}));
  duv::UiText* title = HeadBarTitle(player());
  ASSERT_NE(title, nullptr);
  const std::string color = InitData::Of(*engine).cfg_duvuvebase_list.at(1).Color;
  EXPECT_EQ(title->text(), "[color=#" + color + "]" + duv::EscapeMarkup(name) + "[/color]");
  EXPECT_EQ(title->displayedText(), name);
  ASSERT_EQ(title->runs().size(), 1u);
  EXPECT_EQ(ToString(title->runs()[0].color), "#" + color);
  EXPECT_EQ(title->runs()[0].fontSize, title->fontSize());
  // The main screen's name field holds it as typed too (shown on one line, cut with "…").
  duv::UiText* line = ui().FindByPath("MainUI/txt_name")->AsText();
  EXPECT_EQ(line->text(), name);
  EXPECT_TRUE(line->textIsPlain());
}

// A package whose head bar title is the prompt leaves the player's head bar blank.
TEST_F(HeadBarTest, PlayerHeadBarIsBlankWhileThePackageTitleIsThePrompt) {
  EditPackageItem("HeadBar", [](nlohmann::json& item) { item["children"][0]["text"] = "输入名字"; });
  prefs().SetString(DataInfos::Player_Name, "阿飞");
  StartReturning();
  duv::UiText* title = HeadBarTitle(player());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "");
}

// A player who never chose a name has the prompt stored as their name: their top wears no name at all.
TEST_F(HeadBarTest, PlayerHeadBarIsBlankUntilANameIsChosen) {
  prefs().SetString(DataInfos::Player_Name, "输入名字");
  StartReturning();
  duv::UiText* title = HeadBarTitle(player());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "");
}

}  // namespace
}  // namespace game::testing
