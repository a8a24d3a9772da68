// One battle of the balance simulator: a fresh game whose saved state is what a player has at the given
// level, a start tap, a player policy at the finger, and what came of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace duv {
class Engine;
}

namespace app {

// Whether the defeat window's revive video is there for the simulated player.
enum class ReviveMode {
  network,  // as the simulated ad network fills it (ads.json)
  always,   // the network fills every request
  never,    // the player never takes it
};

// What the simulated player owns and uses at a level.
enum class StoreProfile {
  buys,      // every victory's gold spent on the shop's tops in order; the newest bought is used
  firstTop,  // keeps the first top, buys nothing
  bestTop,   // owns every top and uses the last of the table
};

struct BattleSetup {
  int level = 1;
  std::string policy = "expert";
  std::uint64_t seed = 1;
  double limit = 300;  // seconds from the start tap; a battle still going then is a time-out
  ReviveMode revive = ReviveMode::network;
  StoreProfile store = StoreProfile::buys;
  bool quiet = false;  // nothing to the terminal: a worker thread's battle shares the simulator's stderr
};

// The command line's words for the two above ("network", "first-top", ...); nullopt for another word.
std::optional<ReviveMode> ParseReviveMode(std::string_view word);
std::optional<StoreProfile> ParseStoreProfile(std::string_view word);
const char* Name(ReviveMode mode);
const char* Name(StoreProfile profile);

enum class Outcome { won, lost, timeout };

struct BattleResult {
  Outcome outcome = Outcome::timeout;
  double seconds = 0;  // from the start tap to the result window that ended the battle (or to the limit)
  int revives = 0;
  int bots = 0;
  int killsByBots = 0;   // bots counted out whose last knock came from another bot
  int loggedErrors = 0;  // error lines the game logged during the battle: each one is a fault
  std::string firstLoggedError;
};

// Writes the saved state of a player who has reached `level`: every victory so far paid the continue
// button's average gold (100 a bot); what of it was spent on tops and which top is used follow `profile`;
// arena 2 once the top used unlocks it.
void PrepareStoreForLevel(duv::Engine& engine, int level, StoreProfile profile = StoreProfile::buys);

// Plays it headless; throws std::runtime_error when the game does not reach the battle.
BattleResult RunBattle(const BattleSetup& setup);

}  // namespace app
