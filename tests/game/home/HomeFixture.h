// The whole game on its main screen, with the boost offer panel, the level notice and the arena popup at
// hand.
#pragma once

#include <string>

#include "game/data/DataEvets.h"
#include "game/data/DataInfos.h"
#include "platform/events/Events.h"
#include "platform/ui/UiController.h"
#include "platform/ui/UiGraph.h"
#include "tests/game/support/GameFixture.h"

namespace game::testing {

class HomeFixture : public GameFixture {
 protected:
  // A returning player: the first-run overlay would cover the main screen's buttons.
  void SetUp() override {
    GameFixture::SetUp();
    prefs().SetInt("OpenStartUI", 1);
  }
  // Clicks a button as a tap would, whatever the layout puts over it, and runs the frame after.
  void Press(const std::string& path) {
    duv::UiObject* o = ui().FindByPath(path);
    ASSERT_TRUE(o) << path;
    o->FireClick();
    Frames(1);
  }
  void Broadcast(const char* event) {
    engine->Get<duv::Events>().Broadcast(event);
    Frames(1);
  }
  duv::UiComponent& Panel() { return *ui().FindByPath("MainUI/teshu_ui")->AsComponent(); }
  bool PanelShown() { return Visible("MainUI/teshu_ui"); }
  int Page() { return Panel().GetController("c1")->selectedIndex(); }
  duv::GameObject* PanelEffect() { return Panel().Child<duv::UiGraph>("effect").hostedObject(); }
  bool AnyBoost() { return hub().isSkill_zjl || hub().isSkill_hzl || hub().isSkill_tj; }

  // The direct child of the player's top made from the template at `path`, or nullptr.
  duv::GameObject* TopChildFrom(const std::string& path) {
    const duv::GameObject* proto = engine->assets().Template(path);
    duv::GameObject* top = hub().player.get();
    return proto && top ? top->Find(proto->name()) : nullptr;
  }
};

}  // namespace game::testing
