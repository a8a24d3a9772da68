// The top templates "Duvuve_prefab/b" + ID, one for each row of "DataConfigs/DuvUveBase": a root whose
// origin is the tip, with a ground shadow, and a spinning "Model" child that carries the meshes. No body and
// no collider: the game adds those.
#pragma once

#include <string>
#include <vector>

#include "content/tops/TopLook.h"

namespace duv {
class Engine;
}

namespace content {

std::string TopTemplatePath(int id);

// Registers a top template for every row of "DataConfigs/DuvUveBase" (for every look when the table cannot
// be read), with its look from `looks` and coloured from its row; gives the IDs made. Throws
// std::runtime_error naming the row when `looks` has no look for one.
std::vector<int> RegisterTopTemplates(duv::Engine& engine, const std::vector<TopLook>& looks);

}  // namespace content
