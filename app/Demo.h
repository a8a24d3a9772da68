// The engine's headless demo: a small scene run for 5 s of game time, narrated line by line.
#pragma once

#include <cstdint>
#include <ostream>

namespace app {

int RunDemo(std::uint64_t seed, std::ostream& out);

}  // namespace app
