// The engine's one rule for an exception from game code it calls back: one error line naming the kind of
// callback and its object, and the frame goes on (the callbacks after it run, later frames run).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/events/Events.h"
#include "platform/routines/Routines.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRoot.h"

namespace duv {
namespace {

[[noreturn]] void Boom() {
  throw std::runtime_error("boom");
}

// Counts its frames; throws from the hook named in `throwIn` (once).
class Probe : public Cloneable<Probe> {
 public:
  std::string throwIn;
  int updates = 0;
  void OnStart() override { Maybe("OnStart"); }
  void OnUpdate() override {
    ++updates;
    Maybe("OnUpdate");
  }

 private:
  void Maybe(const char* hook) {
    if (throwIn != hook) return;
    throwIn.clear();
    Boom();
  }
};

Routine FailsAtOnce() {
  Boom();
  co_return;
}

struct World {
  std::unique_ptr<Engine> engine;
  GameObject* object;
  Probe* failing;          // the callback under test belongs to it, or it throws itself
  Probe* after;            // made after it: its hooks come later in the frame
  bool secondRan = false;  // a second callback of the same kind, due at the same time
};

struct Case {
  const char* kind;
  std::function<void(World&)> arrange;  // sets up a failing callback and a second one that must still run
  const char* logged;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.kind;
}

class CallbackErrors : public ::testing::TestWithParam<Case> {};

TEST_P(CallbackErrors, OneErrorLineNamesTheCallbackAndTheFrameGoesOn) {
  World w;
  w.engine = CreateEngine({});
  Engine& e = *w.engine;
  e.log().SetStderr(false);
  e.log().SetCapture(true);
  e.Get<UiRoot>().AddPackage(std::string(DUV_SOURCE_DIR) + "/tests/platform/ui/data/UI/Sample");
  w.object = &e.CreateObject("hero");
  w.failing = &w.object->AddComponent<Probe>();
  w.after = &e.CreateObject("other").AddComponent<Probe>();
  GetParam().arrange(w);

  EXPECT_NO_THROW(e.Run(30));
  ASSERT_EQ(e.log().errorCount(), 1u) << GetParam().kind;
  EXPECT_EQ(e.log().errors()[0], std::string(GetParam().logged) + " failed: boom");
  EXPECT_TRUE(w.secondRan) << "the next callback of the same kind ran";
  EXPECT_EQ(w.after->updates, e.time().frameCount()) << "every frame ran in full";
  EXPECT_LE(w.failing->updates, e.time().frameCount()) << "no hook ran twice in a frame";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, CallbackErrors,
    ::testing::Values(Case{"component hook",
                           [](World& w) {
                             w.failing->throwIn = "OnUpdate";
                             w.secondRan = true;  // `after` updating every frame is the next hook
                           },
                           "OnUpdate of Probe on \"hero\""},
                      Case{"first-frame hook",
                           [](World& w) {
                             w.failing->throwIn = "OnStart";
                             w.secondRan = true;
                           },
                           "OnStart of Probe on \"hero\""},
                      Case{"UI click handler",
                           [](World& w) {
                             UiRoot& ui = w.engine->Get<UiRoot>();
                             auto& main = ui.CreateComponent("Sample", "MainUI");
                             ui.AddChild(main);
                             main.MakeFullScreen();
                             auto& button = main.Child<UiButton>("btn_game");
                             button.onClick.Add([] { Boom(); });
                             ASSERT_TRUE(ui.Click("MainUI/btn_game"));
                             w.engine->Step(1.0 / 60);  // a button takes one click a frame
                             button.onClick.Set([&w] { w.secondRan = true; });
                             ASSERT_TRUE(ui.Click("MainUI/btn_game"));
                           },
                           "click handler of \"MainUI/btn_game\""},
                      Case{"UI delayed call",
                           [](World& w) {
                             UiRoot& ui = w.engine->Get<UiRoot>();
                             ui.DelayedCall(0.1, [] { Boom(); });
                             ui.DelayedCall(0.1, [&w] { w.secondRan = true; });
                           },
                           "UI delayed call"},
                      Case{"tween completion",
                           [](World& w) {
                             auto& tweens = w.engine->Get<Tweens>();
                             tweens.Move(*w.object, {1, 0, 0}, 0.1, {.onComplete = [] { Boom(); }});
                             tweens.Move(w.after->gameObject(), {1, 0, 0}, 0.1,
                                         {.onComplete = [&w] { w.secondRan = true; }});
                           },
                           "tween completion action"},
                      Case{"routine",
                           [](World& w) {
                             auto& routines = w.engine->Get<Routines>();
                             routines.Start(*w.failing, FailsAtOnce());
                             routines.Invoke(*w.failing, "Next", 0.1, [&w] { w.secondRan = true; });
                           },
                           "routine of Probe on \"hero\""},
                      Case{"named timer",
                           [](World& w) {
                             auto& routines = w.engine->Get<Routines>();
                             routines.Invoke(*w.failing, "Spawn", 0.1, [] { Boom(); });
                             routines.Invoke(*w.failing, "Next", 0.1, [&w] { w.secondRan = true; });
                           },
                           "timer \"Spawn\""},
                      Case{"event handler",
                           [](World& w) {
                             auto& events = w.engine->Get<Events>();
                             events.AddListener("Send_reward", w.failing, "OnReward", [] { Boom(); });
                             events.AddListener("Send_reward", w.after, "OnReward",
                                                [&w] { w.secondRan = true; });
                             events.Broadcast("Send_reward");
                           },
                           "handler OnReward of event \"Send_reward\""}),
    [](const auto& tc) {
      std::string name = tc.param.kind;
      for (char& c : name)
        if (c == ' ' || c == '-') c = '_';
      return name;
    });

class ChecksItsData : public Cloneable<ChecksItsData> {
 public:
  void OnCreate() override { throw std::runtime_error("PlayerData: member player_level is not a number"); }
};

// Building a scene is not a frame's callback: bad data found by a hook of an object the builder makes
// refuses the load, with the message thrown, to whoever asked for the scene (start-up, or the frame).
TEST(CallbackErrorsWhileBuilding, AHookOfAnObjectTheSceneMakesStopsTheLoad) {
  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "loaded at the end of a frame" : "built at once");
    Engine e;
    e.log().SetStderr(false);
    e.AddScene({"main", [](Engine& s) { s.CreateObject("hub").AddComponent<Probe>().throwIn = "OnStart"; }});
    e.AddScene({"bad", [](Engine& s) { s.CreateObject("hub").AddComponent<ChecksItsData>(); }});
    ASSERT_TRUE(e.LoadSceneNow(0));
    e.Step(1.0 / 60);  // the first-frame hook is a frame's callback: logged, and the run goes on
    EXPECT_EQ(e.log().errorCount(), 1u);
    try {
      if (deferred) {
        ASSERT_TRUE(e.LoadScene(1));
        e.Step(1.0 / 60);
      } else {
        e.LoadSceneNow(1);
      }
      ADD_FAILURE() << "the load went on";
    } catch (const SceneLoadError& err) {
      EXPECT_STREQ(err.what(), "PlayerData: member player_level is not a number");
    }
  }
}

}  // namespace
}  // namespace duv
