#include "app/balance/Balance.h"

#ifdef __linux__
#include <sched.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/ExitCodes.h"
#include "app/Options.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceRun.h"
#include "app/balance/Progress.h"
#include "app/policies/PlayerPolicy.h"

namespace app {

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::ostream& err) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  // Closing flushes the buffer, so a write that fails only then, on a full disk for instance,
  // still shows in the test below.
  f.close();
  if (!f) {
    err << "duvuve: could not write " << path.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunBalanceCommand(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.out.empty()) {
    err << "duvuve: --balance needs --out DIR (see --help)\n";
    return 2;
  }
  BalanceDef def;
  def.levels.clear();
  for (int level : o.levels)  // each level once, in the order given
    if (std::find(def.levels.begin(), def.levels.end(), level) == def.levels.end())
      def.levels.push_back(level);
  def.battles = o.battles;
  def.seed = o.seed.value_or(1);
  def.limit = o.limit;
  def.revive = ParseReviveMode(o.revive).value_or(ReviveMode::network);
  def.store = ParseStoreProfile(o.store).value_or(StoreProfile::buys);
  if (o.policy.empty() || o.policy == "all")
    def.policies = PolicyNames();
  else
    def.policies = {o.policy};
  // The cores this process may run on (a CI runner or taskset may give fewer than the machine has).
  // The affinity mask is Linux's; elsewhere the machine's count stands.
  int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
  def.jobs = o.jobs > 0 ? o.jobs : std::max(1, cores);
  def.threads = o.threads || !kCanFork;

  std::filesystem::path dir(o.out);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    err << "duvuve: cannot make the folder " << dir.string() << (ec ? ": " + ec.message() : "") << "\n";
    return 2;
  }
  const int total = static_cast<int>(def.levels.size() * def.policies.size()) * def.battles;
  out << "balance: " << def.levels.size() << " levels x " << def.policies.size() << " policies x "
      << def.battles << " battles = " << total << ", " << def.jobs << " workers, seed " << def.seed
      << ", store " << Name(def.store) << ", revive " << Name(def.revive) << "\n"
      << std::flush;
  ProgressBar bar(stderr, isatty(STDERR_FILENO) != 0);
  std::vector<BalanceRow> rows;
  try {
    rows = RunBalance(def, [&](int done, int all) { bar.Update(done, all); });
  } catch (const std::exception& ex) {
    err << "duvuve: " << ex.what() << "\n";
    return 1;
  }
  if (!WriteFile(dir / "balance.csv", BalanceCsv(rows), err)) return 2;
  if (!WriteFile(dir / "balance.html", BalanceHtml(rows, def), err)) return 2;
  out << BalanceCsv(rows) << "wrote " << (dir / "balance.csv").string() << " and "
      << (dir / "balance.html").string() << "\n";
  int errors = 0;
  for (const BalanceRow& row : rows) {
    if (row.loggedErrors > 0 && errors == 0)
      err << "duvuve: the game logged an error at level " << row.level << " (" << row.policy
          << "): " << row.firstLoggedError << "\n";
    errors += row.loggedErrors;
  }
  if (errors > 0) {
    err << "duvuve: " << errors << " error(s) logged in all\n";
    return kExitLoggedError;
  }
  return kExitOk;
}

}  // namespace app
