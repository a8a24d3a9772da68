#include "app/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "app/policies/PlayerPolicy.h"

namespace app {

namespace {

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

const char* Colour(const std::string& policy) {
  const PolicyEntry* entry = FindPolicy(policy);
  return entry ? entry->colour : "#555555";
}

// Escapes the few characters that could break the page; the policies' names are ours, but stay safe.
std::string Esc(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

double Rate(int part, int all) {
  return all ? 100.0 * part / all : 0;
}

// Scales for one chart. With levels 1 to 60, level 20 lands at 60 + 19/59 * 620, about 259.7. A
// single level would divide by zero, so it is put in the middle, at 370.
struct Chart {
  double x0 = 60, y0 = 30, w = 620, h = 260;  // plot area inside the picture
  double minLevel = 1, maxLevel = 2, maxY = 1;
  double X(double level) const {
    return maxLevel > minLevel ? x0 + (level - minLevel) / (maxLevel - minLevel) * w : x0 + w / 2;
  }
  // SVG y grows downwards, so larger values are subtracted from the bottom edge: with maxY 100, 75
  // lands at 30 + 260 - 195 = 95. maxY must be above zero.
  double Y(double v) const { return y0 + h - v / maxY * h; }
};

void Axes(std::ostringstream& svg, const Chart& c, const std::vector<int>& levels, const std::string& yLabel,
          const std::vector<double>& yTicks, const std::string& unit) {
  svg << "<rect x='" << c.x0 << "' y='" << c.y0 << "' width='" << c.w << "' height='" << c.h
      << "' fill='#fafafa' stroke='#999'/>\n";
  for (double t : yTicks) {
    svg << "<line x1='" << c.x0 << "' x2='" << c.x0 + c.w << "' y1='" << Fixed(c.Y(t), 1) << "' y2='"
        << Fixed(c.Y(t), 1) << "' stroke='#e2e2e2'/>";
    // Text is placed by its baseline; the 4 pixels down bring the label level with its grid line.
    svg << "<text x='" << c.x0 - 6 << "' y='" << Fixed(c.Y(t) + 4, 1) << "' text-anchor='end'>" << Fixed(t, 0)
        << unit << "</text>\n";
  }
  for (int l : levels)
    svg << "<text x='" << Fixed(c.X(l), 1) << "' y='" << c.y0 + c.h + 18 << "' text-anchor='middle'>" << l
        << "</text>";
  svg << "\n<text x='" << c.x0 + c.w / 2 << "' y='" << c.y0 + c.h + 38
      << "' text-anchor='middle'>level</text>";
  // Rotating about the label's own anchor point turns it upright without moving it.
  svg << "<text x='14' y='" << c.y0 + c.h / 2 << "' transform='rotate(-90 14 " << c.y0 + c.h / 2
      << ")' text-anchor='middle'>" << yLabel << "</text>\n";
}

// Policies that draw the same line (every one at 100 %) would hide each other: each later one is thinner.
void Line(std::ostringstream& svg, const Chart& c, const std::vector<std::pair<double, double>>& pts,
          const char* colour, bool dashed, double width) {
  svg << "<polyline fill='none' stroke='" << colour << "' stroke-width='" << Fixed(width, 1) << "'"
      << (dashed ? " stroke-dasharray='6 4'" : "") << " points='";
  // Points are joined in the order given, so the caller must pass them sorted by level.
  for (auto [x, y] : pts) svg << Fixed(c.X(x), 1) << "," << Fixed(c.Y(y), 1) << " ";
  svg << "'/>\n";
  for (auto [x, y] : pts)
    svg << "<circle cx='" << Fixed(c.X(x), 1) << "' cy='" << Fixed(c.Y(y), 1) << "' r='" << (dashed ? 2.5 : 4)
        << "' fill='" << colour << "'/>";
  svg << "\n";
}

}  // namespace

std::string BalanceCsv(const std::vector<BalanceRow>& rows) {
  std::ostringstream out;
  out << "level,policy,battles,won,lost,timeouts,median_seconds,p95_seconds,revives,kills_by_bots,"
         "won_without_revive,longest_seconds\n";
  for (const BalanceRow& r : rows)
    out << r.level << "," << r.policy << "," << r.battles << "," << r.won << "," << r.lost << ","
        << r.timeouts << "," << Fixed(r.medianSeconds, 1) << "," << Fixed(r.p95Seconds, 1) << "," << r.revives
        << "," << r.killsByBots << "," << r.wonWithoutRevive << "," << Fixed(r.longestSeconds, 1) << "\n";
  return out.str();
}

std::string BalanceHtml(const std::vector<BalanceRow>& rows, const BalanceDef& def) {
  std::vector<int> levels = def.levels;
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  Chart c;
  c.minLevel = levels.empty() ? 1 : levels.front();
  c.maxLevel = levels.empty() ? 2 : levels.back();
  std::map<std::string, std::vector<const BalanceRow*>> byPolicy;
  for (const BalanceRow& r : rows) byPolicy[r.policy].push_back(&r);
  for (auto& [name, list] : byPolicy)
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->level < b->level; });

  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html lang='en'><head><meta charset='utf-8'><title>DuvUve balance</title>\n"
       << "<style>body{font-family:sans-serif;margin:24px;color:#222}svg text{font-size:12px;fill:#333}"
       << "table{border-collapse:collapse}td,th{border:1px solid #bbb;padding:3px 8px;text-align:right}"
       << "th{background:#eee}.key span{display:inline-block;margin-right:18px}</style></head><body>\n"
       << "<h1>DuvUve balance</h1>\n<p>" << def.battles << " battles per level and policy, seed " << def.seed
       << ", time-out after " << Fixed(def.limit, 0) << " s, store profile " << Name(def.store)
       << ", revive video " << Name(def.revive)
       << ". A battle lasts from the start tap to the result window that ends it.</p>\n<p class='key'>";
  for (auto& [name, list] : byPolicy)
    page << "<span><b style='color:" << Colour(name) << "'>&#9632;</b> " << Esc(name) << "</span>";
  page << "<span>win rate: &#8212; won, - - won without a revive</span><span>length: &#8212; median, - - p95"
       << "</span><span style='color:#d11'>&#10005; time-outs</span></p>\n";

  // Win rate.
  {
    std::ostringstream svg;
    c.maxY = 100;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='340' role='img'>\n"
        << "<text x='360' y='18' text-anchor='middle' font-weight='bold'>Win rate by level</text>\n";
    Axes(svg, c, levels, "won %", {0, 25, 50, 75, 100}, "%");
    double width = 6;
    for (auto& [name, list] : byPolicy) {
      std::vector<std::pair<double, double>> won, clean;
      for (auto* r : list) {
        won.push_back({r->level, Rate(r->won, r->battles)});
        clean.push_back({r->level, Rate(r->wonWithoutRevive, r->battles)});
      }
      Line(svg, c, won, Colour(name), false, width);
      Line(svg, c, clean, Colour(name), true, std::max(1.5, width - 1.5));
      width = std::max(1.5, width - 2);
    }
    svg << "</svg>\n";
    page << svg.str();
  }
  // Battle length.
  {
    double top = 30;
    for (const BalanceRow& r : rows) top = std::max(top, r.p95Seconds);
    double step = top <= 120 ? 30 : top <= 300 ? 60 : 120;
    c.maxY = std::ceil(top / step) * step;
    std::vector<double> ticks;
    for (double t = 0; t <= c.maxY + 1e-9; t += step) ticks.push_back(t);
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='340' role='img'>\n"
        << "<text x='360' y='18' text-anchor='middle' font-weight='bold'>Battle length by level</text>\n";
    Axes(svg, c, levels, "seconds", ticks, "");
    double width = 5;
    for (auto& [name, list] : byPolicy) {
      std::vector<std::pair<double, double>> median, p95;
      for (auto* r : list) {
        median.push_back({r->level, r->medianSeconds});
        p95.push_back({r->level, r->p95Seconds});
      }
      Line(svg, c, median, Colour(name), false, width);
      Line(svg, c, p95, Colour(name), true, std::max(1.5, width - 1.5));
      width = std::max(1.5, width - 1.5);
      for (auto* r : list) {
        if (r->timeouts == 0) continue;
        double x = c.X(r->level), y = c.Y(std::min(def.limit, c.maxY));
        svg << "<text x='" << Fixed(x, 1) << "' y='" << Fixed(y, 1) << "' text-anchor='middle' fill='#d11'"
            << " style='fill:#d11;font-size:16px'>&#10005;</text><text x='" << Fixed(x + 9, 1) << "' y='"
            << Fixed(y - 8, 1) << "' style='fill:#d11'>" << r->timeouts << " " << Esc(r->policy)
            << "</text>\n";
      }
    }
    svg << "</svg>\n";
    page << svg.str();
  }
  page << "<h2>Table</h2>\n<table><tr><th>level</th><th>bots</th><th>policy</th><th>battles</th><th>won</th>"
       << "<th>lost</th><th>time-outs</th><th>win rate</th><th>won without revive</th><th>median "
          "s</th><th>p95 s</th><th>longest s</th>"
       << "<th>revives</th><th>kills by bots</th><th>battles with a kill by a bot</th></tr>\n";
  for (const BalanceRow& r : rows) {
    page << "<tr><td>" << r.level << "</td><td>" << r.bots
         << "</td><td style='text-align:left;color:" << Colour(r.policy) << "'>" << Esc(r.policy)
         << "</td><td>" << r.battles << "</td><td>" << r.won << "</td><td>" << r.lost << "</td><td"
         << (r.timeouts ? " style='color:#d11'" : "") << ">" << r.timeouts << "</td><td>"
         << Fixed(Rate(r.won, r.battles), 0) << "%</td><td>" << Fixed(Rate(r.wonWithoutRevive, r.battles), 0)
         << "%</td><td>" << Fixed(r.medianSeconds, 1) << "</td><td>" << Fixed(r.p95Seconds, 1) << "</td><td>"
         << Fixed(r.longestSeconds, 1) << "</td><td>" << r.revives << "</td><td>" << r.killsByBots
         << "</td><td>" << r.battlesWithBotKills << "</td></tr>\n";
  }
  page << "</table>\n</body></html>\n";
  return page.str();
}

}  // namespace app
