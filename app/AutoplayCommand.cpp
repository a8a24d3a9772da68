#include "app/AutoplayCommand.h"

#include <sstream>
#include <vector>

#include "app/policies/PlayerPolicy.h"
#include "app/policies/ScreenLook.h"
#include "game/arena/InputManager.h"
#include "game/flow/GameMainUI.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRoot.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kLimitFrames = 120 * 60;
// The policy's own randomness (aim noise, lapses) is seeded alike every time, so a script repeats.
constexpr std::uint64_t kPolicySeed = 1;

bool Visible(GameApp& game, const char* path) {
  duv::UiObject* o = game.engine().Get<duv::UiRoot>().FindByPath(path);
  return o && o->visibleInTree();
}

}  // namespace

duv::Result<void> AutoplayUntil(GameApp& game, const std::string& rest) {
  std::istringstream words(rest);
  std::vector<std::string> w;
  for (std::string s; words >> s;) w.push_back(s);
  std::string policyName = "expert";
  if (w.size() == 3) {
    policyName = w[0];
    w.erase(w.begin());
  }
  if (w.size() != 2 || w[0] != "until" || (w[1] != "victory" && w[1] != "defeat" && w[1] != "knockout")) {
    return duv::Error{"autoplay wants [POLICY] until knockout|victory|defeat (policies: " + PolicyNameList() +
                      ")"};
  }
  std::unique_ptr<PlayerPolicy> policy = MakePolicy(policyName, kPolicySeed);
  if (!policy) {
    return duv::Error{"no autoplay policy named '" + policyName + "' (" + PolicyNameList() + ")"};
  }
  const bool wantVictory = w[1] == "victory";
  const bool wantKnockout = w[1] == "knockout";
  game::GameMainUI* atStart = game::GameMainUI::GetInstance(game.engine());
  const int botsIn = atStart ? atStart->enemy_total_number : 0;
  auto& input = game.engine().Get<duv::Input>();
  PointerFinger finger(input);
  for (int frame = 0; frame < kLimitFrames; ++frame) {
    game::GameMainUI* hub = game::GameMainUI::GetInstance(game.engine());
    // A victory is the last bot out; its window follows after the slow-motion zoom.
    const bool won = hub && hub->player.get() && !hub->enemy_list.empty() && hub->enemy_total_number == 0;
    const bool lost = Visible(game, "FailedUI");
    // A knock-out that ends the battle counts as one. The finger lifts: the next command's policy starts
    // from no touch, as a fresh one does.
    if (wantKnockout && hub && hub->enemy_total_number < botsIn && !lost) {
      if (input.pointerIsDown()) input.ReleasePointer();
      return duv::Ok();
    }
    if (won || lost) {
      if (input.pointerIsDown()) input.ReleasePointer();
      if (won == wantVictory && !wantKnockout) return duv::Ok();
      return duv::Error{"autoplay " + policyName + " ended the battle in " + (won ? "victory" : "defeat")};
    }
    game::InputManager* steering = game::InputManager::GetInstance(game.engine());
    if (steering && steering->isBattle) policy->Step(LookAtScreen(game.engine(), frame * kFrame), finger);
    game.Step(kFrame);
  }
  return duv::Error{"autoplay " + policyName + ": the battle did not end in " +
                    std::to_string(kLimitFrames / 60) + " s"};
}

}  // namespace app
