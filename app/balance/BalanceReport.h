// The balance simulator's files: the table as CSV and one self-contained page with its charts.
#pragma once

#include <string>
#include <vector>

#include "app/balance/BalanceRun.h"

namespace app {

// Header "level,policy,battles,won,lost,timeouts,median_seconds,p95_seconds,revives,kills_by_bots", one row
// per level and policy; seconds with one decimal.
std::string BalanceCsv(const std::vector<BalanceRow>& rows);

// One HTML page with inline SVG: win rate by level and battle length (median, p95) by level for each
// policy, the time-outs marked, and the table. No script, nothing loaded from elsewhere.
std::string BalanceHtml(const std::vector<BalanceRow>& rows, const BalanceDef& def);

}  // namespace app
