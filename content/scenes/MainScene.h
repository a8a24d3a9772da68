// The main scene: the camera, the game's controller objects and the music source.
#pragma once

namespace duv {
class Engine;
}

namespace content {

void BuildMainScene(duv::Engine& engine);

}  // namespace content
