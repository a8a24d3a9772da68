#include "app/balance/BattleRun.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "app/GameApp.h"
#include "app/policies/PlayerPolicy.h"
#include "app/policies/ScreenLook.h"
#include "game/ads/AdsManager.h"
#include "game/arena/InputManager.h"
#include "game/data/DataInfos.h"
#include "game/data/InitData.h"
#include "game/data/SavedKeys.h"
#include "game/flow/GameMainUI.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiRoot.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kStartupLimit = 60;  // seconds before a game that never shows the start button is broken

// The game's own rule, so the simulator's battles are the game's.
int BotsAt(int level) {
  return game::GameMainUI::BotCount(level);
}

class BattleHand {
 public:
  BattleHand(GameApp& game, const BattleSetup& setup)
      : game_(game), setup_(setup), finger_(game.engine().Get<duv::Input>()) {}

  BattleResult Play() {
    // The hand acts before the game steps, so a tap or a steering move takes effect in the same
    // frame.
    while (!done_) {
      Frame();
      game_.Step(kFrame);
      time_ += kFrame;
      if (!started_ && time_ > kStartupLimit) throw std::runtime_error("the start button never showed");
      if (started_ && time_ - start_ > setup_.limit) {
        result_.outcome = Outcome::timeout;
        result_.seconds = setup_.limit;
        Finish();
      }
    }
    return result_;
  }

 private:
  duv::UiRoot& ui() { return game_.engine().Get<duv::UiRoot>(); }
  bool Visible(const char* path) {
    duv::UiObject* o = ui().FindByPath(path);
    return o && o->visibleInTree();
  }
  bool Tap(const char* path) {
    if (!ui().Click(path).clicked) return false;
    cooldown_ = 20;  // a person takes a moment between taps
    return true;
  }

  void Frame() {
    auto& ads = game_.engine().Get<duv::SimulatedAdNetwork>();
    if (ads.Screen().shown) {
      if (++adFrames_ > 30) {  // watch a moment, then close: a closed rewarded video still pays
        ads.CloseShownAd();
        adFrames_ = 0;
      }
      return;
    }
    adFrames_ = 0;
    game::GameMainUI* hub = game::GameMainUI::GetInstance(game_.engine());
    if (!hub) return;
    if (started_) {
      // The result window ends the battle for the clock the moment it shows, before the player reacts.
      bool won = Visible("SuccessUI/btn_jixu"), lost = Visible("FailedUI/btn_exit");
      if ((won || lost) && !resultShown_) {
        resultShown_ = true;
        resultAt_ = time_ - start_;
        Count(*hub);
      }
      if (!won && !lost) resultShown_ = false;
      if (cooldown_ > 0 && --cooldown_ > 0) return;
      if (won) return End(Outcome::won);
      if (lost) {
        if (setup_.revive != ReviveMode::never && result_.revives < 1 &&
            game::AdsManager::RewardVideoReady(game_.engine()) && Tap("FailedUI/btn_ads")) {
          ++result_.revives;
          return;
        }
        return End(Outcome::lost);
      }
      game::InputManager* steering = game::InputManager::GetInstance(game_.engine());
      if (steering && steering->isBattle && policy_)
        policy_->Step(LookAtScreen(game_.engine(), time_), finger_);
      return;
    }
    if (cooldown_ > 0 && --cooldown_ > 0) return;
    if (Visible("MainUI/Startui")) {
      Tap("MainUI/Startui/btn_fire");
      return;
    }
    if (Visible("MainUI/btn_game") && Tap("MainUI/btn_game")) {
      started_ = true;
      start_ = time_;
      result_.bots = BotsAt(setup_.level);
      policy_ = MakePolicy(setup_.policy, setup_.seed);
      if (!policy_) throw std::runtime_error("no player policy named " + setup_.policy);
    }
  }

  void Count(game::GameMainUI& hub) {
    // Bots that are gone, less those credited to the player, fell to other bots: 8 bots with 3
    // left and 4 credited gives 1. Negative results are held at 0.
    int out = result_.bots - std::max(0, hub.enemy_total_number);
    result_.killsByBots = std::max(0, out - hub.fire_enemy_number);
  }

  void End(Outcome outcome) {
    result_.outcome = outcome;
    result_.seconds = resultAt_;
    Finish();
  }
  void Finish() {
    if (game::GameMainUI* hub = game::GameMainUI::GetInstance(game_.engine());
        hub && result_.outcome == Outcome::timeout)
      Count(*hub);
    done_ = true;
  }

  GameApp& game_;
  const BattleSetup& setup_;
  PointerFinger finger_;
  std::unique_ptr<PlayerPolicy> policy_;
  BattleResult result_;
  double time_ = 0, start_ = 0, resultAt_ = 0;
  int cooldown_ = 0, adFrames_ = 0;
  bool started_ = false, done_ = false, resultShown_ = false;
};

}  // namespace

void PrepareStoreForLevel(duv::Engine& engine, int level, StoreProfile profile) {
  game::InitData::OnInitData(engine);  // the tables and the first-run defaults, as the main screen would
  auto& prefs = engine.Get<duv::Preferences>();
  const game::InitData& tables = game::InitData::Of(engine);
  const auto& tops = tables.cfg_duvuvebase_list;
  long long gold = 0;
  for (int l = 1; l < level; ++l) gold += 100LL * BotsAt(l);
  int used = tops.empty() ? 1 : tops.begin()->first;  // the first top is every player's from the start
  if (profile != StoreProfile::firstTop) {
    for (auto row = tops.empty() ? tops.end() : std::next(tops.begin()); row != tops.end(); ++row) {
      if (profile == StoreProfile::buys) {
        if (row->second.Gold > gold) break;
        gold -= row->second.Gold;
      }
      prefs.SetInt(game::DataInfos::ShopKey(row->first), 1);
      used = row->first;
    }
  }
  prefs.SetInt(game::DataInfos::DuvUveSelect, used);
  prefs.SetInt(game::DataInfos::Player_total_gold, static_cast<int>(std::min<long long>(gold, 2000000000)));
  prefs.SetInt(game::DataInfos::Player_level, level);
  prefs.SetInt(game::GameKeys::OpenStartUI, 1);
  auto arena2 = tables.cfg_scenebase_list.find(2);
  if (arena2 != tables.cfg_scenebase_list.end() && used >= arena2->second.Lock) {
    prefs.SetInt(game::DataInfos::SceneKey(2), 1);
    prefs.SetInt(game::DataInfos::SceneSelect, 2);
    prefs.SetInt(game::GameKeys::openscenelock, 0);
  }
}

std::optional<ReviveMode> ParseReviveMode(std::string_view word) {
  for (ReviveMode m : {ReviveMode::network, ReviveMode::always, ReviveMode::never})
    if (word == Name(m)) return m;
  return std::nullopt;
}

std::optional<StoreProfile> ParseStoreProfile(std::string_view word) {
  for (StoreProfile p : {StoreProfile::buys, StoreProfile::firstTop, StoreProfile::bestTop})
    if (word == Name(p)) return p;
  return std::nullopt;
}

const char* Name(ReviveMode mode) {
  switch (mode) {
    case ReviveMode::always:
      return "always";
    case ReviveMode::never:
      return "never";
    case ReviveMode::network:
      break;
  }
  return "network";
}

const char* Name(StoreProfile profile) {
  switch (profile) {
    case StoreProfile::firstTop:
      return "first-top";
    case StoreProfile::bestTop:
      return "best-top";
    case StoreProfile::buys:
      break;
  }
  return "buys";
}

BattleResult RunBattle(const BattleSetup& setup) {
  GameDef def;
  def.seed = setup.seed;
  def.adOverrides = {{"worker_thread", "false"}};
  if (setup.revive == ReviveMode::always) def.adOverrides.emplace_back("fill", "1");
  def.quietTerminal = setup.quiet;
  GameApp game(def);
  PrepareStoreForLevel(game.engine(), setup.level, setup.store);
  BattleResult result = BattleHand(game, setup).Play();
  const duv::Log& log = game.engine().log();
  result.loggedErrors = static_cast<int>(log.errorCount());
  if (result.loggedErrors > 0) result.firstLoggedError = log.errors().front();
  return result;
}

}  // namespace app
