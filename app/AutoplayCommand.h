// The script command `autoplay [POLICY] until knockout|victory|defeat`: a player policy (expert, casual,
// novice) steers the running battle on to the next bot out or to its end, so a script need not list the
// drags that win or lose it.
#pragma once

#include <string>

#include "app/GameApp.h"
#include "platform/core/Result.h"

namespace app {

// Runs frames of 1/60 s until the battle gets where asked. An error saying why on a bad command, on the
// other result, or when the battle has not ended after two minutes of game time.
duv::Result<void> AutoplayUntil(GameApp& game, const std::string& rest);

}  // namespace app
