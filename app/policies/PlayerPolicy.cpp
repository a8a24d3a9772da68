#include "app/policies/PlayerPolicy.h"

#include <algorithm>

#include "app/policies/Policies.h"

namespace app {

namespace {

// The built-in players. A new one is its own file with its maker (declared in Policies.h) and a line here.
constexpr PolicyEntry kPolicies[] = {
    {"expert", MakeExpertPolicy, "#2f6fdb",
     "sees every bot at once, comes at the nearest from the middle's side, always knows the wall"},
    {"casual", MakeCasualPolicy, "#e08a1e",
     "reacts after 0.25 s, aims with a shaky hand, minds the wall only in sight, lifts the finger now and "
     "then"},
    {"novice", MakeNovicePolicy, "#c23b6b",
     "reacts after 0.5 s and steers straight at the nearest bot, with no thought for the wall"},
};

}  // namespace

std::span<const PolicyEntry> PolicyTable() {
  return kPolicies;
}

const PolicyEntry* FindPolicy(std::string_view name) {
  auto it = std::find_if(std::begin(kPolicies), std::end(kPolicies),
                         [&](const PolicyEntry& p) { return name == p.name; });
  return it == std::end(kPolicies) ? nullptr : &*it;
}

std::unique_ptr<PlayerPolicy> MakePolicy(std::string_view name, std::uint64_t seed) {
  const PolicyEntry* entry = FindPolicy(name);
  return entry ? entry->make(seed) : nullptr;
}

const std::vector<std::string>& PolicyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const PolicyEntry& p : kPolicies) n.emplace_back(p.name);
    return n;
  }();
  return names;
}

std::string PolicyNameList() {
  std::string s;
  for (const PolicyEntry& p : kPolicies) s += (s.empty() ? "" : ", ") + std::string(p.name);
  return s;
}

}  // namespace app
