#include "app/balance/BalanceRun.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace app {

namespace {

struct Job {
  int level;
  std::string policy;
  int index;
};

// One finished battle as a worker sends it up the pipe: small enough to be written in one piece.
struct Record {
  std::int32_t job;
  std::int32_t outcome;  // Outcome, or -1 when the battle failed
  double seconds;
  std::int32_t revives, bots, killsByBots;
  std::int32_t loggedErrors;
  char error[200];  // why the battle failed, when it did; else the first error line the game logged
};
static_assert(sizeof(Record) <= PIPE_BUF);

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

Record Play(const std::vector<Job>& jobs, int i, const BalanceDef& def) {
  const Job& j = jobs[static_cast<std::size_t>(i)];
  Record r{};
  r.job = i;
  try {
    BattleSetup setup{j.level,   j.policy,   BattleSeed(def.seed, j.level, j.policy, j.index),
                      def.limit, def.revive, def.store};
    // A forked worker's stderr goes nowhere; threads share the simulator's, which shows only its progress.
    setup.quiet = def.threads;
    BattleResult b = RunBattle(setup);
    r.outcome = static_cast<int>(b.outcome);
    r.seconds = b.seconds;
    r.revives = b.revives;
    r.bots = b.bots;
    r.killsByBots = b.killsByBots;
    r.loggedErrors = b.loggedErrors;
    std::snprintf(r.error, sizeof r.error, "%s", b.firstLoggedError.c_str());
  } catch (const std::exception& ex) {
    std::snprintf(r.error, sizeof r.error, "%s", ex.what());
    r.outcome = -1;
  }
  return r;
}

bool WriteAll(int fd, const Record& r) {
  const char* p = reinterpret_cast<const char*>(&r);
  std::size_t left = sizeof r;
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Runs every job in `workers` forked processes that take the next job from a shared counter; the parent
// only collects, and never starts an engine itself (a fork copies only the calling thread, so a child of a
// process whose engine had started its libraries' threads could hang). Records come back in any order and are
// put in place by job number.
std::vector<Record> RunInWorkers(const std::vector<Job>& jobs, const BalanceDef& def, int workers,
                                 const BalanceProgress& progress) {
  const int total = static_cast<int>(jobs.size());
  std::vector<Record> records(jobs.size());
  void* shared =
      mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED)
    throw std::runtime_error(std::string("cannot share the job counter: ") + strerror(errno));
  auto* next = new (shared) std::atomic<int>(0);
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error(std::string("cannot open a pipe: ") + strerror(errno));
  std::vector<pid_t> children;
  for (int w = 0; w < workers; ++w) {
    pid_t pid = fork();
    if (pid < 0) break;
    if (pid == 0) {
      close(fds[0]);
      // Each engine greets stderr as it starts; the parent's progress bar is all the terminal should show,
      // and a failure comes back in its record.
      if (int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
      for (int i = next->fetch_add(1); i < total; i = next->fetch_add(1))
        if (!WriteAll(fds[1], Play(jobs, i, def))) _exit(3);
      _exit(0);
    }
    children.push_back(pid);
  }
  close(fds[1]);
  std::vector<bool> seen(jobs.size(), false);
  int done = 0;
  Record r;
  char* buf = reinterpret_cast<char*>(&r);
  std::size_t have = 0;
  while (true) {
    ssize_t n = read(fds[0], buf + have, sizeof r - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    have += static_cast<std::size_t>(n);
    if (have < sizeof r) continue;
    have = 0;
    if (r.job < 0 || r.job >= total || seen[static_cast<std::size_t>(r.job)]) continue;
    seen[static_cast<std::size_t>(r.job)] = true;
    records[static_cast<std::size_t>(r.job)] = r;
    ++done;
    if (progress) progress(done, total);
  }
  close(fds[0]);
  bool clean = !children.empty();
  for (pid_t pid : children) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) clean = false;
  }
  munmap(shared, sizeof(std::atomic<int>));
  if (!clean || done != total)
    throw std::runtime_error("a worker process stopped early: " + std::to_string(done) + " of " +
                             std::to_string(total) + " battles came back");
  return records;
}

// Runs every job on `workers` threads of this process (the calling one among them), each taking the next job
// from a shared counter. A battle is a game with an engine of its own and nothing of one game lives in the
// process, so the battles need nothing shared but the counter and the records. Where no thread can be
// started (a browser build without them), the calling thread plays every battle.
std::vector<Record> RunOnThreads(const std::vector<Job>& jobs, const BalanceDef& def, int workers,
                                 const BalanceProgress& progress) {
  const int total = static_cast<int>(jobs.size());
  std::vector<Record> records(jobs.size());
  std::atomic<int> next{0};
  std::mutex collected;  // the records and the progress, which prints
  int done = 0;
  auto work = [&] {
    for (int i = next.fetch_add(1); i < total; i = next.fetch_add(1)) {
      Record r = Play(jobs, i, def);
      std::lock_guard lock(collected);
      records[static_cast<std::size_t>(i)] = r;
      ++done;
      if (progress) progress(done, total);
    }
  };
  std::vector<std::thread> threads;
  for (int w = 1; w < workers; ++w) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer workers, the same records
    }
  }
  work();
  for (std::thread& t : threads) t.join();
  return records;
}

}  // namespace

std::uint64_t BattleSeed(std::uint64_t seed, int level, const std::string& policy, int index) {
  std::uint64_t h = Mix(seed);
  h = Mix(h ^ static_cast<std::uint64_t>(level));
  for (char c : policy) h = Mix(h ^ static_cast<unsigned char>(c));
  return Mix(h ^ static_cast<std::uint64_t>(index));
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::vector<BalanceRow> RunBalance(const BalanceDef& def, const BalanceProgress& progress) {
  std::vector<Job> jobs;
  // Long battles first, so that no worker is left with a long one at the end.
  // Each level once, whatever the command line repeated.
  std::vector<int> levels = def.levels;
  std::sort(levels.begin(), levels.end(), std::greater<>());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  std::vector<int> rowLevels;
  for (int level : def.levels)
    if (std::find(rowLevels.begin(), rowLevels.end(), level) == rowLevels.end()) rowLevels.push_back(level);
  for (int level : levels)
    for (const std::string& policy : def.policies)
      for (int i = 0; i < def.battles; ++i) jobs.push_back({level, policy, i});
  int workers = std::clamp(def.jobs, 1, std::max(1, static_cast<int>(jobs.size())));
  std::vector<Record> records =
      def.threads ? RunOnThreads(jobs, def, workers, progress) : RunInWorkers(jobs, def, workers, progress);

  std::vector<BalanceRow> rows;
  for (int level : rowLevels) {
    for (const std::string& policy : def.policies) {
      BalanceRow row;
      row.level = level;
      row.policy = policy;
      std::vector<double> lengths;
      for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (jobs[i].level != level || jobs[i].policy != policy) continue;
        const Record& r = records[i];
        if (r.outcome < 0)
          throw std::runtime_error("a battle at level " + std::to_string(level) + " (" + policy +
                                   ") could not be played: " + r.error);
        ++row.battles;
        if (r.outcome == static_cast<int>(Outcome::won)) ++row.won;
        if (r.outcome == static_cast<int>(Outcome::won) && r.revives == 0) ++row.wonWithoutRevive;
        if (r.outcome == static_cast<int>(Outcome::lost)) ++row.lost;
        if (r.outcome == static_cast<int>(Outcome::timeout)) ++row.timeouts;
        row.revives += r.revives;
        row.killsByBots += r.killsByBots;
        if (r.killsByBots > 0) ++row.battlesWithBotKills;
        row.bots = r.bots;
        if (r.loggedErrors > 0 && row.loggedErrors == 0) row.firstLoggedError = r.error;
        row.loggedErrors += r.loggedErrors;
        lengths.push_back(r.seconds);
      }
      row.medianSeconds = Percentile(lengths, 50);
      row.p95Seconds = Percentile(lengths, 95);
      row.longestSeconds = Percentile(lengths, 100);
      rows.push_back(row);
    }
  }
  return rows;
}

}  // namespace app
