// The built-in player: fights battles headless the way a person would (steers at the nearest bot and away
// from the wall, takes the continue buttons, revives when a video is ready) and reports each battle.
#pragma once

#include <cstdint>
#include <ostream>

namespace app {

// Plays `battles` battles from a first start. Prints one progress line per battle and a summary; returns 0
// when every battle ended, 1 when one got stuck or the game failed.
int RunAutoplay(int battles, std::uint64_t seed, std::ostream& out);

}  // namespace app
