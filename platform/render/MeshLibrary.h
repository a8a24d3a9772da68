// Procedural meshes: lathed solids (the tops), boxes, cylinders, spheres, tori, discs, rings and planes.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace duv {

// One point of a lathe profile: distance from the Y axis and height, in mesh units.
struct LathePoint {
  float radius = 0;
  float y = 0;
  Vec4 color{1, 1, 1, 1};
  bool crease = false;  // a hard edge here: the faces above and below keep their own normals
};

// Turns `profile` about the Y axis. The solid lies on the left of the profile's direction in the (radius, y)
// plane, so a profile that climbs at a positive radius faces outwards. Two consecutive points at the same
// place make a hard colour band. `segments` is the number of steps around the axis (at least 3).
Mesh MakeLathe(const std::vector<LathePoint>& profile, int segments = 48);

// Centred on the origin.
Mesh MakeBox(Vec3 size, Vec4 color = {1, 1, 1, 1});
// Y-axis cylinder, centred on the origin, with flat caps.
Mesh MakeCylinder(float radius, float height, int segments = 32, Vec4 color = {1, 1, 1, 1});
Mesh MakeSphere(float radius, int rings = 16, int segments = 32, Vec4 color = {1, 1, 1, 1});
// Torus about the Y axis: `majorRadius` to the tube's centre, `minorRadius` of the tube.
Mesh MakeTorus(float majorRadius, float minorRadius, int segments = 48, int sides = 16,
               Vec4 color = {1, 1, 1, 1});
// Flat disc in the XZ plane facing +Y.
Mesh MakeDisc(float radius, int segments = 48, Vec4 color = {1, 1, 1, 1});
// Flat annulus in the XZ plane facing +Y.
Mesh MakeRing(float innerRadius, float outerRadius, int segments = 48, Vec4 color = {1, 1, 1, 1});
// Flat rectangle in the XZ plane facing +Y, centred on the origin.
Mesh MakePlane(float width, float depth, Vec4 color = {1, 1, 1, 1});

// Splits `mesh` into `sectors` meshes by the angle round the Y axis of each triangle's centre (the first
// sector starts at +X). Pieces of a ring round the scene can then be left out one by one where they are out
// of the view. Sectors without triangles come back empty.
std::vector<Mesh> SplitIntoSectors(const Mesh& mesh, int sectors);

// Freezes a mesh for sharing between renderers, giving back the room its building left over (the copy the
// renderer keeps lives as long as the mesh).
inline std::shared_ptr<const Mesh> ShareMesh(Mesh mesh) {
  mesh.positions.shrink_to_fit();
  mesh.normals.shrink_to_fit();
  mesh.colors.shrink_to_fit();
  mesh.indices.shrink_to_fit();
  return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace duv
