// Triangle meshes on the CPU side: positions, normals, vertex colours and indices, shared between renderers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace duv {

// Axis-aligned box; empty when min > max.
struct Bounds {
  Vec3 min{1e30f, 1e30f, 1e30f};
  Vec3 max{-1e30f, -1e30f, -1e30f};
  bool empty() const { return min.x > max.x; }
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return empty() ? Vec3{} : max - min; }
  void Add(Vec3 p);
  void Add(const Bounds& b);
  // The box around this one after `m` (a world box of a local one).
  Bounds Transformed(const Mat4& m) const;
};

// Triangles wind clockwise seen from the front (the side the normal points to), which is what the left-handed
// camera sees as front-facing. Colours are RGBA in [0, 1] as a designer writes them in hex (sRGB); lighting
// happens in linear light. A mesh is immutable once shared with a renderer: build a new one to change it.
struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec4> colors;
  std::vector<std::uint32_t> indices;

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  Bounds bounds() const;

  // Appends a vertex; returns its index.
  std::uint32_t AddVertex(Vec3 p, Vec3 n, Vec4 c);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Appends every vertex and triangle of `other`, placed by `m` (normals by its rotation part).
  void Append(const Mesh& other, const Mat4& m = Mat4::Identity());
  // Sets every vertex colour.
  void Paint(Vec4 color);
};

}  // namespace duv
