/*
 * Keeps the policy names and their makers; the list and the chain of comparisons are separate, so
 * a new name must go in both.
 */
#include "app/policies/PlayerPolicy.h"

#include "app/policies/Policies.h"

namespace app {

const std::vector<std::string>& PolicyNames() {
  static const std::vector<std::string> names{"expert", "casual", "novice"};
  return names;
}

std::unique_ptr<PlayerPolicy> MakePolicy(std::string_view name, std::uint64_t seed) {
  if (name == "expert") return MakeExpertPolicy();
  if (name == "casual") return MakeCasualPolicy(seed);
  if (name == "novice") return MakeNovicePolicy();
  return nullptr;
}

}  // namespace app
