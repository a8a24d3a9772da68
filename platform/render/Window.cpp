#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cctype>

#include "platform/input/Input.h"

namespace duv {

namespace {

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // "Left Shift" becomes "left shift". The cast to unsigned char matters because tolower is
  // undefined for negative values, which the bytes of a non-ASCII name can be.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowDef& def, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<Window> {
    if (error) *error = std::move(why);
    return nullptr;
  };
#ifndef __EMSCRIPTEN__
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (def.hidden && (chosen == nullptr || *chosen == '\0'))
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());

  std::unique_ptr<Window> w(new Window());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Frames without multisampling are drawn straight into the window, so it has a depth buffer.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  w->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                def.height, flags);
  if (!w->window_) {
    std::string why = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(why);
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30)
    return fail("the GL context is not OpenGL ES 3.0 or later");
  w->vsync_ = def.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!def.vsync) SDL_GL_SetSwapInterval(0);
  w->quitOnEscape_ = def.quitOnEscape;
  return w;
}

Window::~Window() {
  // The context goes before the window it was made for. Without a window, Create has already
  // released the video subsystem, and a second release would unbalance SDL's reference count.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

Letterbox Window::drawableLetterbox() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h));
}

Vec2 Window::WindowPointToDesign(float x, float y) const {
  // Mouse positions come in window points, so the fit uses the window size; the drawable size
  // would be off by the pixel ratio on a high-density screen.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h)).ToDesign({x, y});
}

void Window::HandleWindowEvent(int event) {
  switch (event) {
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      minimized_ = false;
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      exposed_ = true;
      break;
    default:
      break;
  }
}

bool Window::PollEvents(Input* input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, input);
  return !quit_;
}

void Window::HandleEvent(const SDL_Event& e, Input* input) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window.event);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      break;
    case SDL_APP_TERMINATING:
      quit_ = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      contextLost_ = true;
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so a held key counts as one press.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_AC_BACK) {
        ++backPresses_;
        break;
      }
      // Escape sets the quit flag and still reaches the input, unlike the back key above.
      if (e.key.keysym.sym == SDLK_ESCAPE && quitOnEscape_) quit_ = true;
      if (e.key.keysym.sym == SDLK_BACKSPACE && erase_) erase_();
      if (input) input->PressKey(KeyName(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      if (typed_) typed_(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // Touches also arrive as synthetic mouse events; the touch events below already carry them.
      if (!input) break;
      if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input->MovePointer(
            WindowPointToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      }
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Vec2 p = WindowPointToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input->PressPointer(p);
      else
        input->ReleasePointer(p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!input) break;
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      // SDL gives finger positions as fractions of the window: 0.5 across a 540-point window
      // becomes 270 points before the conversion to design pixels.
      Vec2 p = WindowPointToDesign(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
      long long finger = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        input->TouchDown(finger, p);
      else if (e.type == SDL_FINGERMOTION)
        input->TouchMove(finger, p);
      else
        input->TouchUp(finger, p);
      break;
    }
    default:
      break;
  }
}

}  // namespace duv
