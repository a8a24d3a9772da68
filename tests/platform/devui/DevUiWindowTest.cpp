// The panels in a real GL ES 3 window (SDL's offscreen driver needs no display): Dear ImGui starts on the
// game's kind of context, draws a shown sheet into the window's framebuffer and draws nothing for a hidden
// one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/devui/DevUi.h"

#if __has_include(<SDL.h>)
#include <SDL.h>
#include <epoxy/gl.h>
#define DUV_DEVUI_HAVE_SDL 1
#endif

namespace duv {
namespace {

#ifdef DUV_DEVUI_HAVE_SDL

class DevUiWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    videoUp = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("devui", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
    context = SDL_GL_CreateContext(window);
    if (!context) GTEST_SKIP() << "no GL ES 3 context: " << SDL_GetError();
    SDL_GL_MakeCurrent(window, context);
    engine = std::make_unique<Engine>();
    engine->log().SetStderr(false);
    engine->log().SetCapture(true);
  }
  void TearDown() override {
    engine.reset();  // ImGui's GL objects go while the context is still there
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Clears the window to black, runs a frame and draws the panels; the number of pixels that are not black.
  int LitPixelsAfterFrame(DevUi& devui) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    engine->Step(1.0 / 60);
    devui.DrawOverlay();
    std::vector<unsigned char> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int lit = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) lit += (px[i] | px[i + 1] | px[i + 2]) != 0;
    return lit;
  }

  static constexpr int kWidth = 320, kHeight = 240;
  bool videoUp = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<Engine> engine;
};

TEST_F(DevUiWindowTest, DrawsShownSheetsOverTheFrameAndNothingForHiddenOnes) {
  DevUi& devui =
      engine->AddSystem<DevUi>(*engine, DevUiDef{.draw = true, .window = window, .glContext = context});
  ASSERT_TRUE(devui.drawing()) << (engine->log().Captured().empty() ? "" : engine->log().Captured().back());
  DevSheet& sheet = devui.AddSheet("Panel");
  sheet.SetTitle("Panel");
  sheet.AddTextInput("txt_value").SetText("3.12");
  sheet.AddButton("btn_apply", "apply").sameLine = true;

  LitPixelsAfterFrame(devui);  // an auto-sized window measures itself first
  int shown = LitPixelsAfterFrame(devui);
  EXPECT_GT(shown, 500);
  EXPECT_LT(shown, kWidth * kHeight / 2);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  sheet.Hide();
  EXPECT_EQ(LitPixelsAfterFrame(devui), 0);
}

TEST_F(DevUiWindowTest, WithoutTheDeveloperFlagNothingIsDrawnInTheWindow) {
  DevUi& devui =
      engine->AddSystem<DevUi>(*engine, DevUiDef{.draw = false, .window = window, .glContext = context});
  EXPECT_FALSE(devui.drawing());
  devui.AddSheet("Panel").AddButton("btn");
  EXPECT_EQ(LitPixelsAfterFrame(devui), 0);
  EXPECT_FALSE(devui.HandleEvent(SDL_Event{}));
}

#else

TEST(DevUiWindow, NeedsSdl) {
  GTEST_SKIP() << "built without SDL2's headers";
}

#endif

}  // namespace
}  // namespace duv
