#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "app/GameApp.h"
#include "app/TempDataDir.h"
#include "content/arenas/ArenaLayout.h"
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
const duv::Vec2 kStickCentre{540, 1300};

class Player {
 public:
  Player(GameApp& game, std::ostream& out) : game_(game), out_(out) {}

  int Run(int battles) {
    double guard = 0;
    while (done_ < battles) {
      Think();
      game_.Step(kFrame);
      guard += kFrame;
      if (inBattle_ && guard - battleStart_ > kBattleLimit) {
        out_ << "battle " << done_ + 1 << "/" << battles << ": stuck after " << kBattleLimit << " s\n";
        return Summary(1);
      }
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
    game::GameMainUI* hub = game::GameMainUI::GetInstance();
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
      if (revivesThisBattle_ < 1 && game::AdsManager::rewardVideoAdLoadSuccess && Tap("FailedUI/btn_ads")) {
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
    game::InputManager* steering = game::InputManager::GetInstance();
    if (inBattle_ && !hub->enemy_list.empty()) bots_ = hub->enemy_list.size();  // home empties the list
    if (steering && steering->isBattle) return Steer(*hub);
    if (!inBattle_ && Visible("MainUI/btn_game") && Tap("MainUI/btn_game")) {
      inBattle_ = true;
      battleStart_ = time_;
      level_ = hub->playerDatas.player_level;
      revivesThisBattle_ = 0;
      Act(true);
    }
  }

  void Act(bool acted) {
    if (acted) cooldown_ = 20;  // a person takes a moment between taps
  }

  // Holds a drag towards the nearest bot still in, coming at it from the middle's side so that the knock
  // sends it outwards, and bends back to the middle near the wall. Like a person it looks again only every
  // tenth of a second, and lifts the finger now and then for the release push.
  void Steer(game::GameMainUI& hub) {
    duv::GameObject* top = hub.player.get();
    if (!top) return;
    auto& input = game_.engine().Get<duv::Input>();
    if (!holding_) {
      input.PressPointer(kStickCentre);
      holding_ = true;
      holdFrames_ = 0;
      return;
    }
    if (++holdFrames_ > 50) {
      input.ReleasePointer();
      holding_ = false;
      return;
    }
    if (holdFrames_ % 6 != 1) return;  // the finger stays where it was
    duv::Vec3 p = top->transform().position();
    p.y = 0;
    duv::Vec3 bot{};
    float best = std::numeric_limits<float>::max();
    for (auto& ref : hub.enemy_list) {
      duv::GameObject* b = ref.get();
      if (!b || !b->activeInHierarchy()) continue;
      if (auto* m = b->GetComponent<game::MoveEnemy>(); m && m->dead()) continue;
      duv::Vec3 at = b->transform().position();
      at.y = 0;
      if ((at - p).Length() < best) {
        best = (at - p).Length();
        bot = at;
      }
    }
    const float arena =
        content::kFloorRadius * (hub.play_scene ? hub.play_scene->transform().localScale().x : 2.0f);
    // Aim a little behind the bot as seen from the middle; once there, the straight line runs through it.
    duv::Vec3 behind = bot - duv::Normalize(bot) * 0.35f;
    duv::Vec3 aim = p.Length() + 0.1f < bot.Length() ? bot - p : behind - p;
    // Closer than a metre to the wall the middle starts to pull; within 0.4 m it wins.
    float danger = std::clamp((1.0f - (arena - p.Length())) / 0.6f, 0.0f, 1.0f);
    duv::Vec3 dir = duv::Normalize(duv::Normalize(aim) * (1 - danger) - duv::Normalize(p) * danger * 1.5f);
    input.MovePointer({kStickCentre.x + dir.x * 220, kStickCentre.y - dir.z * 220});
  }

  void EndBattle(const char* result) {
    game::GameMainUI* hub = game::GameMainUI::GetInstance();
    if (holding_) {
      game_.engine().Get<duv::Input>().ReleasePointer();
      holding_ = false;
    }
    ++done_;
    if (result[0] == 'w') ++wins_;
    int gold = game::MoneyDataChange::OnGetTotalGold(game_.engine());
    char line[200];
    std::snprintf(line, sizeof line, "battle %d: level %d, %zu bots, %d kills, %s, gold %d, %.1f s\n", done_, level_,
                  bots_, hub ? hub->fire_enemy_number : 0, result, gold,
                  time_ - battleStart_);
    out_ << line << std::flush;
    inBattle_ = false;
    Act(true);
  }

  int Summary(int code) {
    game::GameMainUI* hub = game::GameMainUI::GetInstance();
    out_ << "autoplay: " << done_ << " battles, " << wins_ << " won, " << done_ - wins_ << " lost, " << revives_
         << " revives; level " << (hub ? hub->playerDatas.player_level : 0) << ", gold "
         << game::MoneyDataChange::OnGetTotalGold(game_.engine()) << "\n";
    return code;
  }

  GameApp& game_;
  std::ostream& out_;
  int done_ = 0, wins_ = 0, revives_ = 0, revivesThisBattle_ = 0, level_ = 0;
  std::size_t bots_ = 0;
  int cooldown_ = 0, adFrames_ = 0, holdFrames_ = 0;
  bool inBattle_ = false, holding_ = false;
  double time_ = 0, battleStart_ = 0;
};

}  // namespace

int RunAutoplay(int battles, std::uint64_t seed, std::ostream& out) {
  TempDataDir dir;
  int code;
  {
    GameDef def;
    def.seed = seed;
    def.dataDir = dir.path();
    def.adOverrides = {{"worker_thread", "false"}};
    GameApp game(def);
    game.engine().log().SetQuiet(true);
    out << "autoplay: " << battles << " battles, seed " << seed << "\n";
    code = Player(game, out).Run(battles);
  }
  return code;
}

}  // namespace app
