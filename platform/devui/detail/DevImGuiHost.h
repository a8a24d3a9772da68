// Dear ImGui in the game window: its context, the SDL2 platform backend and the GL ES 3 renderer. One at a
// time (ImGui's current context is process-wide).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/devui/DevSheet.h"

struct SDL_Window;
union SDL_Event;
struct ImGuiContext;

namespace duv::detail {

class DevImGuiHost {
 public:
  // An error when this build has no Dear ImGui or its GL objects cannot be made. Makes
  // `glContext` current on `window`; both must outlive the host.
  static Result<std::unique_ptr<DevImGuiHost>> Create(SDL_Window* window, void* glContext, float fontScale);
  ~DevImGuiHost();
  DevImGuiHost(const DevImGuiHost&) = delete;
  DevImGuiHost& operator=(const DevImGuiHost&) = delete;

  // True when ImGui takes the event (its windows are under the pointer, or an input has the keyboard).
  bool HandleEvent(const SDL_Event& event);
  // Starts an ImGui frame, lays out `sheets` and ends it; presses go to `pressed`.
  void BuildFrame(const std::vector<DevSheet*>& sheets, std::vector<Ref<DevButton>>& pressed);
  // Draws the last frame built into the window's framebuffer.
  void Draw();
  void Swap();
  // After a lost GL context: the GL ES 3 renderer's programs, buffers and font texture are made again.
  bool RebuildGraphics();

 private:
  DevImGuiHost(SDL_Window* window, void* glContext) : window_(window), glContext_(glContext) {}

  SDL_Window* window_;
  void* glContext_;
  ImGuiContext* context_ = nullptr;
  bool platformReady_ = false;
  bool rendererReady_ = false;
  bool haveFrame_ = false;
};

}  // namespace duv::detail
