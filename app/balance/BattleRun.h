// One battle of the balance simulator: a fresh game whose saved state is what a player has at the given
// level, a start tap, a player policy at the finger, and what came of it.
#pragma once

#include <cstdint>
#include <string>

namespace duv {
class Engine;
}

namespace app {

struct BattleSetup {
  int level = 1;
  std::string policy = "expert";
  std::uint64_t seed = 1;
  double limit = 300;  // seconds from the start tap; a battle still going then is a time-out
};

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
// button's average gold (100 a bot), spent on the shop's tops in order; arena 2 once it is unlocked.
void PrepareStoreForLevel(duv::Engine& engine, int level);

// Plays it headless; throws std::runtime_error when the game does not reach the battle.
BattleResult RunBattle(const BattleSetup& setup);

}  // namespace app
