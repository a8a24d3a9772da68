// A hidden offscreen window with the GL back-end, for tests that draw; skips when no GL is available.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace duv::testing {

class GlFixture : public ::testing::Test {
 protected:
  // Builds the window and the renderer; a test calls it first and returns when it skipped. Frames go to an
  // off-screen target unless `intoWindow`, where they are drawn into the (hidden) window and swapped.
  bool OpenGl(RenderDef def = {}, int width = 270, int height = 480, bool intoWindow = false) {
    // CI sets these; a developer running the program by hand gets the same.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    KeepGlDriverLoaded();
    WindowDef wd;
    wd.width = width;
    wd.height = height;
    wd.hidden = true;
    wd.vsync = false;
    std::string error;
    window = Window::Create(wd, &error);
    if (!window) {
      skipReason = "no offscreen GL ES 3.0: " + error;
      return false;
    }
    def.present = intoWindow;
    auto backend = MakeGlRenderBackend(*window, def, &error);
    if (!backend) {
      skipReason = "GL back-end unavailable: " + error;
      return false;
    }
    engine = std::make_unique<Engine>();
    engine->log().SetStderr(false);
    renderer = &engine->AddSystem<Renderer>(*engine, std::move(backend));
    return true;
  }

  void TearDown() override {
    engine.reset();
    window.reset();
  }

  // Mesa's driver is unloaded with the last window, and what it still held then reads as leaks to the
  // sanitizer build. One extra hold for the whole test program keeps it loaded until the process ends.
  static void KeepGlDriverLoaded() {
    static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)held;
  }

  std::unique_ptr<Window> window;  // outlives the engine's renderer: declared first, reset last
  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  std::string skipReason;
};

#define DUV_REQUIRE_GL(...)                               \
  do {                                                    \
    if (!OpenGl(__VA_ARGS__)) GTEST_SKIP() << skipReason; \
  } while (0)

}  // namespace duv::testing
