#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/ExitCodes.h"
#include "app/GameApp.h"
#include "app/TempDataDir.h"
#include "app/policies/PlayerPolicy.h"
#include "app/policies/ScreenLook.h"
#include "game/ads/AdsManager.h"
#include "game/arena/InputManager.h"
#include "game/arena/MoveEnemy.h"
#include "game/data/MoneyDataChange.h"
#include "game/flow/GameMainUI.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRoot.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kBattleLimit = 600.0;  // seconds of game time before a battle counts as stuck

class Player {
 public:
  Player(GameApp& game, std::ostream& out, std::string policy, std::uint64_t seed)
      : game_(game),
        out_(out),
        policyName_(std::move(policy)),
        seed_(seed),
        finger_(game.engine().Get<duv::Input>()) {}

  int Run(int battles) {
    double guard = 0;
    while (done_ < battles) {
      Think();
      game_.Step(kFrame);
      guard += kFrame;
      // Counted in frames stepped, so 600 s is about 36000 frames however the game scales its own
      // time.
      if (inBattle_ && guard - battleStart_ > kBattleLimit) {
        out_ << "battle " << done_ + 1 << "/" << battles << ": stuck after " << kBattleLimit << " s\n";
        return Summary(1);
      }
      // Also catches menus that lead nowhere: for 3 battles the whole run may take 600 * 5 = 3000
      // s.
      if (guard > kBattleLimit * (battles + 2)) {
        out_ << "the game never got back to the main screen\n";
        return Summary(1);
      }
      time_ = guard;
    }
    return Summary(0);
  }

 private:
  duv::UiRoot& ui() { return game_.engine().Get<duv::UiRoot>(); }
  bool Visible(const char* path) {
    duv::UiObject* o = ui().FindByPath(path);
    return o && o->visibleInTree();
  }
  bool Tap(const char* path) { return ui().Click(path).clicked; }

  void Think() {
    auto& ads = game_.engine().Get<duv::SimulatedAdNetwork>();
    game::GameMainUI* hub = game::GameMainUI::GetInstance(game_.engine());
    if (ads.Screen().shown) {
      // Watch a moment, then close: a closed rewarded video still pays.
      if (++adFrames_ > 30) {
        ads.CloseShownAd();
        adFrames_ = 0;
      }
      return;
    }
    adFrames_ = 0;
    if (!hub) return;
    if (cooldown_ > 0) {
      --cooldown_;
      return;
    }
    if (Visible("MainUI/Startui")) return Act(Tap("MainUI/Startui/btn_fire"));
    if (Visible("SuccessUI/btn_jixu") && Tap("SuccessUI/btn_jixu")) return EndBattle("won");
    if (Visible("FailedUI/btn_exit")) {
      const bool videoReady = game::AdsManager::RewardVideoReady(game_.engine());
      if (revivesThisBattle_ < 1 && videoReady && Tap("FailedUI/btn_ads")) {
        ++revivesThisBattle_;
        ++revives_;
        return Act(true);
      }
      if (Tap("FailedUI/btn_exit")) return EndBattle("lost");
    }
    if (Visible("MainUI/teshu_ui")) return Act(Tap("MainUI/teshu_ui/btn_not"));
    if (Visible("MainUI/max_up")) {
      auto& input = game_.engine().Get<duv::Input>();
      input.PressPointer({540, 300});
      input.ReleasePointer({540, 300});
      return Act(true);
    }
    game::InputManager* steering = game::InputManager::GetInstance(game_.engine());
    if (inBattle_ && !hub->enemy_list.empty()) bots_ = hub->enemy_list.size();  // home empties the list
    if (steering && steering->isBattle) return Steer(*hub);
    if (!inBattle_ && Visible("MainUI/btn_game") && Tap("MainUI/btn_game")) {
      inBattle_ = true;
      battleStart_ = time_;
      level_ = hub->playerDatas.player_level;
      revivesThisBattle_ = 0;
      policy_ = MakePolicy(policyName_, seed_ * 7919 + static_cast<std::uint64_t>(done_));  // a fresh hand
      Act(true);
    }
  }

  void Act(bool acted) {
    if (acted) cooldown_ = 20;  // a person takes a moment between taps
  }

  // The policy sees the screen and moves the finger, nothing more.
  void Steer(game::GameMainUI&) {
    if (policy_) policy_->Step(LookAtScreen(game_.engine(), time_), finger_);
  }

  void EndBattle(const char* result) {
    game::GameMainUI* hub = game::GameMainUI::GetInstance(game_.engine());
    if (game_.engine().Get<duv::Input>().pointerIsDown()) game_.engine().Get<duv::Input>().ReleasePointer();
    ++done_;
    if (result[0] == 'w') ++wins_;
    int gold = game::MoneyDataChange::OnGetTotalGold(game_.engine());
    char line[200];
    std::snprintf(line, sizeof line, "battle %d: level %d, %zu bots, %d kills, %s, gold %d, %.1f s\n", done_,
                  level_, bots_, hub ? hub->fire_enemy_number : 0, result, gold, time_ - battleStart_);
    out_ << line << std::flush;
    inBattle_ = false;
    Act(true);
  }

  int Summary(int code) {
    game::GameMainUI* hub = game::GameMainUI::GetInstance(game_.engine());
    out_ << "autoplay: " << done_ << " battles, " << wins_ << " won, " << done_ - wins_ << " lost, "
         << revives_ << " revives; level " << (hub ? hub->playerDatas.player_level : 0) << ", gold "
         << game::MoneyDataChange::OnGetTotalGold(game_.engine()) << "\n";
    return code;
  }

  GameApp& game_;
  std::ostream& out_;
  int done_ = 0, wins_ = 0, revives_ = 0, revivesThisBattle_ = 0, level_ = 0;
  std::size_t bots_ = 0;
  std::string policyName_;
  std::uint64_t seed_;
  std::unique_ptr<PlayerPolicy> policy_;
  PointerFinger finger_;
  int cooldown_ = 0, adFrames_ = 0;
  bool inBattle_ = false;
  double time_ = 0, battleStart_ = 0;
};

}  // namespace

int RunAutoplay(int battles, std::uint64_t seed, std::ostream& out, const std::string& policy,
                const std::string& dataDir, const std::string& recordPath) {
  // Declared outside the block below so the temporary folder outlives the game that saves into it.
  std::optional<TempDataDir> fresh;
  if (dataDir.empty()) fresh.emplace();
  int code;
  {
    GameDef def;
    def.seed = seed;
    def.dataDir = fresh ? fresh->path() : dataDir;
    // Ads then report on the main thread, which helps a run repeat.
    def.adOverrides = {{"worker_thread", "false"}};
    def.recordPath = recordPath;
    def.recordEcho = &out;
    GameApp game(def);
    out << "autoplay: " << battles << " battles, seed " << seed << ", policy " << policy << "\n";
    code = Player(game, out, policy, seed).Run(battles);
    const duv::Log& log = game.engine().log();
    if (log.errorCount() > 0) {
      out << "autoplay: the game logged " << log.errorCount()
          << " error(s); the first: " << log.errors().front() << "\n";
      // A stuck run keeps its own code 1; only a success is replaced.
      if (code == kExitOk) code = kExitLoggedError;
    }
  }
  return code;
}

}  // namespace app
