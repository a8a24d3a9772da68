/*
 * Turns meshes into GL buffers and keeps them by the mesh's address, holding only a weak pointer
 * so the cache does not keep a mesh alive. Get is the way in: it uploads on a miss, and Ground
 * relies on it before building its grid. Collect frees the entries whose mesh has gone. All of it,
 * the destructor included, needs the GL context to be current.
 */
#include "platform/render/detail/GlMeshCache.h"

#include <vector>

namespace duv::detail {

GlMeshCache::~GlMeshCache() {
  for (auto& [ptr, e] : entries_) Free(e.gl);
}

GlMesh GlMeshCache::Upload(const Mesh& mesh) {
  // Interleaved: position 3, normal 3, colour 4 floats.
  std::vector<float> data;
  data.reserve(mesh.vertexCount() * 10);
  for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
    const Vec3& p = mesh.positions[i];
    // Missing normals point up and missing colours are white, so each vertex still fills its ten
    // floats.
    Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
    Vec4 c = i < mesh.colors.size() ? mesh.colors[i] : Vec4{1, 1, 1, 1};
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.x, c.y, c.z, c.w});
  }
  GlMesh gl;
  glGenVertexArrays(1, &gl.vao);
  glBindVertexArray(gl.vao);
  glGenBuffers(1, &gl.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  // 40 bytes a vertex, with the normal at byte 12 and the colour at byte 24.
  const GLsizei stride = 10 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glGenBuffers(1, &gl.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  gl.indexCount = static_cast<GLsizei>(mesh.indices.size());
  gl.bounds = mesh.bounds();
  // The vertex array is unbound while the index buffer is still bound, so it keeps that buffer for
  // glDrawElements.
  glBindVertexArray(0);
  return gl;
}

void GlMeshCache::Free(GlMesh& gl) {
  if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
  if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
  if (gl.ibo) glDeleteBuffers(1, &gl.ibo);
  gl = GlMesh{};
}

const GlMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  auto it = entries_.find(mesh.get());
  if (it != entries_.end()) {
    // A matching address is not enough, as a new mesh may sit where a dead one was; then the old
    // copy is freed and replaced.
    if (it->second.mesh.lock() == mesh) return it->second.gl;
    Free(it->second.gl);
    entries_.erase(it);
  }
  Entry& e = entries_[mesh.get()];
  e.mesh = mesh;
  e.gl = Upload(*mesh);
  return e.gl;
}

const GroundGrid* GlMeshCache::Ground(const std::shared_ptr<const Mesh>& mesh) {
  Get(mesh);  // makes the entry when there is none
  GlMesh& gl = entries_.find(mesh.get())->second.gl;
  if (!gl.ground) gl.ground = std::make_shared<const GroundGrid>(GroundGrid::Build(*mesh));
  return gl.ground.get();
}

void GlMeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.gl);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace duv::detail
