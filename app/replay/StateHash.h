// A fingerprint of the simulation as it stands: every moving body's position and velocities, the camera,
// the clocks, the random source and the battle's counters. Two runs that hash alike at a frame are, as far
// as a battle can tell, in the same state.
#pragma once

#include <cstdint>

#include "platform/core/Engine.h"

namespace app::replay {

std::uint64_t HashSimulation(duv::Engine& engine);

}  // namespace app::replay
