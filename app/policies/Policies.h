// The makers of the built-in policies, for the table in PlayerPolicy.cpp. Each takes the policy's seed,
// which a policy without randomness leaves unused.
#pragma once

#include <cstdint>
#include <memory>

#include "app/policies/PlayerPolicy.h"

namespace app {

std::unique_ptr<PlayerPolicy> MakeExpertPolicy(std::uint64_t seed);
std::unique_ptr<PlayerPolicy> MakeCasualPolicy(std::uint64_t seed);
std::unique_ptr<PlayerPolicy> MakeNovicePolicy(std::uint64_t seed);

}  // namespace app
