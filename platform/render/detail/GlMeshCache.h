// GPU copies of shared meshes, made on first draw and dropped once the mesh itself is gone.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/detail/GroundProbe.h"

namespace duv::detail {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  Bounds bounds;                             // the mesh's own box
  std::shared_ptr<const GroundGrid> ground;  // made the first time a shadow looks for this mesh
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The GPU copy of `mesh`, uploading it the first time.
  const GlMesh& Get(const std::shared_ptr<const Mesh>& mesh);
  // The mesh's ground grid, made the first time it is asked for.
  const GroundGrid* Ground(const std::shared_ptr<const Mesh>& mesh);
  // Frees the copies of meshes nobody holds any more.
  void Collect();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;  // a dead weak pointer means the address may have been reused
    GlMesh gl;
  };
  static GlMesh Upload(const Mesh& mesh);
  static void Free(GlMesh& gl);
  std::map<const Mesh*, Entry> entries_;
};

}  // namespace duv::detail
