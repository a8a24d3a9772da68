// The part of an arena the game plays on: the floor on its stage, the wall tagged "weiqiang", the outside
// ground tagged "plane" and the "TestSize" point collector with its markers. Each arena brings its own
// meshes.
#pragma once

#include "platform/render/Mesh.h"

namespace duv {
class Engine;
class GameObject;
}  // namespace duv

namespace content {

struct PlayfieldMeshes {
  duv::Mesh floor;   // the floor's top at y = 0 out to the wall's outer face, and the stage's side below it
  duv::Mesh wall;    // the rim over the ring collider
  duv::Mesh ground;  // the outside ground, its top at kOutsideGroundY
};

struct Playfield {
  duv::GameObject* floor;
  duv::GameObject* wall;
  duv::GameObject* ground;
  duv::GameObject* points;  // "TestSize"
};

// Adds the playfield's objects under `root` (an arena template's prototype). The floor and the ground catch
// the tops' shadows; the wall does not. The point collector is attached by its type name "TestSize", which
// the game registers; without it the markers are still made and a warning is logged.
Playfield AddPlayfield(duv::Engine& engine, duv::GameObject& root, PlayfieldMeshes meshes);

}  // namespace content
