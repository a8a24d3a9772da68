// Dear ImGui's OpenGL 3 renderer built for OpenGL ES 3 over epoxy, in its own namespace: Debian's libimgui.a
// carries a desktop-GL build of the same functions, which cannot draw in the game's ES context.
#pragma once

struct ImDrawData;

namespace duv::detail::gles3 {

// Whether this build has the ES 3 renderer (it needs Dear ImGui and its shipped backend source).
bool Available();
// As the shipped backend: `glslVersion` nullptr is "#version 300 es". Needs the GL context current.
bool ImGui_ImplOpenGL3_Init(const char* glslVersion);
void ImGui_ImplOpenGL3_Shutdown();
void ImGui_ImplOpenGL3_NewFrame();
void ImGui_ImplOpenGL3_RenderDrawData(ImDrawData* drawData);

}  // namespace duv::detail::gles3
