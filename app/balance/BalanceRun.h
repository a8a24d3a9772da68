// The balance simulator's battles: every level × policy × battle, shared out over workers (forked processes,
// or threads of this one: each battle is a game with an engine of its own, which shares nothing with
// another), summed into one row per level and policy. The same seed gives the same rows whatever the number
// and the kind of workers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/balance/BattleRun.h"
#include "app/policies/PlayerPolicy.h"

namespace app {

// Whether this build can fork worker processes (the browser cannot).
#if defined(__EMSCRIPTEN__)
inline constexpr bool kCanFork = false;
#else
inline constexpr bool kCanFork = true;
#endif

struct BalanceDef {
  std::vector<int> levels{1, 5, 10, 20, 30, 40, 50, 60};
  std::vector<std::string> policies = PolicyNames();
  int battles = 20;
  int jobs = 1;
  bool threads = !kCanFork;  // workers are threads of this process rather than forked processes
  std::uint64_t seed = 1;
  double limit = 300;
  ReviveMode revive = ReviveMode::network;
  StoreProfile store = StoreProfile::buys;
};

struct BalanceRow {
  int level = 0;
  std::string policy;
  int battles = 0, won = 0, lost = 0, timeouts = 0;
  int wonWithoutRevive = 0;  // victories in which the player was never revived
  double medianSeconds = 0, p95Seconds = 0, longestSeconds = 0;
  int revives = 0, killsByBots = 0;
  int battlesWithBotKills = 0;  // battles in which a bot knocked out another at least once
  int bots = 0;
  int loggedErrors = 0;  // error lines the game logged in these battles; the run fails on any
  std::string firstLoggedError;
};

// Called in the parent after each finished battle with the number done and the total.
using BalanceProgress = std::function<void(int done, int total)>;

// Throws std::runtime_error when a worker fails or a battle cannot be played.
std::vector<BalanceRow> RunBalance(const BalanceDef& def, const BalanceProgress& progress = {});

// The seed of one battle, a mix of the run's seed and the battle's place in the run.
std::uint64_t BattleSeed(std::uint64_t seed, int level, const std::string& policy, int index);

// The nearest-rank percentile (0 < p <= 100) of a list of lengths; 0 for an empty list.
double Percentile(std::vector<double> values, double p);

}  // namespace app
