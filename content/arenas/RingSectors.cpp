/*
 * Splits a mesh into eight sectors and gives each one that has triangles its own object and
 * renderer, all with the same look, under one named parent.
 */
#include "content/arenas/RingSectors.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {
constexpr int kSectors = 8;
}

void AddRingInSectors(duv::Engine& engine, duv::GameObject& parent, const char* name, const duv::Mesh& mesh,
                      const RingLook& look) {
  duv::GameObject& piece = engine.CreateObject(name, &parent);
  std::vector<duv::Mesh> sectors = duv::SplitIntoSectors(mesh, kSectors);
  for (std::size_t i = 0; i < sectors.size(); ++i) {
    // Empty sectors get no object, but the rest keep their sector's number, so child names can
    // have gaps.
    if (sectors[i].indices.empty()) continue;
    duv::GameObject& part = engine.CreateObject(std::string(name) + "/" + std::to_string(i), &piece);
    auto& r = part.AddComponent<duv::MeshRenderer>(duv::ShareMesh(std::move(sectors[i])));
    r.emissive = look.emissive;
    r.unlit = look.unlit;
    r.receiveShadows = look.receiveShadows;
  }
}

}  // namespace content
