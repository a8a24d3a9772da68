// Steering by drag: the press frame never moves, held frames slide at one unit a second whatever the drag,
// the release pushes the body and starts a glide that slows to rest in two seconds.
#include <gtest/gtest.h>

#include <cmath>

#include "game/arena/PlayerCollerTag.h"
#include "tests/game/arena/ArenaFixture.h"

namespace game::testing {
namespace {

constexpr float kDt = 1.0f / 60;

// The player's top replaced by a bare one, so its motion is the steering's alone: without `withBody` nothing
// but the steering moves it; with it, a floating body that touches nothing shows the release push exactly.
class SteeringTest : public ArenaFixture {
 protected:
  void UseBareTop(bool withBody) {
    if (duv::GameObject* old = hub().player.get()) engine->Destroy(*old);
    duv::GameObject& bare = engine->CreateObject("bare top");
    bare.transform().SetPosition({0, 3, 0});
    if (withBody) {
      duv::RigidBodyDef def;
      def.useGravity = false;
      bare.AddComponent<duv::RigidBody>(def).FreezeAllRotation();
    }
    bare.AddComponent<PlayerCollerTag>();
    hub().player = &bare;
    SetBattle(true);
    Frames(2);
  }
  duv::Vec3 Pos() { return top().transform().position(); }
  duv::Vec3 Velocity() { return BodyOf(top()).velocity(); }
  // Runs one frame and returns how far the top went in it.
  duv::Vec3 Step() {
    duv::Vec3 before = Pos();
    Frames(1);
    return Pos() - before;
  }
};

void ExpectVec(duv::Vec3 got, duv::Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(SteeringTest, PressDoesNotMoveHeldFramesSlideAtOneUnitAndReleaseOnlyGlides) {
  UseBareTop(false);
  duv::Vec3 start = Pos();
  Press(540, 1300);
  ExpectVec(Pos(), start);

  // Right is +x; the slide is frame time × 1 whether the drag is 5 or 500 pixels long.
  Drag(545, 1300);
  ExpectVec(Pos() - start, {kDt, 0, 0});
  Drag(1040, 1300);
  ExpectVec(Pos() - start, {2 * kDt, 0, 0});
  ExpectVec(Step(), {kDt, 0, 0});
  EXPECT_FLOAT_EQ(steering().Direction.x, 500);
  EXPECT_FLOAT_EQ(steering().Direction.z, 0);

  // The release frame has no slide, only the glide's first step at speed 1 − 0.5 × frame time.
  input().ReleasePointer();
  ExpectVec(Step(), {kDt * (1 - 0.5f * kDt), 0, 0});
}

TEST_F(SteeringTest, DragUpMovesForwardAndAnyDirectionIsNormalised) {
  struct Case {
    float dx, dy;  // design pixels; design y grows downwards
    duv::Vec3 dir;
  };
  const Case cases[] = {
      {0, -100, {0, 0, 1}},
      {0, 300, {0, 0, -1}},
      {-40, 0, {-1, 0, 0}},
      {30, -40, {0.6f, 0, 0.8f}},
  };
  UseBareTop(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    Press(500, 1000);
    Drag(500 + c.dx, 1000 + c.dy);
    ExpectVec(Step(), c.dir * kDt);
    Release();
    Frames(150);  // the glide is over
  }
}

TEST_F(SteeringTest, DeadZoneOfATenthOfAPixelStillSetsTheDirection) {
  UseBareTop(false);
  Press(540, 1300);
  Drag(540.09f, 1300);
  EXPECT_NEAR(steering().Direction.x, 0.09f, 1e-3f);
  ExpectVec(Step(), {0, 0, 0});
  // The direction it set drives the glide after the release.
  Release();
  EXPECT_GT(Step().x, 0.9f * kDt);
  Frames(150);

  Press(540, 1300);
  Drag(540.11f, 1300);
  ExpectVec(Step(), {kDt, 0, 0});
}

TEST_F(SteeringTest, GlideCoversOneUnitInTwoSecondsNeverBacksAndARereleaseRestartsIt) {
  UseBareTop(false);
  Press(540, 1300);
  Drag(540, 1200);  // forward
  const float z0 = Pos().z;
  Release();
  float lastStep = 1;
  for (int i = 0; i < 4 * 60; ++i) {
    float step = Step().z;
    EXPECT_GE(step, 0) << "frame " << i;
    EXPECT_LE(step, lastStep + 1e-6f) << "frame " << i;
    lastStep = step;
    if (i >= 2 * 60) {
      EXPECT_EQ(step, 0) << "frame " << i << ": still gliding after two seconds";
    }
  }
  EXPECT_NEAR(Pos().z - z0, 1.0f, 0.01f);

  // A quick tap glides again; 31 frames in, the speed has come down by 0.5 × 31 frame times. A press stops
  // the glide on its frame and the release starts it again at 1.
  Press(540, 1300);
  Release();
  Frames(29);
  EXPECT_NEAR(Step().z, kDt * (1 - 31 * 0.5f * kDt), 1e-5f);
  input().PressPointer({100, 100});
  EXPECT_EQ(Step().z, 0);
  input().ReleasePointer();
  EXPECT_NEAR(Step().z, kDt * (1 - 0.5f * kDt), 1e-5f);
}

TEST_F(SteeringTest, ReleasePushesWithNinePerStepAndAQuickTapRepeatsThePreviousPush) {
  UseBareTop(true);
  // A press and a release without movement: the held frames set a zero direction, so nothing happens.
  Press(540, 1300);
  Frames(3);
  Release();
  Frames(3);
  ExpectVec(Velocity(), {0, 0, 0});

  // A 10-pixel and a 900-pixel drag push the same: 6 × 1.5 = 9 over one 0.02 s step of a 1 kg body.
  Press(540, 1300);
  Drag(550, 1300);
  Release();
  Frames(3);  // the force acts over the next 0.02 s physics step
  ExpectVec(Velocity(), {0.18f, 0, 0});
  Press(100, 1300);
  Drag(100, 400);
  Release();
  Frames(3);
  ExpectVec(Velocity(), {0.18f, 0, 0.18f});

  // Released on the frame after the press, with no held frame: the last drag's direction and speed again.
  Press(900, 200);
  Release();
  Frames(3);
  ExpectVec(Velocity(), {0.18f, 0, 0.36f});
}

TEST_F(SteeringTest, OutsideABattleNothingMovesAndPressesAreNotRecorded) {
  UseBareTop(false);
  SetBattle(false);
  duv::Vec3 start = Pos();
  Press(540, 1300);
  Drag(700, 1300);
  Frames(5);
  ExpectVec(Pos(), start);

  // The drag goes on into the battle, measured from the screen origin (bottom left): no press was recorded.
  SetBattle(true);
  Drag(600, 1300);
  duv::Vec3 step = Step();
  EXPECT_FLOAT_EQ(steering().Direction.x, 600);
  EXPECT_FLOAT_EQ(steering().Direction.z, 1920 - 1300);
  ExpectVec(step, duv::Normalize({600, 0, 620}) * kDt);
  Release();

  // A release outside the battle still arms the glide; it moves once the battle runs, from speed 1.
  Press(540, 1300);
  Drag(540, 1200);
  SetBattle(false);
  Release();
  Frames(30);
  duv::Vec3 held = Pos();
  Frames(30);
  ExpectVec(Pos(), held);
  SetBattle(true);
  EXPECT_NEAR(Step().z, kDt * (1 - 0.5f * kDt), 1e-5f);
}

}  // namespace
}  // namespace game::testing
