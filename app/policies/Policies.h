// The makers of the three shipped policies, for PlayerPolicy.cpp.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "app/policies/PlayerPolicy.h"

namespace app {

std::unique_ptr<PlayerPolicy> MakeExpertPolicy();
std::unique_ptr<PlayerPolicy> MakeCasualPolicy(std::uint64_t seed);
std::unique_ptr<PlayerPolicy> MakeNovicePolicy();

}  // namespace app
