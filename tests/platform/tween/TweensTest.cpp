// The tweening library: timing by duration and speed, easing, write order, stop-all, delayed calls, targets
// that die, field of view and rotation.
#include "platform/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"

namespace duv {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60;

void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// Runs `once` from its first per-frame hook, where game code starts its tweens.
class FrameHook : public Cloneable<FrameHook> {
 public:
  std::function<void()> once;
  void OnUpdate() override {
    if (auto fn = std::move(once)) {
      once = nullptr;
      fn();
    }
  }
};

class TweensTest : public ::testing::Test {
 protected:
  TweensTest() { engine.log().SetStderr(false); }

  // Runs frames until `done` holds and returns how many it took; -1 if not within `limit`.
  template <class Pred>
  int FramesUntil(Pred done, int limit = 2000) {
    for (int f = 1; f <= limit; ++f) {
      engine.Step(kFrame);
      if (done()) return f;
    }
    return -1;
  }

  Engine engine;
  Tweens& tweens = engine.AddSystem<Tweens>(engine);
  GameObject& bot = engine.CreateObject("bot");
  std::vector<std::string> calls;
};

TEST_F(TweensTest, SpeedBasedDurationIsTheDistanceAtStartOverTheSpeed) {
  bool done = false;
  bot.transform().SetPosition({1, 0, 0});
  tweens.Move(bot, {1, 0, 1}, 0.2, {.speedBased = true, .onComplete = [&] { done = true; }});
  EXPECT_EQ(FramesUntil([&] { return done; }), 300);  // 1 unit at 0.2 per second: 5 s
  ExpectNear(bot.transform().position(), {1, 0, 1}, 0);

  // With a delay the distance is taken when the tween starts, not when it was asked for.
  done = false;
  tweens.Move(bot, {1, 0, 3}, 0.5, {.speedBased = true, .delay = 1, .onComplete = [&] { done = true; }});
  bot.transform().SetPosition({1, 0, 2});
  EXPECT_EQ(FramesUntil([&] { return done; }), 60 + 120);  // 1 s of delay, then 1 unit at 0.5 per second
}

TEST_F(TweensTest, EasesReachTheirMidpointValues) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  for (Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                 Case{Ease::InOutQuad, 0.5f}, Case{Ease::InCubic, 0.125f}, Case{Ease::OutCubic, 0.875f}}) {
    float seen = -1;
    tweens.Value(10.0f, 20.0f, 1.0, [&](float v) { seen = v; }, {.ease = c.ease});
    engine.Run(30, kFrame);
    EXPECT_NEAR(seen, 10 + 10 * c.atHalf, 1e-4) << static_cast<int>(c.ease);
    engine.Run(30, kFrame);
    EXPECT_EQ(seen, 20.0f);
  }
}

TEST_F(TweensTest, PositionDefaultsToOutQuad) {
  bot.transform().SetPosition({0, 1, 0});
  tweens.Move(bot, {4, 1, 0}, 2.0);
  engine.Run(60, kFrame);
  ExpectNear(bot.transform().position(), {3, 1, 0});
}

TEST_F(TweensTest, NewestRunningTweenWritesLast) {
  tweens.Move(bot, {10, 0, 0}, 2.0, {.ease = Ease::Linear});
  engine.Run(59, kFrame);

  // Started from a per-frame hook, as game code does: it begins in the same frame, from where the older
  // tween has put the object in that frame, and overrides it from then on.
  bot.AddComponent<FrameHook>().once = [&] { tweens.Move(bot, {5, 5, 0}, 0.5, {.ease = Ease::Linear}); };
  engine.Step(kFrame);
  ExpectNear(bot.transform().position(), {5, 0, 0});
  engine.Run(15, kFrame);
  ExpectNear(bot.transform().position(), {5, 2.5f, 0});
  engine.Run(15, kFrame);
  ExpectNear(bot.transform().position(), {5, 5, 0});
  // Once the newer one has ended, the older one is the newest running and writes again.
  engine.Run(15, kFrame);
  ExpectNear(bot.transform().position(), {8.75f, 0, 0});
}

TEST_F(TweensTest, ZeroLengthTweenLandsOnItsFirstUpdate) {
  bool done = false;
  tweens.MoveLocal(bot, {2, 3, 4}, 0.0, {.onComplete = [&] { done = true; }});
  engine.Step(kFrame);
  ExpectNear(bot.transform().localPosition(), {2, 3, 4}, 0);
  EXPECT_TRUE(done);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// Every frame of a bot's battle, from a per-frame hook: a new speed-based move towards one of a few points,
// and now and then a kill of an older one; some moves are slow and outlive many newer ones. Tweens end out of
// order and the store compacts several times; then the starts stop and the pile runs out. The object must sit
// where reading the tweens one by one in creation order puts it: each starts from where the older ones left
// the object, the newest running one writes last.
TEST_F(TweensTest, APileOfMovesFollowsTheNewestRunningOneFrameByFrame) {
  struct Model {
    Vec3 from, to;
    float speed;
    std::int64_t startNs, durNs = 0;
    bool begun = false, over = false;
    TweenHandle handle;
  };
  std::vector<Model> pile;
  const Vec3 points[] = {{3, 0, 0}, {0, 0, 2}, {-1, 0, -1}, {0.5f, 0, 0.2f}, {2, 0, 2}};
  int frame = 0;
  float seen = 0;
  double valueStart = 1e9;
  auto& hook = bot.AddComponent<FrameHook>();
  std::function<void()> battleFrame = [&] {
    Model m;
    m.to = points[frame % 5];
    m.speed = frame % 50 == 0 ? 0.1f : 0.5f + static_cast<float>(frame % 7);
    m.startNs = engine.time().scaledNanoseconds();
    m.handle = tweens.Move(bot, m.to, m.speed, {.speedBased = true});
    pile.push_back(m);
    if (frame % 3 == 0 && pile.size() > 4) {
      Model& victim = pile[pile.size() - 4];
      victim.handle.Kill();
      victim.over = true;
    }
    // A value tween that runs through the rest of it is renumbered with the moves.
    if (frame == 100) {
      valueStart = engine.time().time();
      tweens.Value(0.0f, 40.0f, 40.0, [&](float v) { seen = v; }, {.ease = Ease::Linear});
    }
    if (++frame < 1500) hook.once = battleFrame;
  };
  hook.once = battleFrame;

  Vec3 expected = bot.transform().position();
  for (int f = 0; f < 3000; ++f) {
    engine.Step(kFrame);
    const std::int64_t now = engine.time().scaledNanoseconds();
    for (Model& m : pile) {
      if (m.over) continue;
      if (!m.begun) {
        m.from = expected;
        m.durNs = std::llround(Distance(m.from, m.to) / m.speed * 1e9);
        m.begun = true;
      }
      std::int64_t elapsed = now - m.startNs;
      if (elapsed >= m.durNs) {
        expected = m.to;
        m.over = true;
      } else {
        expected =
            Lerp(m.from, m.to, EaseValue(Ease::OutQuad, static_cast<float>(elapsed / double(m.durNs))));
      }
    }
    ExpectNear(bot.transform().position(), expected, 1e-3f);
    ASSERT_NEAR(seen, std::clamp(engine.time().time() - valueStart, 0.0, 40.0), 1e-3);
    std::size_t running = engine.time().time() >= valueStart && seen < 40.0f ? 1 : 0;
    for (const Model& m : pile) {
      running += m.over ? 0 : 1;
      ASSERT_EQ(m.handle.IsActive(), !m.over) << "frame " << f;
    }
    ASSERT_EQ(tweens.activeCount(), running);
  }
  EXPECT_EQ(tweens.activeCount(), 0u);
}

class StopAllTest : public TweensTest {
 protected:
  // A move, a rotation, a field of view, a value and two delayed calls, each noting its action.
  void StartOneOfEach() {
    camObject.AddComponent<Camera>().fieldOfView = 34;
    tweens.Move(bot, {4, 0, 0}, 1.0, {.onComplete = Note("move")});
    tweens.RotateLocal(bot, Quat::Euler(0, 90, 0), 1.0, {.onComplete = Note("rotate")});
    tweens.FieldOfView(*camObject.GetComponent<Camera>(), 3.5f, 1.0, {.onComplete = Note("fov")});
    tweens.Value(0.0f, 1.0f, 1.0, [this](float v) { value = v; }, {.onComplete = Note("value")});
    tweens.DelayedCall(0.3, Note("resume"), true);
    tweens.DelayedCall(0.5, Note("later"));
    engine.Run(6, kFrame);
  }
  std::function<void()> Note(std::string tag) {
    return [this, tag] { calls.push_back(tag); };
  }

  GameObject& camObject = engine.CreateObject("camera");
  float value = -1;
};

TEST_F(StopAllTest, WithoutCompletionDiscardsEverythingAndRunsNothing) {
  StartOneOfEach();
  Vec3 where = bot.transform().position();
  float fov = camObject.GetComponent<Camera>()->fieldOfView;

  tweens.StopAll();
  EXPECT_EQ(tweens.activeCount(), 0u);
  engine.Run(120, kFrame);
  EXPECT_TRUE(calls.empty());
  ExpectNear(bot.transform().position(), where, 0);
  EXPECT_EQ(camObject.GetComponent<Camera>()->fieldOfView, fov);
}

TEST_F(StopAllTest, WithCompletionLandsEndValuesAndRunsEachActionOnceInCreationOrder) {
  StartOneOfEach();
  tweens.StopAll(true);
  EXPECT_THAT(calls, ElementsAre("move", "rotate", "fov", "value", "resume", "later"));
  ExpectNear(bot.transform().position(), {4, 0, 0}, 0);
  EXPECT_LT(Angle(bot.transform().localRotation(), Quat::Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(camObject.GetComponent<Camera>()->fieldOfView, 3.5f);
  EXPECT_EQ(value, 1.0f);

  engine.Run(120, kFrame);
  EXPECT_EQ(calls.size(), 6u);
}

TEST_F(StopAllTest, TweensStartedByActionsDuringStopAllSurviveIt) {
  bool survivorDone = false;
  TweenHandle survivor;
  tweens.Move(bot, {1, 0, 0}, 1.0, {.onComplete = [&] {
                calls.push_back("first");
                survivor = tweens.Move(bot, {1, 2, 0}, 0.5, {.onComplete = [&] { survivorDone = true; }});
                tweens.DelayedCall(0.1, Note("survivor call"));
              }});
  tweens.DelayedCall(5, Note("second"));

  tweens.StopAll(true);
  EXPECT_THAT(calls, ElementsAre("first", "second"));
  EXPECT_TRUE(survivor.IsActive());
  EXPECT_EQ(tweens.activeCount(), 2u);
  EXPECT_EQ(FramesUntil([&] { return survivorDone; }), 30);
  ExpectNear(bot.transform().position(), {1, 2, 0}, 0);
  EXPECT_THAT(calls, ElementsAre("first", "second", "survivor call"));
}

TEST_F(StopAllTest, AStopAllInsideACompletingStopAllDiscardsTheRest) {
  tweens.DelayedCall(1, Note("first"));
  tweens.DelayedCall(1, [this] {
    calls.push_back("stopper");
    tweens.StopAll();
  });
  for (int i = 0; i < 300; ++i) tweens.Move(bot, {1, 0, 0}, 1.0, {.onComplete = Note("move")});
  tweens.StopAll(true);
  EXPECT_THAT(calls, ElementsAre("first", "stopper"));
  EXPECT_EQ(tweens.activeCount(), 0u);
  engine.Run(70, kFrame);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(StopAllTest, KillEndsOneTweenWithOrWithoutCompletion) {
  TweenHandle quiet = tweens.Move(bot, {4, 0, 0}, 1.0, {.onComplete = Note("quiet")});
  TweenHandle loud =
      tweens.Value(0.0f, 1.0f, 1.0, [this](float v) { value = v; }, {.onComplete = Note("loud")});
  TweenHandle other = tweens.DelayedCall(0.5, Note("other"));
  engine.Run(6, kFrame);

  quiet.Kill();
  loud.Kill(true);
  EXPECT_FALSE(quiet.IsActive());
  EXPECT_FALSE(loud.IsActive());
  EXPECT_TRUE(quiet.IsValid());
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(value, 1.0f);
  EXPECT_THAT(calls, ElementsAre("loud"));
  engine.Run(60, kFrame);
  EXPECT_THAT(calls, ElementsAre("loud", "other"));
  EXPECT_FALSE(TweenHandle().IsValid());
}

TEST_F(TweensTest, ACallOnBehalfOfAnOwnerRunsOnlyWhileTheOwnerLives) {
  auto note = [this](const char* tag) { return [this, tag] { calls.push_back(tag); }; };
  GameObject& gone = engine.CreateObject("gone");
  GameObject& stays = engine.CreateObject("stays");
  auto& hook = stays.AddComponent<FrameHook>();  // goes while its object stays
  tweens.DelayedCall(gone, 0.1, note("gone"));
  tweens.DelayedCall(hook, 0.1, note("hook"), true);
  tweens.DelayedCall(stays, 0.1, note("stays"));
  engine.Destroy(gone);
  engine.Destroy(hook);
  engine.Run(12, kFrame);
  EXPECT_THAT(calls, ElementsAre("stays"));
  EXPECT_EQ(tweens.activeCount(), 0u);

  // The next calls take the slots those left, owner-free.
  tweens.DelayedCall(0.1, note("plain"));
  tweens.DelayedCall(0.1, note("plain 2"));
  engine.Run(12, kFrame);
  EXPECT_THAT(calls, ElementsAre("stays", "plain", "plain 2"));

  // Completing at once follows the same rule.
  GameObject& later = engine.CreateObject("later");
  tweens.DelayedCall(later, 5, note("later"));
  tweens.DelayedCall(stays, 5, note("stays again"));
  engine.Destroy(later);
  engine.Step(kFrame);
  tweens.StopAll(true);
  EXPECT_THAT(calls, ElementsAre("stays", "plain", "plain 2", "stays again"));
}

TEST_F(TweensTest, DelayedCallsFollowTheirOwnClockUnderHalfSpeed) {
  struct Case {
    bool realTime;
    int frames;  // 0.3 s at 1/60 s a frame; scaled time runs at half speed
  };
  for (Case c : {Case{true, 18}, Case{false, 36}}) {
    engine.time().SetTimeScale(0.5f);
    bool fired = false;
    tweens.DelayedCall(
        0.3, [&] { fired = true; }, c.realTime);
    EXPECT_EQ(FramesUntil([&] { return fired; }), c.frames) << (c.realTime ? "real" : "scaled");
  }
}

TEST_F(TweensTest, TweensOfADestroyedTargetVanishSilently) {
  GameObject& doomed = engine.CreateObject("doomed");
  GameObject& camObject = engine.CreateObject("camera");
  Camera& cam = camObject.AddComponent<Camera>();
  for (int i = 0; i < 3; ++i)
    tweens.Move(doomed, {1, 0, 0}, 1.0, {.onComplete = [&] { calls.push_back("doomed"); }});
  tweens.FieldOfView(cam, 10, 1.0, {.onComplete = [&] { calls.push_back("camera"); }});
  TweenHandle kept = tweens.Move(bot, {1, 0, 0}, 0.5, {.onComplete = [&] { calls.push_back("kept"); }});
  engine.Run(5, kFrame);

  engine.Destroy(doomed);
  engine.Destroy(cam);
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(tweens.activeCount(), 1u);
  EXPECT_TRUE(kept.IsActive());
  engine.Run(60, kFrame);
  EXPECT_THAT(calls, ElementsAre("kept"));

  // A stop-all with completion does not touch them either.
  tweens.StopAll(true);
  EXPECT_THAT(calls, ElementsAre("kept"));
}

// The frame after a target dies is the one where its tweens are found gone, also when one of them is due to
// begin or to end just then.
TEST_F(TweensTest, ATweenDueJustAfterItsTargetDiesStaysSilent) {
  struct Case {
    const char* what;
    double delay, duration;
  };
  for (Case c : {Case{"ends", 0, 4 * kFrame}, Case{"begins", 4 * kFrame, 0}}) {
    GameObject& doomed = engine.CreateObject("doomed");
    tweens.Move(doomed, {1, 0, 0}, c.duration,
                {.delay = c.delay, .onComplete = [&] { calls.push_back("doomed"); }});
    engine.Run(2, kFrame);
    engine.Destroy(doomed);
    engine.Step(kFrame);  // the object goes at the end of this frame
    engine.Step(kFrame);  // the tween is due here
    EXPECT_EQ(tweens.activeCount(), 0u) << c.what;
    EXPECT_TRUE(calls.empty()) << c.what;
  }
}

TEST_F(TweensTest, FieldOfViewAndLocalRotationReachTheirMidpoints) {
  GameObject& camObject = engine.CreateObject("camera");
  Camera& cam = camObject.AddComponent<Camera>();
  cam.fieldOfView = 34;
  tweens.FieldOfView(cam, 4, 1.0);

  GameObject& parent = engine.CreateObject("parent");
  parent.transform().SetLocalEulerAngles({0, 45, 0});
  GameObject& top = engine.CreateObject("top", &parent);
  top.transform().SetLocalEulerAngles({0, 350, 0});
  tweens.RotateLocal(top, Quat::Euler(0, 10, 0), 1.0, {.ease = Ease::Linear});

  engine.Run(30, kFrame);
  EXPECT_NEAR(cam.fieldOfView, 34 - 30 * 0.75f, 1e-3);
  // The shortest way from 350 to 10 degrees passes 0, not 180; the parent's own turn is not involved.
  EXPECT_LT(Angle(top.transform().localRotation(), Quat::Identity()), 0.01f);
  engine.Run(30, kFrame);
  EXPECT_EQ(cam.fieldOfView, 4.0f);
  EXPECT_LT(Angle(top.transform().localRotation(), Quat::Euler(0, 10, 0)), 0.01f);
}

}  // namespace
}  // namespace duv
