// The developer shortcuts: K clears the UI root of everything it owns, OnOpen switches to "AR" and clears
// only the screens on the root, OnBattle switches to "Battle"; a scene switch takes the panels with it.
#include <gtest/gtest.h>

#include "game/arena/Test.h"
#include "game/arena/TestApply.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRoot.h"
#include "tests/game/devpanels/DevPanelsFixture.h"

namespace game::testing {
namespace {

class DevShortcutsTest : public DevPanelsTest {
 protected:
  void SetUp() override {
    for (const char* name : {"AR", "Battle"})
      engine->AddScene({name, [](duv::Engine& e) { e.CreateObject("floor"); }});
    Build();
    duv::UiRoot& ui = engine->Get<duv::UiRoot>();
    duv::UiComponent& screen = ui.Create<duv::UiComponent>();
    ui.AddChild(screen);
    onRoot = &screen;
    kept = &ui.Create<duv::UiComponent>();  // the root's, but not on the tree
    duv::GameObject* holder = engine->FindByName("Test");
    ASSERT_NE(holder, nullptr);
    shortcuts = holder->GetComponent<game::Test>();
    ASSERT_NE(shortcuts, nullptr);
  }

  duv::Ref<duv::UiComponent> onRoot, kept;
  game::Test* shortcuts = nullptr;
};

TEST_F(DevShortcutsTest, KeyKDisposesEverythingTheUiRootOwnsAndOtherKeysNothing) {
  engine->Get<duv::Input>().PressKey("j");
  engine->Run(1);
  EXPECT_TRUE(onRoot);
  EXPECT_TRUE(kept);
  engine->Get<duv::Input>().PressKey("k");
  engine->Run(1);
  EXPECT_FALSE(onRoot);
  EXPECT_FALSE(kept);
  EXPECT_EQ(engine->Get<duv::UiRoot>().numChildren(), 0u);
}

TEST_F(DevShortcutsTest, OnOpenLoadsARAndDisposesTheScreensOnTheRoot) {
  shortcuts->OnOpen();
  EXPECT_FALSE(onRoot);  // at once, before the scene switch at the end of the frame
  EXPECT_TRUE(kept);
  engine->Run(1);
  EXPECT_EQ(engine->activeSceneName(), "AR");
  // The panels were objects of the old scene: they and their sheets are gone.
  EXPECT_EQ(engine->FindByName("TestApply"), nullptr);
  EXPECT_EQ(TestApply::Instance(*engine), nullptr);
  engine->Run(1);
  EXPECT_EQ(devui->FindSheet("TestApply"), nullptr);
  EXPECT_TRUE(devui->sheets().empty());
}

TEST_F(DevShortcutsTest, OnBattleLoadsBattleAndLeavesTheUiAlone) {
  shortcuts->OnBattle();
  engine->Run(1);
  EXPECT_EQ(engine->activeSceneName(), "Battle");
  EXPECT_TRUE(onRoot);
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace game::testing
