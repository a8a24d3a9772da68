// The whole game at the main screen: seeding the saved state, entering a battle, reading the tops.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/arena/InputManager.h"
#include "game/data/DataInfos.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiPanel3D.h"
#include "platform/ui/UiTransition.h"
#include "tests/game/support/GameFixture.h"

namespace game::testing {

class FlowFixture : public GameFixture {
 protected:
  // A returning player: the first-run overlay was dismissed in an earlier run.
  void StartReturning(int level = 1) {
    prefs().SetInt("OpenStartUI", 1);
    prefs().SetInt(DataInfos::Player_level, level);
    StartMain();
  }
  // Taps the start button; the matchmaking's first step has run when this returns (plus one frame).
  void EnterBattle() { Tap("MainUI/btn_game"); }

  int TopState(int id) { return prefs().GetInt(std::string(DataInfos::DuvUveShopId_) + std::to_string(id)); }
  void SetTopState(int id, int state) {
    prefs().SetInt(std::string(DataInfos::DuvUveShopId_) + std::to_string(id), state);
  }

  duv::GameObject* player() { return hub().player.get(); }
  duv::UiPanel3D* HeadBarOf(duv::GameObject* top) {
    duv::GameObject* bar = top ? top->Find("HeadBar") : nullptr;
    return bar ? bar->GetComponent<duv::UiPanel3D>() : nullptr;
  }
  duv::UiText* HeadBarTitle(duv::GameObject* top) {
    duv::UiPanel3D* panel = HeadBarOf(top);
    return panel && panel->ui() ? panel->ui()->GetChild<duv::UiText>("title") : nullptr;
  }
  std::vector<duv::GameObject*> Bots() {
    std::vector<duv::GameObject*> out;
    for (auto& r : hub().enemy_list)
      if (r) out.push_back(r.get());
    return out;
  }
  bool IsBattle() {
    return InputManager::GetInstance(*engine) && InputManager::GetInstance(*engine)->isBattle;
  }
  bool TransitionPlaying() { return hub().t_main_game && hub().t_main_game->playing(); }

  // Replaces one item of the UI package before the main screen reads it (call before StartMain).
  void EditPackageItem(const std::string& item, const std::function<void(nlohmann::json&)>& edit) {
    auto text = engine->assets().LoadText("UI/DuvUve");
    ASSERT_TRUE(text.has_value());
    nlohmann::json pkg = nlohmann::json::parse(*text);
    bool found = false;
    for (auto& i : pkg["items"])
      if (i["name"] == item) {
        edit(i);
        found = true;
      }
    ASSERT_TRUE(found) << item;
    engine->assets().RegisterText("UI/DuvUve", pkg.dump());
  }
};

}  // namespace game::testing
