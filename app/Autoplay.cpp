#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "app/GameApp.h"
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
constexpr double kBattleLimit = 240.0;  // seconds of game time before a battle counts as stuck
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

  // Holds a drag towards the nearest bot still in, bending back to the middle near the wall; lifts the
  // finger now and then for the release push.
  void Steer(game::GameMainUI& hub) {
    duv::GameObject* top = hub.player.get();
    if (!top) return;
    duv::Vec3 p = top->transform().position();
    duv::Vec3 aim{};
    float best = std::numeric_limits<float>::max();
    for (auto& ref : hub.enemy_list) {
      duv::GameObject* bot = ref.get();
      if (!bot || !bot->activeInHierarchy()) continue;
      if (auto* m = bot->GetComponent<game::MoveEnemy>(); m && m->dead()) continue;
      duv::Vec3 d = bot->transform().position() - p;
      d.y = 0;
      if (d.Length() < best) {
        best = d.Length();
        aim = d;
      }
    }
    duv::Vec3 home{-p.x, 0, -p.z};
    float edge = std::sqrt(p.x * p.x + p.z * p.z);
    float arena = 1.9f * (hub.play_scene ? hub.play_scene->transform().localScale().x : 2.0f);
    float danger = std::clamp((edge / arena - 0.45f) / 0.35f, 0.0f, 1.0f);
    duv::Vec3 dir = duv::Normalize(duv::Normalize(aim) * (1 - danger) + duv::Normalize(home) * danger * 1.5f);
    auto& input = game_.engine().Get<duv::Input>();
    if (std::getenv("DUV_DIAG") && (++diag_ % 30) == 0) {
      std::fprintf(stderr, "t=%.1f p=(%.2f,%.2f) n=%d", time_ - battleStart_, p.x, p.z, hub.enemy_total_number);
      for (auto& ref : hub.enemy_list) if (duv::GameObject* b = ref.get()) std::fprintf(stderr, " [%.2f,%.2f %d]", b->transform().position().x, b->transform().position().z, b->activeInHierarchy());
      std::fprintf(stderr, "\n");
    }
    duv::Vec2 finger{kStickCentre.x + dir.x * 220, kStickCentre.y - dir.z * 220};
    if (!holding_) {
      input.PressPointer(kStickCentre);
      holding_ = true;
      holdFrames_ = 0;
      return;
    }
    input.MovePointer(finger);
    if (++holdFrames_ > 50) {
      input.ReleasePointer(finger);
      holding_ = false;
    }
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
                  hub ? hub->enemy_list.size() : 0, hub ? hub->fire_enemy_number : 0, result, gold,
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
  int diag_ = 0; int cooldown_ = 0, adFrames_ = 0, holdFrames_ = 0;
  bool inBattle_ = false, holding_ = false;
  double time_ = 0, battleStart_ = 0;
};

}  // namespace

int RunAutoplay(int battles, std::uint64_t seed, std::ostream& out) {
  std::string dir = (std::filesystem::temp_directory_path() / "duvuve-autoplay-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    out << "autoplay: cannot make a temporary data folder\n";
    return 1;
  }
  int code;
  {
    GameDef def;
    def.seed = seed;
    def.dataDir = dir;
    def.adOverrides = {{"worker_thread", "false"}};
    GameApp game(def);
    game.engine().log().SetQuiet(true);
    out << "autoplay: " << battles << " battles, seed " << seed << "\n";
    code = Player(game, out).Run(battles);
  }
  std::filesystem::remove_all(dir);
  return code;
}

}  // namespace app
