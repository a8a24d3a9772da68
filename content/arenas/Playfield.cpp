#include "content/arenas/Playfield.h"

#include <cstdio>
#include <string>

#include "content/arenas/ArenaLayout.h"
#include "content/arenas/RingSectors.h"
#include "platform/core/Engine.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/RingWallCollider.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace content {

Playfield AddPlayfield(duv::Engine& engine, duv::GameObject& root, PlayfieldMeshes meshes) {
  Playfield out{};

  duv::GameObject& floor = engine.CreateObject("Floor", &root);
  floor.AddComponent<duv::CylinderCollider>(duv::CylinderColliderDef{
      .center = {0, -0.5f * kStageDepth, 0}, .radius = kFloorRadius + kWallThickness, .height = kStageDepth});
  floor.AddComponent<duv::MeshRenderer>(duv::ShareMesh(std::move(meshes.floor)));
  out.floor = &floor;

  duv::GameObject& wall = engine.CreateObject("Wall", &root);
  wall.SetTag("weiqiang");
  wall.AddComponent<duv::RingWallCollider>(duv::RingWallColliderDef{
      .innerRadius = kFloorRadius, .thickness = kWallThickness, .height = kWallHeight, .segments = 48});
  AddRingInSectors(engine, wall, "Rim", meshes.wall);
  out.wall = &wall;

  duv::GameObject& ground = engine.CreateObject("Ground", &root);
  ground.SetTag("plane");
  ground.transform().SetLocalPosition({0, kOutsideGroundY, 0});
  ground.AddComponent<duv::GroundCollider>(
      duv::GroundColliderDef{.size = {kOutsideGroundSize, kOutsideGroundSize}, .thickness = 1});
  AddRingInSectors(engine, ground, "Flags", meshes.ground, {.receiveShadows = true});
  out.ground = &ground;

  duv::GameObject& points = engine.CreateObject("TestSize", &root);
  if (!points.AddComponent("TestSize"))
    engine.log().Warning(
        "content: behaviour \"TestSize\" is not registered; the arena's points are not collected");
  int index = 0;
  for (duv::Vec3 p : ArenaPointLayout(engine.assets())) {
    std::string name = std::to_string(index++);
    engine.CreateObject((name.size() < 2 ? "Point0" : "Point") + name, &points)
        .transform()
        .SetLocalPosition(p);
  }
  out.points = &points;
  return out;
}

}  // namespace content
