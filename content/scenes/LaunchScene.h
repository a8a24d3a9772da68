// The launch scene (build index 0): the persistent ads object, a camera and the title screen shown while the
// splash runs and the main scene waits.
#pragma once

namespace duv {
class Engine;
}

namespace content {

// Builds the launch scene's objects: "Ads" with the game's ad client and facade (attached by type name, their
// deployment ids taken from the ad settings) and the ad overlay, the "MainCamera", and the title screen.
// Throws std::logic_error when the game has not registered its ad behaviours.
void BuildLaunchScene(duv::Engine& engine);

}  // namespace content
