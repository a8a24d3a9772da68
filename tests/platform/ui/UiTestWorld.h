// A headless engine with input and a UI root that has the sample package added, for the UI kit's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "tests/support/LoggedErrors.h"

namespace duv::test {

inline std::string SamplePackagePath() {
  return std::string(DUV_SOURCE_DIR) + "/tests/platform/ui/data/UI/Sample";
}

struct UiWorld {
  Engine engine;
  Input& input;
  UiRoot& ui;
  test::LoggedErrorCheck loggedErrors;

  UiWorld() : input(engine.AddSystem<Input>()), ui(engine.AddSystem<UiRoot>(engine)) {
    engine.log().SetStderr(false);
    engine.log().SetCapture(true);
    ui.AddPackage(SamplePackagePath());
    ui.SetContentScaleFactor(1080, 1920, UiScreenMatchMode::MatchWidthOrHeight);
  }
  ~UiWorld() { loggedErrors.Verify(engine.log()); }
  // The test provokes an error containing `text` on purpose: it must be logged, and fails nothing.
  void ExpectLoggedError(std::string text) { loggedErrors.Expect(std::move(text)); }

  // Builds a component of the sample package and puts it on the root, full screen.
  UiComponent& Show(const char* item) {
    UiComponent& c = ui.CreateComponent("Sample", item);
    ui.AddChild(c);
    c.MakeFullScreen();
    return c;
  }

  // A tap through the input, as the frame sees it: press and release in one frame at design pixels.
  void Tap(Vec2 at) {
    input.PressPointer(at);
    input.ReleasePointer(at);
    engine.Step(1.0 / 60);
  }
};

}  // namespace duv::test
