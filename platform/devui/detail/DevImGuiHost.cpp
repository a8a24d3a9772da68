#include "platform/devui/detail/DevImGuiHost.h"

#include "platform/devui/detail/DevImGuiPainter.h"
#include "platform/devui/detail/ImGuiGles3.h"

#if __has_include(<imgui.h>) && __has_include(<imgui_impl_sdl.h>)
#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

namespace duv::detail {

Result<std::unique_ptr<DevImGuiHost>> DevImGuiHost::Create(SDL_Window* window, void* glContext,
                                                           float fontScale) {
  auto fail = [](const char* why) { return Error{why}; };
  if (!window || !glContext) return fail("no GL window");
  if (!gles3::Available()) return fail("this build lacks Dear ImGui's GL ES 3 renderer");
  if (ImGui::GetCurrentContext()) return fail("Dear ImGui is already in use");
  std::unique_ptr<DevImGuiHost> host(new DevImGuiHost(window, glContext));
  SDL_GL_MakeCurrent(window, glContext);
  host->context_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Positions come from the panels' builders; nothing is written next to the executable.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.FontGlobalScale = fontScale;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) return fail("the ImGui SDL2 backend did not start");
  host->platformReady_ = true;
  if (!gles3::ImGui_ImplOpenGL3_Init(nullptr)) return fail("the ImGui GL ES 3 renderer did not start");
  host->rendererReady_ = true;
  return host;
}

DevImGuiHost::~DevImGuiHost() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  SDL_GL_MakeCurrent(window_, glContext_);
  if (rendererReady_) gles3::ImGui_ImplOpenGL3_Shutdown();
  if (platformReady_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

bool DevImGuiHost::RebuildGraphics() {
  ImGui::SetCurrentContext(context_);
  SDL_GL_MakeCurrent(window_, glContext_);
  if (rendererReady_) gles3::ImGui_ImplOpenGL3_Shutdown();
  // Storing the result keeps the destructor from shutting down a renderer that did not come back.
  rendererReady_ = gles3::ImGui_ImplOpenGL3_Init(nullptr);
  return rendererReady_;
}

bool DevImGuiHost::HandleEvent(const SDL_Event& event) {
  ImGui::SetCurrentContext(context_);
  // ImGui sees every event, even those the game gets as well, so its pointer and key state stay
  // current. The answer then depends on the event type: a key press while only the mouse is
  // captured still goes to the game.
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void DevImGuiHost::BuildFrame(const std::vector<DevSheet*>& sheets, std::vector<Ref<DevButton>>& pressed) {
  ImGui::SetCurrentContext(context_);
  SDL_GL_MakeCurrent(window_, glContext_);
  gles3::ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  PaintSheets(sheets, pressed);
  // Ends the frame without drawing. The draw data stays valid until the next NewFrame, so Draw can
  // run later in the frame.
  ImGui::Render();
  haveFrame_ = true;
}

void DevImGuiHost::Draw() {
  if (!haveFrame_) return;
  ImGui::SetCurrentContext(context_);
  SDL_GL_MakeCurrent(window_, glContext_);
  // Framebuffer 0 is the window's; the game's rendering may have left another one bound.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gles3::ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevImGuiHost::Swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace duv::detail

#else

namespace duv::detail {

Result<std::unique_ptr<DevImGuiHost>> DevImGuiHost::Create(SDL_Window*, void*, float) {
  return Error{"this build has no Dear ImGui"};
}
DevImGuiHost::~DevImGuiHost() = default;
bool DevImGuiHost::HandleEvent(const SDL_Event&) {
  return false;
}
void DevImGuiHost::BuildFrame(const std::vector<DevSheet*>&, std::vector<Ref<DevButton>>&) {}
void DevImGuiHost::Draw() {}
void DevImGuiHost::Swap() {}
bool DevImGuiHost::RebuildGraphics() {
  return false;
}

}  // namespace duv::detail

#endif
