/*
 * Builds meshes by appending to parallel vertex arrays and an index list, and measures them with
 * boxes grown point by point. Append copies another mesh in through AddVertex, which keeps
 * positions, normals and colours at one length; bounds() rescans the positions on each call.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace duv {

void Bounds::Add(Vec3 p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::Add(const Bounds& b) {
  // An empty box holds corners at ±1e30; adding them would stretch this box to that size.
  if (b.empty()) return;
  Add(b.min);
  Add(b.max);
}

Bounds Bounds::Transformed(const Mat4& m) const {
  Bounds out;
  if (empty()) return out;
  // Bits 0, 1 and 2 of `i` pick max or min on x, y and z: 5 is (max.x, min.y, max.z).
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    out.Add(m.TransformPoint(corner));
  }
  return out;
}

Bounds Mesh::bounds() const {
  Bounds b;
  for (const Vec3& p : positions) b.Add(p);
  return b;
}

std::uint32_t Mesh::AddVertex(Vec3 p, Vec3 n, Vec4 c) {
  positions.push_back(p);
  normals.push_back(n);
  colors.push_back(c);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void Mesh::Append(const Mesh& other, const Mat4& m) {
  // Normals go through the inverse transpose so that non-uniform scale keeps them perpendicular.
  Mat4 inv = m.Inverse();
  // Taken before the first vertex is added: with 10 vertices here, index 2 of `other` becomes 12.
  auto base = static_cast<std::uint32_t>(positions.size());
  for (std::size_t i = 0; i < other.positions.size(); ++i) {
    Vec3 n = other.normals[i];
    Vec3 tn{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
            inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
            inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z};
    AddVertex(m.TransformPoint(other.positions[i]), Normalize(tn), other.colors[i]);
  }
  for (std::uint32_t idx : other.indices) indices.push_back(base + idx);
}

void Mesh::Paint(Vec4 color) {
  std::fill(colors.begin(), colors.end(), color);
}

}  // namespace duv
