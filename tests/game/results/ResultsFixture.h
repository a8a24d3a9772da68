// The whole game with a battle at hand: entering one, winning or losing it as the arena hands over, and the
// two result windows.
#pragma once

#include <cstdint>
#include <string>

#include "game/arena/InputManager.h"
#include "game/data/DataInfos.h"
#include "game/flow/ArenaScreens.h"
#include "game/results/FailedUI.h"
#include "game/results/SuccessUI.h"
#include "platform/core/Contact.h"
#include "platform/core/Random.h"
#include "platform/events/Events.h"
#include "tests/game/support/GameFixture.h"

namespace game::testing {

class ResultsFixture : public GameFixture {
 protected:
  // A returning player: the first-run overlay would cover the main screen's buttons.
  void SetUp() override {
    GameFixture::SetUp();
    prefs().SetInt("OpenStartUI", 1);
  }
  // Taps the start button and runs until the camera has reached the battle view (steering on).
  void EnterBattle() {
    Tap("MainUI/btn_game");
    for (int i = 0; i < 60 * 20 && !Steering(); ++i) Frames(1);
    ASSERT_TRUE(Steering()) << "the battle never started";
  }
  bool Steering() {
    return InputManager::GetInstance(*engine) && InputManager::GetInstance(*engine)->isBattle;
  }

  // The last bot is out: the arena's victory sequence (a zoom of 1 s at half speed, then 0.4 s), run until
  // the window is up.
  SuccessUI& Win() {
    StartVictory(*engine);
    Seconds(3.2);
    return *hub().gcom_successui;
  }
  // The player's top touches the ground outside the arena, as the physics reports it to the top.
  void TopFallsOut() {
    duv::GameObject& ground = engine->CreateObject("outside");
    ground.SetTag("plane");
    duv::Contact contact;
    contact.other = &ground;
    contact.points = {ground.transform().position()};
    for (duv::Component* c : hub().player->GetComponents<duv::Component>()) c->OnContactStart(contact);
    engine->Destroy(ground);
    Frames(1);
  }
  // The player's top is out, and the defeat window shows.
  FailedUI& Fall() {
    TopFallsOut();
    return *hub().gcom_failedui;
  }
  bool DefeatShown() { return hub().gcom_failedui && hub().gcom_failedui->isShowing(); }
  bool VictoryShown() { return hub().gcom_successui && hub().gcom_successui->isShowing(); }
  // Shows the victory window directly (the battle itself does not matter to what it pays).
  SuccessUI& ShowVictory() {
    if (!hub().gcom_successui) hub().gcom_successui = &ui().Create<SuccessUI>();
    hub().gcom_successui->Show();
    return *hub().gcom_successui;
  }

  // A seed under which the victory window's two draws, made in its order (the multiplier roll 0 to 100,
  // then the gold per kill 50 to 150), give the multiplier `beisu` and the gold `gold`.
  static std::uint64_t SeedForDraws(int beisu, int gold) {
    for (std::uint64_t s = 1;; ++s) {
      duv::Random r(s);
      const int roll = r.Range(0, 101);
      const int g = r.Range(50, 151);
      if ((roll > 70 ? 5 : 3) == beisu && g == gold) return s;
    }
  }

  void Broadcast(const char* event) { engine->Get<duv::Events>().Broadcast(event); }
  int Pref(const char* key) { return prefs().GetInt(key); }
  int Losses() { return Pref(DataInfos::Player_Fail_number); }
  int Gold() { return Pref(DataInfos::Player_total_gold); }
  int Reward() { return Pref(DataInfos::Player_total_reward); }
};

}  // namespace game::testing
