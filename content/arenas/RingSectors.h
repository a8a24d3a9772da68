// Ring-shaped meshes round an arena's axis (the wall, the outside ground, stands, crowd, halls) as pieces
// the camera can leave out.
#pragma once

#include "platform/render/Mesh.h"

namespace duv {
class Engine;
class GameObject;
}  // namespace duv

namespace content {

struct RingLook {
  duv::Vec3 emissive{};
  bool unlit = false;
  bool receiveShadows = false;
};

// Adds `mesh` under `parent` as the object `name`, cut into sectors round the arena's axis, each its own
// child and renderer: a ring round the arena is always partly in view, so whole it would always be drawn.
void AddRingInSectors(duv::Engine& engine, duv::GameObject& parent, const char* name, const duv::Mesh& mesh,
                      const RingLook& look = {});

}  // namespace content
