// The built-in player: fights battles headless the way a person would (steers with a player policy, takes
// the continue buttons, revives when a video is ready) and reports each battle.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace app {

// Plays `battles` battles, steering as the named `policy` of the policy table does, from a first start in a
// temporary folder, or from the saved state in `dataDir` when given. Prints one progress line per battle and
// a summary; returns 0 when every battle ended, 1 when one got stuck, kExitLoggedError (app/ExitCodes.h) when
// the game logged an error (the first one is printed). A `recordPath` records a replay.
int RunAutoplay(int battles, std::uint64_t seed, std::ostream& out, const std::string& policy = "expert",
                const std::string& dataDir = "", const std::string& recordPath = "");

}  // namespace app
