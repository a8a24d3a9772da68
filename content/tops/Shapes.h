// Small geometry and colour helpers the content builders share: cones, prisms, faceting, painted sectors.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"

namespace content {

// ---- Colours (sRGB, alpha last) ----
duv::Vec4 Mix(duv::Vec4 a, duv::Vec4 b, float t);
// Multiplies the colour channels, keeps alpha.
duv::Vec4 Shade(duv::Vec4 c, float k);
// Moves the colour towards white by `t` (0 unchanged, 1 white).
duv::Vec4 Lighten(duv::Vec4 c, float t);
// "C8915A" (six hex digits, an optional leading '#') to a colour; `fallback` for anything else.
duv::Vec4 HexColor(std::string_view hex, duv::Vec4 fallback);

// ---- Meshes (units as the caller's, triangles front-facing by the mesh convention) ----
// Adds a triangle that faces `outward`, whatever order the corners come in.
void AddFacing(duv::Mesh& mesh, duv::Vec3 a, duv::Vec3 b, duv::Vec3 c, duv::Vec3 outward, duv::Vec4 color);
// An upright cone standing on the origin, point up.
duv::Mesh MakeCone(float radius, float height, int segments, duv::Vec4 color);
// A flat slice of a disc in the XZ plane facing +Y, from one angle to another about the Y axis (degrees).
duv::Mesh MakeFan(float radius, float fromDegrees, float toDegrees, int segments, duv::Vec4 color);
// A flat-sided slab: `outline` in the XZ plane (star-shaped about its centroid), from y0 up to y1; without
// `bottom` its underside is left open (for things that stand on something).
duv::Mesh MakePrism(const std::vector<duv::Vec2>& outline, float y0, float y1, duv::Vec4 side, duv::Vec4 top,
                    bool bottom = true);
// Every triangle gets its own corners and face normal: a cut-gem look.
duv::Mesh FlatShaded(const duv::Mesh& mesh);
// Paints every other one of `sectors` slices around the Y axis between heights y0 and y1 with `color`.
void PaintSectors(duv::Mesh& mesh, float y0, float y1, int sectors, duv::Vec4 color, float phaseDegrees = 0);
// Placement of a part `radius` out from the Y axis at `angleDegrees` around it and height `y`; the part's own
// +X points away from the axis. `tilt` turns the part about its own axes first (Euler degrees).
duv::Mat4 AroundAxis(float angleDegrees, float radius, float y, duv::Vec3 tilt = {},
                     duv::Vec3 scale = duv::Vec3::One());
// Appends `count` copies of `part` evenly around the Y axis, each placed as AroundAxis does.
void AppendAround(duv::Mesh& into, const duv::Mesh& part, int count, float radius, float y,
                  float phaseDegrees = 0, duv::Vec3 tilt = {});

}  // namespace content
