// Timed routines and named timers: waits on each clock, the first step inside Start, ending with the owner,
// exceptions, repeats under a slowed clock, catching up after a long frame, one-shot timers and cancelling.
#include "platform/routines/Routines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/LoggedErrors.h"

namespace duv {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60;

class Host : public Cloneable<Host> {};

// Sets `*gone` when the routine's frame is destroyed, however the routine ends.
struct FrameGuard {
  bool* gone;
  ~FrameGuard() { *gone = true; }
};

// Notes the frame count at each step: once inside Start, then after each kind of wait.
Routine EachWait(std::vector<std::int64_t>* frames, const Time* time) {
  frames->push_back(time->frameCount());
  co_await WaitSeconds{0.5};
  frames->push_back(time->frameCount());
  co_await WaitRealSeconds{0.5};
  frames->push_back(time->frameCount());
  co_await NextFrame{};
  frames->push_back(time->frameCount());
}

Routine GuardedWait(bool* gone, int* steps) {
  FrameGuard guard{gone};
  ++*steps;
  co_await WaitSeconds{0.5};
  ++*steps;
}

Routine ThrowsAfterWait(bool* gone) {
  FrameGuard guard{gone};
  co_await NextFrame{};
  throw std::runtime_error("no spawn point");
}

// Polls every 0.1 s by starting itself again until `*ready`, as the splash advertisement's poll does.
Routine Poll(Routines* routines, Component* owner, const bool* ready, int* polls) {
  co_await WaitSeconds{0.1};
  ++*polls;
  if (!*ready) routines->Start(*owner, Poll(routines, owner, ready, polls));
}

class RoutinesTest : public ::testing::Test {
 protected:
  RoutinesTest() {
    engine.log().SetStderr(false);
    engine.log().SetCapture(true);
  }
  void TearDown() override { loggedErrors.Verify(engine.log()); }

  Engine engine;
  Routines& routines = engine.AddSystem<Routines>(engine);
  GameObject& object = engine.CreateObject("GameMainUI");
  Host& host = object.AddComponent<Host>();
  std::vector<std::string> calls;
  test::LoggedErrorCheck loggedErrors;
};

TEST_F(RoutinesTest, WaitsCountOnTheirOwnClocksAndTheFirstStepRunsInsideStart) {
  engine.time().SetTimeScale(0.5f);
  std::vector<std::int64_t> frames;
  RoutineHandle h = routines.Start(host, EachWait(&frames, &engine.time()));
  EXPECT_THAT(frames, ElementsAre(0));
  EXPECT_TRUE(h.IsActive());

  engine.Run(200, kFrame);
  // 0.5 s of game time at half speed is a second of real time: 60 frames; 0.5 s of real time is 30 more.
  EXPECT_THAT(frames, ElementsAre(0, 60, 90, 91));
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(routines.runningCount(), 0u);
}

TEST_F(RoutinesTest, RoutineEndsWithItsOwner) {
  struct Case {
    const char* what;
    void (*end)(Engine&, Host&);
  };
  const Case cases[] = {
      {"component destroyed", [](Engine& e, Host& h) { e.Destroy(h); }},
      {"object destroyed", [](Engine& e, Host& h) { e.Destroy(h.gameObject()); }},
      {"object deactivated", [](Engine&, Host& h) { h.gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    GameObject& o = engine.CreateObject("owner");
    Ref<GameObject> alive(o);
    Host& owner = o.AddComponent<Host>();
    bool gone = false;
    int steps = 0;
    RoutineHandle h = routines.Start(owner, GuardedWait(&gone, &steps));
    engine.Run(10, kFrame);
    c.end(engine, owner);
    engine.Run(2, kFrame);
    EXPECT_TRUE(gone) << c.what;
    EXPECT_FALSE(h.IsActive()) << c.what;
    if (alive) alive->SetActive(true);  // coming back does not bring the routine back
    engine.Run(60, kFrame);
    EXPECT_EQ(steps, 1) << c.what;
  }
}

TEST_F(RoutinesTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
  bool gone = false, otherGone = false;
  int otherSteps = 0;
  loggedErrors.Expect("routine of Host on \"GameMainUI\" failed: no spawn point");
  RoutineHandle failing = routines.Start(host, ThrowsAfterWait(&gone));
  routines.Start(host, GuardedWait(&otherGone, &otherSteps));
  engine.Run(2, kFrame);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(failing.IsActive());
  engine.Run(30, kFrame);
  EXPECT_EQ(otherSteps, 2);
}

TEST_F(RoutinesTest, ARoutineMayStartItselfAgainFromItsLastStep) {
  bool ready = false;
  int polls = 0;
  routines.Start(host, Poll(&routines, &host, &ready, &polls));
  engine.Run(60, kFrame);
  EXPECT_EQ(polls, 10);
  EXPECT_EQ(routines.runningCount(), 1u);
  ready = true;
  engine.Run(60, kFrame);
  EXPECT_EQ(polls, 11);
  EXPECT_EQ(routines.runningCount(), 0u);
}

TEST_F(RoutinesTest, StopEndsARoutineFromOutsideOrFromItsOwnStep) {
  bool gone = false;
  int steps = 0;
  RoutineHandle h = routines.Start(host, GuardedWait(&gone, &steps));
  h.Stop();
  EXPECT_TRUE(gone);
  EXPECT_FALSE(h.IsActive());

  bool gone2 = false, gone3 = false;
  int steps2 = 0, steps3 = 0;
  routines.Start(host, GuardedWait(&gone2, &steps2));
  routines.Start(host, GuardedWait(&gone3, &steps3));
  routines.StopAll(host);
  engine.Run(60, kFrame);
  EXPECT_TRUE(gone2 && gone3);
  EXPECT_EQ(steps2 + steps3, 2);
}

TEST_F(RoutinesTest, RepeatFirstFireAndIntervalFollowTheScaledClock) {
  engine.time().SetTimeScale(0.5f);
  std::vector<std::int64_t> fired;
  routines.Repeat(host, "OnAddForce", 5.0, 2.0, [&] { fired.push_back(engine.time().frameCount()); });
  engine.Run(1100, kFrame);
  // 5 s and then every 2 s of game time, at half speed: 10 s and every 4 s of 1/60 s frames.
  EXPECT_THAT(fired, ElementsAre(600, 840, 1080));
}

TEST_F(RoutinesTest, ALongFrameFiresEachDueIntervalInTimeOrder) {
  routines.Repeat(host, "A", 1.0, 0.5, [&] { calls.push_back("A"); });
  routines.Repeat(host, "B", 1.2, 1.0, [&] { calls.push_back("B"); });
  engine.Step(3.0);
  // Due at A 1.0, B 1.2, A 1.5, A 2.0, B 2.2, A 2.5, A 3.0.
  EXPECT_THAT(calls, ElementsAre("A", "B", "A", "A", "B", "A", "A"));
  engine.Step(0.15);  // next due: B at 3.2, A at 3.5
  EXPECT_EQ(calls.size(), 7u);
}

TEST_F(RoutinesTest, InvokeFiresOnceAfterItsDelay) {
  bool invokingInside = true;
  routines.Invoke(host, "OnStopAnimator", 0.55, [&] {
    calls.push_back("stop");
    invokingInside = routines.IsInvoking(host, "OnStopAnimator");
  });
  EXPECT_TRUE(routines.IsInvoking(host, "OnStopAnimator"));
  engine.Run(32, kFrame);
  EXPECT_TRUE(calls.empty());
  engine.Run(1, kFrame);  // frame 33 is at 0.55 s
  EXPECT_THAT(calls, ElementsAre("stop"));
  EXPECT_FALSE(invokingInside);
  EXPECT_FALSE(routines.IsInvoking(host, "OnStopAnimator"));
  engine.Run(120, kFrame);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RoutinesTest, CancelStopsOnlyTheNamedTimersOfThatOwner) {
  Host& other = object.AddComponent<Host>();
  routines.Repeat(host, "OnAddForce", 0.1, 0.1, [&] { calls.push_back("force"); });
  routines.Repeat(host, "OnCheckMove", 0.1, 0.1, [&] {
    calls.push_back("check");
    routines.Cancel(host, "OnCheckMove");  // from inside its own call
  });
  routines.Repeat(other, "OnAddForce", 0.1, 0.1, [&] { calls.push_back("other"); });
  engine.Run(6, kFrame);
  EXPECT_THAT(calls, ElementsAre("force", "check", "other"));

  routines.Cancel(host, "OnAddForce");
  EXPECT_FALSE(routines.IsInvoking(host, "OnAddForce"));
  EXPECT_TRUE(routines.IsInvoking(other, "OnAddForce"));
  engine.Run(6, kFrame);
  EXPECT_THAT(calls, ElementsAre("force", "check", "other", "other"));

  TimerHandle later = routines.Invoke(other, "later", 1, [&] { calls.push_back("later"); });
  routines.CancelAll(other);
  EXPECT_FALSE(later.IsActive());
  engine.Run(120, kFrame);
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(RoutinesTest, TimersEndWhenTheirOwnerIsDestroyedButNotWhenDeactivated) {
  routines.Repeat(host, "tick", 0.1, 0.1, [&] { calls.push_back("tick"); });
  object.SetActive(false);
  engine.Run(12, kFrame);
  EXPECT_EQ(calls.size(), 2u);
  engine.Destroy(object);
  engine.Run(60, kFrame);
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace duv
