// The developer widget layer without a window: scripted clicks and typing by path, hidden sheets, sheets that
// go with their owner object, and handlers that change things while a click runs.
#include "platform/devui/DevUi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace duv {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Sets up two sheets: "Panel", whose button opens the other, and "Panel/body", which starts hidden
// and holds a text input and a button that records its clicks. The slash is just part of the
// second sheet's name.
class DevUiTest : public ::testing::Test {
 protected:
  DevUiTest() {
    engine.log().SetStderr(false);
    // Asking to draw without a window must still give a working, silent widget layer.
    devui = &engine.AddSystem<DevUi>(engine, DevUiDef{.draw = true});
    DevSheet& opener = devui->AddSheet("Panel");
    // The sheet is looked up when the click happens, since "Panel/body" is not added until the
    // next statement.
    opener.AddButton("btn_open").AddClickHandler([this] { devui->FindSheet("Panel/body")->Show(); });
    body = &devui->AddSheet("Panel/body");
    body->Hide();
    body->AddTextInput("txt_value").SetText("1");
    body->AddButton("btn_apply").AddClickHandler([this] { calls.push_back("apply"); });
  }

  Engine engine;
  DevUi* devui = nullptr;
  DevSheet* body = nullptr;
  std::vector<std::string> calls;
};

TEST_F(DevUiTest, ScriptedClicksAndTypingReachOnlyWidgetsATesterCouldSee) {
  EXPECT_FALSE(devui->drawing());
  DevResult hidden = devui->Click("Panel/body/btn_apply");
  EXPECT_FALSE(hidden);
  EXPECT_THAT(hidden.reason, HasSubstr("hidden"));
  // A refused Type must leave the text alone as well as report failure, so the old "1" is checked
  // next.
  EXPECT_FALSE(devui->Type("Panel/body/txt_value", "5"));
  EXPECT_EQ(devui->FindTextInput("Panel/body/txt_value")->text(), "1");
  EXPECT_TRUE(calls.empty());

  // This runs the real handler, which shows the body sheet; the typing and the click below succeed
  // only after it.
  ASSERT_TRUE(devui->Click("Panel/btn_open"));
  ASSERT_TRUE(devui->Type("Panel/body/txt_value", "2.5\n"));
  // Typing replaces the earlier "1" rather than adding to it, and the line break becomes a space,
  // keeping the input on one line.
  EXPECT_EQ(devui->FindTextInput("Panel/body/txt_value")->text(), "2.5 ");
  ASSERT_TRUE(devui->Click("Panel/body/btn_apply"));
  EXPECT_THAT(calls, ElementsAre("apply"));
}

TEST_F(DevUiTest, PathsNameTheSheetUpToTheLastSlashAndTheWidgetAfterIt) {
  struct Case {
    const char* path;
    const char* reason;  // "" for a click that happens
  };
  devui->FindSheet("Panel/body")->Show();
  // Only the last slash splits a path. "Panel/body" is therefore read as a widget "body" on the
  // sheet "Panel", and a trailing slash turns the button's name into part of the sheet's name.
  const Case cases[] = {
      {"Panel/body/btn_apply", ""},
      {"Panel/btn_apply", "no developer widget"},  // a widget of another sheet
      {"btn_apply", "no developer widget"},        // no sheet at all
      {"Panel/body", "no developer widget"},       // a sheet is not a widget
      {"Panel/body/txt_value", "not a button"},
      {"Panel/body/btn_apply/", "no developer widget"},
  };
  for (const Case& c : cases) {
    DevResult r = devui->Click(c.path);
    EXPECT_EQ(r.ok, std::string(c.reason).empty()) << c.path;
    EXPECT_THAT(r.reason, HasSubstr(c.reason)) << c.path;
  }
  EXPECT_FALSE(devui->Type("Panel/body/btn_apply", "x"));
}

TEST_F(DevUiTest, ASheetGoesWithItsOwnerAndIsHiddenWhileTheOwnerIsInactive) {
  GameObject& owner = engine.CreateObject("Owner");
  DevSheet& sheet = devui->AddSheet("Owned", &owner);
  // Held as a Ref so that the test can ask later whether the button still exists, without touching
  // a dead one.
  Ref<DevButton> button(sheet.AddButton("btn"));
  int clicks = 0;
  button->AddClickHandler([&] { ++clicks; });

  owner.SetActive(false);
  EXPECT_FALSE(devui->Click("Owned/btn"));
  owner.SetActive(true);
  EXPECT_TRUE(devui->Click("Owned/btn"));

  engine.Destroy(owner);
  // The owner goes at the end of this frame. From then on the sheet can no longer be found or
  // clicked, although its widgets are dropped only during the next frame.
  engine.Step(1.0 / 60);
  EXPECT_EQ(devui->FindSheet("Owned"), nullptr);
  EXPECT_FALSE(devui->Click("Owned/btn"));
  engine.Step(1.0 / 60);  // the UI stage drops the dead sheet and its widgets
  EXPECT_FALSE(button);
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(devui->FindSheet("Panel"), nullptr);
}

TEST_F(DevUiTest, ASheetOfAnExistingNameReplacesIt) {
  Ref<DevButton> old(devui->FindButton("Panel/btn_open"));
  DevSheet& again = devui->AddSheet("Panel");
  EXPECT_FALSE(old);
  EXPECT_EQ(devui->FindSheet("Panel"), &again);
  // Still two sheets: the new "Panel" took the old one's place, and "Panel/body" was untouched
  // despite the shared prefix.
  EXPECT_EQ(devui->sheets().size(), 2u);
  // The new sheet starts empty; it does not inherit the old button or its handler.
  EXPECT_FALSE(devui->Click("Panel/btn_open"));
}

TEST(DevButton, AClickRunsTheHandlersThereWhenItStartedMinusThoseRemovedMeanwhile) {
  Engine engine;
  DevUi& devui = engine.AddSystem<DevUi>(engine);
  DevButton& b = devui.AddSheet("S").AddButton("b");
  std::vector<int> ran;
  // Declared ahead of the handlers because the first one captures it by reference; the real id is
  // filled in further down, before any click.
  DevButton::HandlerId third = 0;
  b.AddClickHandler([&] {
    ran.push_back(1);
    // The third handler is removed after the click has started but before its turn, so it must be
    // skipped. The one added on the next statement has to wait for the following click.
    b.RemoveClickHandler(third);
    b.AddClickHandler([&] { ran.push_back(4); });
  });
  b.AddClickHandler([&] { ran.push_back(2); });
  third = b.AddClickHandler([&] { ran.push_back(3); });
  b.Click();
  EXPECT_THAT(ran, ElementsAre(1, 2));
  ran.clear();
  b.Click();
  // The second click runs the 4 added by the first. It also adds another 4, which does not run
  // yet, and removes the third handler again, which changes nothing.
  EXPECT_THAT(ran, ElementsAre(1, 2, 4));
}

TEST(DevButton, AHandlerMayRemoveItsOwnSheet) {
  Engine engine;
  DevUi& devui = engine.AddSystem<DevUi>(engine);
  DevButton& b = devui.AddSheet("S").AddButton("close");
  int after = 0;
  // Removing the sheet takes away the very button whose click is running. The click still reports
  // success, but the handlers left in line do not run, so after stays 0.
  b.AddClickHandler([&] { devui.RemoveSheet("S"); });
  b.AddClickHandler([&] { ++after; });
  EXPECT_TRUE(devui.Click("S/close"));
  EXPECT_EQ(after, 0);
  EXPECT_EQ(devui.FindSheet("S"), nullptr);
}

}  // namespace
}  // namespace duv
