// The window turns mouse, touch and key events into design-surface input, and closes on request.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/input/Input.h"
#include "tests/platform/render/GlFixture.h"

namespace duv::testing {
namespace {

// Events are built by hand and passed to the window's HandleEvent, so no real mouse, finger or
// keyboard is needed.
class WindowInputTest : public GlFixture {
 protected:
  // A square window: the 9:16 surface sits in the middle with bars left and right.
  bool Open() { return OpenGl({}, 480, 480); }
  // SDL_Event is a union, so the coordinates must go into the member that `type` selects: `motion`
  // for movement, `button` for a press or release.
  SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window, not as points. The fixed fingerId makes
  // a press and its release belong to the same finger.
  SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
  }
  // The tests call OnStage(FrameStage::Input) themselves after sending events, before asking what
  // was pressed or released.
  Input input;
};

void ExpectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
}

TEST_F(WindowInputTest, MouseAndTouchLandInDesignPixelsThroughTheLetterbox) {
  if (!Open()) GTEST_SKIP() << skipReason;
  // 480 × 480 points: the surface is 270 wide from x = 105, a quarter of a design pixel per point.
  window->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 240, 240), &input);
  input.OnStage(FrameStage::Input);
  EXPECT_TRUE(input.pointerWentDown());
  // (240 - 105) × 4 = 540 across and 240 × 4 = 960 down, the middle of the surface.
  ExpectNear(input.pressPosition(), {540, 960});

  window->HandleEvent(Mouse(SDL_MOUSEMOTION, 105, 0), &input);
  window->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 105, 0), &input);
  input.OnStage(FrameStage::Input);
  EXPECT_TRUE(input.pointerReleased());
  ExpectNear(input.releasePosition(), {0, 0});

  // (40 - 105) × 4 = -260: positions on the bars are not clamped to the edge.
  window->HandleEvent(Mouse(SDL_MOUSEMOTION, 40, 100), &input);
  input.OnStage(FrameStage::Input);
  EXPECT_LT(input.pointerPosition().x, 0) << "a point on the bar is off the surface";

  window->HandleEvent(Finger(SDL_FINGERDOWN, 0.75f, 0.25f), &input);
  input.OnStage(FrameStage::Input);
  EXPECT_TRUE(input.pointerWentDown());
  // 0.75 of 480 is 360 and 0.25 of it is 120, which then map as mouse points do.
  ExpectNear(input.pressPosition(), {(360 - 105) * 4.0f, 120 * 4.0f});
  window->HandleEvent(Finger(SDL_FINGERUP, 0.5f, 0.5f), &input);
  input.OnStage(FrameStage::Input);
  EXPECT_TRUE(input.pointerReleased());
  ExpectNear(input.releasePosition(), {540, 960});
}

TEST_F(WindowInputTest, TouchesEchoedAsMouseEventsAreNotCountedTwice) {
  if (!Open()) GTEST_SKIP() << skipReason;
  SDL_Event echo = Mouse(SDL_MOUSEBUTTONDOWN, 300, 300);
  // SDL puts this id on mouse events it makes from touches; the finger event already reports the
  // same press.
  echo.button.which = SDL_TOUCH_MOUSEID;
  window->HandleEvent(echo, &input);
  input.OnStage(FrameStage::Input);
  EXPECT_FALSE(input.pointerWentDown());
}

TEST_F(WindowInputTest, TypedTextAndBackspaceGoToTheTextHandlers) {
  if (!Open()) GTEST_SKIP() << skipReason;
  std::string typed;
  int erased = 0;
  window->SetTextHandlers([&](std::string_view t) { typed += t; }, [&] { ++erased; });
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL's text array is 32 bytes; these two characters take six in UTF-8, plus the terminator.
  std::strcpy(text.text.text, "玩家");
  window->HandleEvent(text, &input);
  window->HandleEvent(Key(SDLK_BACKSPACE), &input);
  // Checked before OnStage, as the handlers run inside HandleEvent. Backspace also arrives as an
  // ordinary key, seen after the stage below.
  EXPECT_EQ(typed, "玩家");
  EXPECT_EQ(erased, 1);
  input.OnStage(FrameStage::Input);
  EXPECT_TRUE(input.keyWentDown("backspace"));
}

TEST_F(WindowInputTest, KeysArriveByLowerCaseNameAndEscapeOrClosingQuits) {
  if (!Open()) GTEST_SKIP() << skipReason;
  // Four presses before one stage: all must be kept, not just the last.
  for (SDL_Keycode k : {SDLK_SPACE, SDLK_a, SDLK_F1, SDLK_RETURN}) window->HandleEvent(Key(k), &input);
  input.OnStage(FrameStage::Input);
  for (const char* name : {"space", "a", "f1", "return"}) EXPECT_TRUE(input.keyWentDown(name)) << name;
  EXPECT_FALSE(window->quitRequested());
  window->HandleEvent(Key(SDLK_ESCAPE), &input);
  EXPECT_TRUE(window->quitRequested());

  // The first window has already been asked to quit by Escape, so closing is tried on a fresh one.
  std::string error;
  WindowDef def;
  def.hidden = true;
  auto other = Window::Create(def, &error);
  ASSERT_TRUE(other) << error;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // This event goes through SDL's own queue, which PollEvents reads; false means quit, and no
  // Input is needed for it.
  SDL_PushEvent(&quit);
  EXPECT_FALSE(other->PollEvents(nullptr));
}

}  // namespace
}  // namespace duv::testing
