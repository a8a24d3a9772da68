// The developer shortcuts' scenes ("AR", "Battle"): a camera over a stand-in for the player's top and a
// chaser that homes on it and bounces off, which `--dev` runs show with its yellow line to the target.
#pragma once

namespace duv {
class Engine;
}

namespace content {

void BuildDeveloperScene(duv::Engine& engine);

}  // namespace content
