// The motion components content carries: the spin after an entry animation, the steady drift, and the
// homing chaser with its bounce and its developer line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/arena/RotateVector3.h"
#include "game/arena/Testlook.h"
#include "platform/core/Animator.h"
#include "platform/core/Contact.h"
#include "platform/core/Engine.h"
#include "platform/render/DebugLines.h"
#include "platform/runtime/Runtime.h"

namespace game::testing {
namespace {

// Base fixture for the motion components: a fresh engine per test, stepped by hand at 60 frames a
// second, so a component advances only while a test calls Seconds and a position can be read
// between two frames.
class MotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = duv::CreateEngine({});
    engine->log().SetStderr(false);
    // Captured lines are what the chaser test later reads to check the destination its bounce
    // logs.
    engine->log().SetCapture(true);
  }
  // Rounds to the nearest whole frame by adding a half before truncating: 0.15 s gives 9.5, hence
  // 9 frames, and 1.0 / 60 gives exactly one.
  void Seconds(double s) { engine->Run(static_cast<int>(s * 60 + 0.5), 1.0 / 60); }
  static void ExpectNear(duv::Vec3 a, duv::Vec3 b, float tolerance, const std::string& what) {
    EXPECT_LT(duv::Distance(a, b), tolerance)
        << what << ": " << duv::ToString(a) << " vs " << duv::ToString(b);
  }

  std::unique_ptr<duv::Engine> engine;
};

// Both keys hold the same values, so the entry takes `seconds` to play without changing the pose,
// and a later rotation can only come from the spin.
duv::Animator& AddEntry(duv::GameObject& obj, float seconds) {
  auto& a = obj.AddComponent<duv::Animator>();
  a.keys = {{0, {}, {}, duv::Vec3::One()}, {seconds, {}, {}, duv::Vec3::One()}};
  return a;
}

TEST_F(MotionTest, RotateVector3SpinsTwentyDegreesAFrameFromTenPercentAfterItsEntryAnimation) {
  struct Case {
    const char* name;
    float entrySeconds;  // < 0: the animated object has no animation player
    bool onChild;        // the animation player sits on a child, named through the designer field
  };
  const Case cases[] = {
      {"entry on its own object", 0.5f, false},
      {"entry on a child", 1.0f, true},
      {"no animation player", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp once; calling it again swaps in a new engine, so no object or
    // elapsed time carries over between cases.
    SetUp();
    duv::GameObject& obj = engine->CreateObject("spinner");
    duv::GameObject& model = engine->CreateObject("Model");
    // The child must be in place before the field is set below, because a path that names nothing
    // is refused.
    model.SetParent(&obj);
    duv::GameObject& animated = c.onChild ? model : obj;
    duv::Animator* entry = c.entrySeconds >= 0 ? &AddEntry(animated, c.entrySeconds) : nullptr;
    auto& spin = obj.AddComponent<RotateVector3>();
    ASSERT_TRUE(spin.SetField("animator", c.onChild ? "Model" : ""));

    // Due at 110 % of the entry: still at 100 %, spinning by 115 %.
    float due = std::max(c.entrySeconds, 0.0f) * 1.1f;
    // For the 0.5 s entry this runs 31 frames, about 0.517 s: past the last key but short of the
    // 0.55 s at which the spin is due.
    Seconds(std::max(c.entrySeconds, 0.0f) + 1.0 / 60);
    EXPECT_FALSE(spin.spinning());
    if (entry) {
      EXPECT_TRUE(entry->enabled());
    }
    // The same case runs 5 more frames here, reaching 36 frames or 0.6 s, just past the due time.
    Seconds(due * 0.05 + 0.05);
    EXPECT_EQ(spin.spinning(), entry != nullptr);
    if (entry) {
      EXPECT_FALSE(entry->enabled()) << "the spin switches the entry animation off";
    }

    // Sampled once the spin is under way, so that exactly one frame separates the two rotations.
    duv::Quat before = obj.transform().rotation();
    Seconds(1.0 / 60);
    duv::Quat after = obj.transform().rotation();
    if (entry) {
      // Multiplying the step on the right applies it in the object's own frame; on the left it
      // would turn about the world x axis.
      EXPECT_LT(duv::Angle(after, before * duv::Quat::Euler(20, 0, 0)), 0.01f) << "about its own x axis";
    } else {
      Seconds(3);
      EXPECT_LT(duv::Angle(obj.transform().rotation(), before), 0.01f) << "never spins";
    }
  }
}

TEST_F(MotionTest, RotateVector3RefusesAnAnimatorPathThatNamesNothing) {
  auto& spin = engine->CreateObject("spinner").AddComponent<RotateVector3>();
  EXPECT_FALSE(spin.SetField("animator", "Model"));
  EXPECT_FALSE(spin.SetField("vec", "1,2,3")) << "private to the component";
  EXPECT_FALSE(spin.animator);
}

TEST_F(MotionTest, SpeedMoveDriftsOneUnitASecondAlongItsOwnForward) {
  duv::GameObject& obj = engine->CreateObject("drifter");
  obj.transform().SetPosition({1, 2, 3});
  obj.transform().SetEulerAngles({0, 90, 0});  // its forward is world +x
  obj.AddComponent<SpeedMove>();
  // Two seconds at one unit a second take x from 1 to 3, while y and z must stay as they were.
  Seconds(2);
  ExpectNear(obj.transform().position(), {3, 2, 3}, 1e-3f, "after two seconds");
}

// The chaser starts at the origin facing +x with the target six units along +z, a quarter turn off
// its aim. The component's target is left unset on purpose, since finding it by tag is part of
// what is tested.
class ChaserTest : public MotionTest {
 protected:
  void SetUp() override {
    MotionTest::SetUp();
    lines = &engine->AddSystem<duv::DebugLines>();
    target = &engine->CreateObject("player");
    target->SetTag("Player");
    target->transform().SetPosition({0, 0, 6});
    chaser = &engine->CreateObject("chaser");
    chaser->transform().SetEulerAngles({0, 90, 0});  // facing away from the target, to the side
    look = &chaser->AddComponent<Testlook>();
    look->rotateSpeed = 2;
    look->moveSpeed = 1;
  }
  duv::Vec3 Position() const { return chaser->transform().position(); }
  // Calls the contact handler directly with a single point, so no colliders are needed and the
  // test picks the bounce direction exactly.
  void Touch(duv::Vec3 point) {
    duv::Contact contact;
    contact.other = target;
    contact.points = {point};
    look->OnContactStart(contact);
  }

  // Plain pointers into the engine's objects, valid only until SetUp replaces the engine.
  duv::DebugLines* lines = nullptr;
  duv::GameObject* target = nullptr;
  duv::GameObject* chaser = nullptr;
  Testlook* look = nullptr;
};

TEST_F(ChaserTest, TurnsTowardsThePlayerAdvancesAndDrawsItsYellowLineEachFrame) {
  Seconds(1.0 / 60);
  EXPECT_EQ(look->target.get(), target) << "found by its tag on the first frame";
  ASSERT_EQ(lines->lines().size(), 1u) << "one line a frame, not piling up";
  const duv::DebugLine& line = lines->lines().front();
  ExpectNear(line.from, target->transform().position(), 1e-4f, "the line starts at the target");
  // The tolerance leaves room for the chaser moving in the same frame as the line is drawn, about
  // 0.017 units at speed 1.
  ExpectNear(line.to, Position(), 0.05f, "and ends at the chaser");
  EXPECT_EQ(line.color, duv::DebugLines::kYellow);

  // Angle in radians between the chaser's forward and the direction to the target. The clamp keeps
  // a dot product rounded just past 1 from making acos return NaN.
  auto offAim = [&] {
    duv::Vec3 toTarget = duv::Normalize(target->transform().position() - Position());
    return std::acos(std::clamp(duv::Dot(chaser->transform().forward(), toTarget), -1.0f, 1.0f));
  };
  float startAim = offAim(), startDistance = duv::Distance(Position(), target->transform().position());
  Seconds(2);
  EXPECT_LT(offAim(), startAim * 0.5f) << "turned towards the target";
  EXPECT_LT(duv::Distance(Position(), target->transform().position()), startDistance - 0.5f) << "advanced";
  EXPECT_EQ(lines->lines().size(), 1u);
}

TEST_F(ChaserTest, AContactBouncesItTwoUnitsBackAndItAdvancesOnlyOnceTheBounceEnds) {
  Seconds(0.5);
  duv::Vec3 at = Position();
  // The point lies 0.3 along +z, so the bounce goes the opposite way, two units along -z whatever
  // the offset's length.
  Touch(at + duv::Vec3{0, 0, 0.3f});
  EXPECT_TRUE(look->isCllision);
  duv::Vec3 dest = at + duv::Vec3{0, 0, -2};
  auto logged = engine->log().Captured();
  ASSERT_FALSE(logged.empty());
  // Reads the last captured line, so nothing may log between the contact and this check.
  EXPECT_NE(logged.back().find("*******other***************" + duv::ToString(dest)), std::string::npos)
      << logged.back();

  // A second contact in the middle of the bounce starts a new one from where the chaser is then.
  Seconds(0.15);
  EXPECT_TRUE(look->isCllision);
  duv::Vec3 mid = Position();
  EXPECT_LT(mid.z, at.z - 0.3f) << "on its way back";
  Touch(mid + duv::Vec3{0.3f, 0, 0});
  duv::Vec3 dest2 = mid + duv::Vec3{-2, 0, 0};
  // The first bounce was still running after 0.15 s, and the second must be over within these 0.3
  // s, so the first one's end falls inside this wait and must not cut the second short.
  Seconds(0.3);
  EXPECT_FALSE(look->isCllision);
  ExpectNear(Position(), dest2, 0.05f, "the second bounce's end, whatever the first one's end did");

  duv::Quat turnedBefore = chaser->transform().rotation();
  Seconds(0.5);
  EXPECT_GT(duv::Distance(Position(), dest2), 0.3f) << "advancing again";
  EXPECT_GT(duv::Angle(chaser->transform().rotation(), turnedBefore), 0.5f) << "and still turning";
}

TEST_F(ChaserTest, TakesWholeSpeedsFromItsDesignerFields) {
  struct Case {
    const char* field;
    const char* value;
    bool taken;
  };
  const Case cases[] = {
      {"moveSpeed", "3", true}, {"rotateSpeed", "-2", true},  {"moveSpeed", "1.5", false},
      {"moveSpeed", "", false}, {"rotateSpeed", "2x", false}, {"isCllision", "1", false},
  };
  for (const Case& c : cases) {
    // Seven is not among the values tried, so a refused value that was stored anyway would show.
    look->moveSpeed = look->rotateSpeed = 7;
    EXPECT_EQ(look->SetField(c.field, c.value), c.taken) << c.field << " = \"" << c.value << "\"";
    int& field = std::string(c.field) == "rotateSpeed" ? look->rotateSpeed : look->moveSpeed;
    // std::stoi runs only for accepted values: it would throw on the empty text, and would read
    // "1.5" as 1 and "2x" as 2, which the field must refuse whole.
    EXPECT_EQ(field, c.taken ? std::stoi(c.value) : 7) << c.field << " = \"" << c.value << "\"";
  }
}

}  // namespace
}  // namespace game::testing
