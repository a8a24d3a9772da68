// Compiles the renderer that ships with Debian's libimgui-dev for GL ES 3. Its GL calls go through epoxy, as
// the game's renderer's do, so both share one view of the context.
#include "platform/devui/detail/ImGuiGles3.h"

#define DUV_IMGUI_GLES3_SOURCE "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp"

#if __has_include(<imgui.h>) && __has_include(<imgui_impl_opengl3.h>) && __has_include(DUV_IMGUI_GLES3_SOURCE)
#include <epoxy/gl.h>
#include <imgui.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

// epoxy declares every GL enum, desktop ones included; the backend would take these two as a sign of
// desktop GL and call functions an ES context does not have.
#undef GL_POLYGON_MODE
#undef GL_CLIP_ORIGIN
// epoxy has declared the ES 3 functions already; the backend's own <GLES3/gl3.h> would clash with them.
#define __gles2_gl3_h_
#define IMGUI_IMPL_OPENGL_ES3

namespace duv::detail::gles3 {
#include DUV_IMGUI_GLES3_SOURCE

bool Available() {
  return true;
}
}  // namespace duv::detail::gles3

#else

namespace duv::detail::gles3 {
bool Available() {
  return false;
}
bool ImGui_ImplOpenGL3_Init(const char*) {
  return false;
}
void ImGui_ImplOpenGL3_Shutdown() {}
void ImGui_ImplOpenGL3_NewFrame() {}
void ImGui_ImplOpenGL3_RenderDrawData(ImDrawData*) {}
}  // namespace duv::detail::gles3

#endif
