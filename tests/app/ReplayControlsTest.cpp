// The watcher's keys of a windowed replay: how many frames run for each key pressed.
#include <gtest/gtest.h>

#include "app/replay/ReplayControls.h"
#include "platform/input/Input.h"

TEST(ReplayControls, PauseDoubleSpeedAndFrameStep) {
  struct Press {
    const char* key;  // "" for no key this frame
    int frames;
    const char* title;  // part of the title after it
  };
  const Press presses[] = {
      {"", 1, "0.0 s  ("},        {"2", 2, " x2"},     {"space", 0, " paused x2"}, {"", 0, " paused"},
      {"right", 1, " paused x2"}, {".", 1, " paused"}, {"2", 0, " paused  ("},     {"space", 1, "s  ("},
      {"right", 1, "s  ("},
  };
  app::replay::ReplayControls controls;
  duv::Input keys;
  for (const Press& p : presses) {
    SCOPED_TRACE(p.key);
    if (*p.key) keys.PressKey(p.key);
    keys.OnStage(duv::FrameStage::Input);
    EXPECT_EQ(controls.FramesNow(keys), p.frames);
    EXPECT_NE(controls.Title(0).find(p.title), std::string::npos) << controls.Title(0);
  }
}
