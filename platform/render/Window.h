// The game's window: SDL2, portrait, an OpenGL ES 3.0 context, events turned into design-surface input.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/Letterbox.h"

struct SDL_Window;
union SDL_Event;

namespace duv {

class Input;
class Log;

struct WindowDef {
  std::string title = "DuvUve";
  int width = 540;  // window points
  int height = 960;
  bool resizable = true;
  bool vsync = true;  // where the driver has it
  // Tests, screenshots and videos need no visible window. Unless SDL_VIDEODRIVER names a driver, a hidden
  // window uses SDL's offscreen driver: it needs no display, and SDL does not probe Wayland and X11 first
  // (the Wayland probe prints an alarming line where XDG_RUNTIME_DIR is unset, as under sudo or cron).
  bool hidden = false;
  bool quitOnEscape = true;
};

class Window {
 public:
  // Opens the window and its GL context; nullptr (with `error` set) when there is no video or no GL ES 3.0.
  // SDL_VIDEODRIVER=offscreen gives a GL context without any display.
  [[nodiscard]] static std::unique_ptr<Window> Create(const WindowDef& def, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event; pointer, touch and keys go to `input` (may be null) in design pixels.
  // Returns false once the window was asked to close.
  bool PollEvents(Input* input);
  // Handles one event (the loop above, or a caller with its own event loop, e.g. a developer panel).
  void HandleEvent(const SDL_Event& event, Input* input);
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  // The game should stand still: the window lost focus, was minimised or hidden, or the system sent the
  // app to the background (a phone's home key), or the host covers the window. Each cause is set and
  // cleared by its own events.
  bool away() const { return !focused_ || minimized_ || background_ || covered_; }
  // Something of the host's lies over the whole window and the player cannot play under it (a browser
  // page's card asking to turn the phone upright): the game stands still as when away.
  void SetCovered(bool covered) { covered_ = covered; }
  // True once after the system asked for the window's picture again (uncovered, restored): a frame that
  // shows nothing new is then drawn all the same.
  bool TakeExposed() { return std::exchange(exposed_, false); }
  // True once after the GL context was reset (its textures, buffers and programs are gone).
  bool TakeContextLoss() { return std::exchange(contextLost_, false); }
  // Presses of the system's back key (Android) since the last call; they never quit by themselves.
  int TakeBackPresses() { return std::exchange(backPresses_, 0); }
  // Where typed text goes (the UI's focused input field): `typed` gets UTF-8 text as the player types it,
  // `erase` runs on each backspace. Either may be empty.
  void SetTextHandlers(std::function<void(std::string_view)> typed, std::function<void()> erase) {
    typed_ = std::move(typed);
    erase_ = std::move(erase);
  }

  // Shows the frame drawn into the default framebuffer.
  void Present();
  void MakeCurrent();
  // Drawable size in pixels (differs from the window size on high-density screens).
  int drawableWidth() const;
  int drawableHeight() const;
  // The design surface inside the drawable, in pixels, top-left origin.
  Letterbox drawableLetterbox() const;
  bool vsync() const { return vsync_; }
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;
  Vec2 WindowPointToDesign(float x, float y) const;
  void HandleWindowEvent(int event);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool quit_ = false;
  bool vsync_ = false;
  bool quitOnEscape_ = true;
  bool focused_ = true;  // a window shown without focus events (offscreen, tests) counts as focused
  bool minimized_ = false;
  bool background_ = false;
  bool covered_ = false;
  bool contextLost_ = false;
  bool exposed_ = false;
  int backPresses_ = 0;
  std::function<void(std::string_view)> typed_;
  std::function<void()> erase_;
};

}  // namespace duv
