// The build list: launch (0), main (1), and the two developer scenes "AR" (2) and "Battle" (3).
#pragma once

namespace duv {
class Engine;
}

namespace content {

void RegisterScenes(duv::Engine& engine);

}  // namespace content
