// The main screen's showcase: two tops on the far side of the arena that drop in, then spin on the spot.
#pragma once

namespace duv {
class Engine;
}

namespace content {

void AddShowcaseTops(duv::Engine& engine);

}  // namespace content
