// The pointer's per-frame states and the first finger driving it.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace {

struct Frame {
  bool down, held, released;
};

class InputTest : public ::testing::Test {
 protected:
  Frame Next() {
    engine.Step(1.0 / 60);
    return {input.pointerWentDown(), input.pointerHeld(), input.pointerReleased()};
  }
  duv::Engine engine;
  duv::Input& input = engine.AddSystem<duv::Input>();
};

TEST_F(InputTest, PressHoldReleaseAreExclusivePerFrame) {
  input.PressPointer({100, 200});
  Frame f = Next();
  EXPECT_TRUE(f.down && !f.held && !f.released);
  input.MovePointer({150, 100});
  f = Next();
  EXPECT_TRUE(!f.down && f.held && !f.released);
  EXPECT_EQ(input.pointerPosition(), (duv::Vec2{150, 100}));
  // Screen position has its origin at the bottom left: moving up the screen raises y.
  EXPECT_EQ(input.pointerScreenPosition(), (duv::Vec2{150, duv::kDesignHeight - 100}));
  input.ReleasePointer();
  f = Next();
  EXPECT_TRUE(!f.down && !f.held && f.released);
  f = Next();
  EXPECT_TRUE(!f.down && !f.held && !f.released);
}

TEST_F(InputTest, ATapWithinOneFrameIsBothDownAndReleased) {
  input.PressPointer({10, 10});
  input.ReleasePointer({12, 10});
  Frame f = Next();
  EXPECT_TRUE(f.down && f.released && !f.held);
  EXPECT_EQ(input.pressPosition(), (duv::Vec2{10, 10}));
  EXPECT_EQ(input.releasePosition(), (duv::Vec2{12, 10}));
  // A second tap queued in the same frame waits for the next one instead of being lost.
  input.PressPointer({20, 20});
  input.ReleasePointer({20, 20});
  input.PressPointer({30, 30});
  input.ReleasePointer({30, 30});
  EXPECT_TRUE(Next().down);
  EXPECT_EQ(input.pressPosition(), (duv::Vec2{20, 20}));
  EXPECT_TRUE(Next().down);
  EXPECT_EQ(input.pressPosition(), (duv::Vec2{30, 30}));
}

TEST_F(InputTest, OnlyTheFirstFingerDrivesThePointerAndKeysLastOneFrame) {
  input.TouchDown(1, {100, 100});
  input.TouchDown(2, {900, 900});
  input.TouchMove(2, {800, 800});
  input.PressKey("g");
  Frame f = Next();
  EXPECT_TRUE(f.down);
  EXPECT_EQ(input.pointerPosition(), (duv::Vec2{100, 100}));
  EXPECT_TRUE(input.keyWentDown("g"));
  input.TouchUp(2, {800, 800});
  f = Next();
  EXPECT_FALSE(f.released);
  EXPECT_FALSE(input.keyWentDown("g"));
  input.TouchUp(1, {110, 100});
  EXPECT_TRUE(Next().released);
}

}  // namespace
