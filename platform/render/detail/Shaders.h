// GLSL ES 3.00 sources of the back-end's programs.
#pragma once

#include <string>

namespace duv::detail {

// Lit meshes: attributes 0 position, 1 normal, 2 colour. Lit once a pixel, or once a vertex where pixels
// are dear (a software rasteriser).
std::string MeshVertexSource(bool perVertexLighting);
// Without `fog`, for meshes wholly nearer than where the fog starts.
std::string MeshFragmentSource(bool perVertexLighting, bool fog = true);
// Shadows, trails and particles: attributes 0 position, 1 colour, 2 shape coordinates.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
// UI quads: attributes 0 position, 1 texture coordinates, 2 colour, 3 shape coordinates (x, y from the
// centre), 4 shape (half width, half height, radius, kind).
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// The UI's fragment program for quads of one kind only (a UiShape), or of every kind (-1). The one-kind
// programs do that kind's work alone: a software rasteriser otherwise runs every kind's branch for each
// pixel, as it cannot tell that all of a quad's pixels take the same one.
std::string UiFragmentSource(int onlyKind);

}  // namespace duv::detail
