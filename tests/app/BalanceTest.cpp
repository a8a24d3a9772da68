// The balance simulator: a tiny run gives the same files every time and whatever the number and kind of
// workers, its table adds up, and the page stands on its own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceRun.h"

namespace {

app::BalanceDef Tiny(int jobs) {
  app::BalanceDef def;
  def.levels = {1, 7};
  def.policies = {"expert", "novice"};
  def.battles = 4;
  def.jobs = jobs;
  def.seed = 11;
  def.limit = 120;
  return def;
}

TEST(BalanceTest, ATinyRunGivesTheSameFilesTwiceAndWithOneOrFourWorkersOfEitherKind) {
  const app::BalanceDef def = Tiny(1);
  std::vector<app::BalanceRow> rows = app::RunBalance(def);
  const std::string csv = app::BalanceCsv(rows);
  const std::string html = app::BalanceHtml(rows, def);
  EXPECT_EQ(app::BalanceCsv(app::RunBalance(def)), csv);
  std::vector<app::BalanceRow> four = app::RunBalance(Tiny(4));
  EXPECT_EQ(app::BalanceCsv(four), csv);
  EXPECT_EQ(app::BalanceHtml(four, Tiny(4)), html);
  // Four threads of this process, each battle a game beside the others: the same battles as forked workers.
  app::BalanceDef threads = Tiny(4);
  threads.threads = true;
  EXPECT_EQ(app::BalanceCsv(app::RunBalance(threads)), csv);

  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line,
            "level,policy,battles,won,lost,timeouts,median_seconds,p95_seconds,revives,kills_by_bots,"
            "won_without_revive,longest_seconds");
  ASSERT_EQ(rows.size(), 4u);  // one row per level and policy
  for (const app::BalanceRow& r : rows) {
    SCOPED_TRACE(std::to_string(r.level) + " " + r.policy);
    EXPECT_EQ(r.battles, 4);
    EXPECT_EQ(r.won + r.lost + r.timeouts, r.battles);
    EXPECT_GT(r.medianSeconds, 5);  // matchmaking alone takes seconds
    EXPECT_LE(r.medianSeconds, r.p95Seconds);
    EXPECT_LE(r.p95Seconds, r.longestSeconds);
    EXPECT_LE(r.longestSeconds, def.limit);
    EXPECT_LE(r.wonWithoutRevive, r.won);
    EXPECT_LE(r.won - r.wonWithoutRevive, r.revives);  // a victory after a revive spent one
  }
  // The page shows the charts inline and loads nothing.
  EXPECT_NE(html.find("<svg"), std::string::npos);
  for (const char* outside : {"<script", "src=", "href=", "@import", "url("})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

TEST(BalanceTest, WithoutTheReviveVideoEveryVictoryIsWonWithoutOne) {
  app::BalanceDef def = Tiny(4);
  def.levels = {1};
  def.policies = {"novice"};  // the policy that most often needs one
  def.battles = 8;
  def.revive = app::ReviveMode::never;
  for (const app::BalanceRow& r : app::RunBalance(def)) {
    EXPECT_EQ(r.revives, 0);
    EXPECT_EQ(r.wonWithoutRevive, r.won);
  }
}

TEST(BalanceTest, PercentilesAreNearestRank) {
  struct Case {
    std::vector<double> values;
    double p, want;
  };
  const Case cases[] = {
      {{}, 50, 0},
      {{7}, 95, 7},
      {{4, 1, 3, 2}, 50, 2},
      {{5, 1, 4, 2, 3}, 50, 3},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 95, 19},
      {{3, 9, 1}, 100, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(app::Percentile(c.values, c.p), c.want);
}

TEST(BalanceTest, BattleSeedsDifferByEveryPartOfTheBattlesPlace) {
  const std::uint64_t base = app::BattleSeed(1, 10, "casual", 3);
  EXPECT_EQ(app::BattleSeed(1, 10, "casual", 3), base);
  EXPECT_NE(app::BattleSeed(2, 10, "casual", 3), base);
  EXPECT_NE(app::BattleSeed(1, 11, "casual", 3), base);
  EXPECT_NE(app::BattleSeed(1, 10, "novice", 3), base);
  EXPECT_NE(app::BattleSeed(1, 10, "casual", 4), base);
}

}  // namespace
