// The top templates "Duvuve_prefab/b1" … "b13": a root whose origin is the tip, with a ground shadow, and a
// spinning "Model" child that carries the meshes. No body and no collider: the game adds those.
#pragma once

#include <string>

namespace duv {
class Engine;
}

namespace content {

std::string TopTemplatePath(int id);

// Registers every top template in `engine`, coloured from "DataConfigs/DuvUveBase".
void RegisterTopTemplates(duv::Engine& engine);

}  // namespace content
