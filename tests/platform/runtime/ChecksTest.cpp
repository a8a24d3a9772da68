// The debug checks at the engine's API edges: each misuse stops the program with the file, the line and
// what was wrong. They exist only in checked builds (Debug, sanitizers); elsewhere these tests skip.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/Audio.h"
#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/Result.h"
#include "platform/events/Events.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/routines/Routines.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRoot.h"

namespace duv {
namespace {

// A component with no behaviour of its own, present only to own the timer in the foreign timer
// handle case.
class Host : public Cloneable<Host> {};

#if DUV_CHECKS_ON

// One row of the table. The action gets two engines so that a handle or object of one can be
// passed to the other.
struct Misuse {
  const char* what;
  std::function<void(Engine& e, Engine& other)> act;
  // Joined unescaped to the common prefix of the pattern, so special characters in it need
  // escaping.
  const char* says;  // a regular expression for the stopping line
};

// Found by gtest through argument-dependent lookup, so it must stay in the namespace of Misuse.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Misuse& m, std::ostream* os) {
  *os << m.what;
}

class Checks : public ::testing::TestWithParam<Misuse> {};

TEST_P(Checks, StopWithFileLineAndWhatWasWrong) {
  // The child process runs the test binary anew instead of continuing from a fork, which matters
  // if threads are already running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Both engines are built inside the lambda, so they exist only in the process that is expected
  // to die.
  auto run = [] {
    auto e = CreateEngine({});
    auto other = CreateEngine({});
    e->log().SetStderr(false);
    other->log().SetStderr(false);
    GetParam().act(*e, *other);
  };
  // The match may start anywhere in stderr, so a directory before the file name is fine, but the
  // name itself must end in letters before its extension.
  EXPECT_DEATH(run(), std::string("[A-Za-z]+\\.(h|cpp):[0-9]+: check failed: .*") + GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(
    ApiEdges, Checks,
    ::testing::Values(Misuse{"empty Ref",
                             [](Engine&, Engine&) {
                               Ref<GameObject> none;
                               none->SetActive(false);
                             },
                             "dereferencing an empty Ref"},
                      Misuse{"destroyed object",
                             [](Engine& e, Engine&) {
                               Ref<GameObject> gone(e.CreateObject("bot"));
                               e.Destroy(*gone);
                               e.Step(1.0 / 60);
                               (*gone).SetActive(false);
                             },
                             "a Ref whose object was destroyed"},
                      Misuse{"child index",
                             [](Engine& e, Engine&) {
                               GameObject& parent = e.CreateObject("arena");
                               e.CreateObject("floor", &parent);
                               parent.child(1);
                             },
                             "child index out of range on \"arena\""},
                      Misuse{"tween handle of another engine",
                             [](Engine& e, Engine& other) {
                               TweenHandle h = other.Get<Tweens>().DelayedCall(1, [] {});
                               e.Get<Tweens>().Kill(h);
                             },
                             "a tween handle of another engine"},
                      Misuse{"timer handle of another engine",
                             [](Engine& e, Engine& other) {
                               Host& host = other.CreateObject("hub").AddComponent<Host>();
                               TimerHandle h = other.Get<Routines>().Invoke(host, "Spawn", 1, [] {});
                               e.Get<Routines>().Cancel(h);
                             },
                             "a timer handle of another engine"},
                      Misuse{"tween on an object being destroyed",
                             [](Engine& e, Engine&) {
                               GameObject& bot = e.CreateObject("bot");
                               e.Destroy(bot);
                               e.Get<Tweens>().Move(bot, {1, 0, 0}, 0.5);
                             },
                             "a tween on an object being destroyed: \"bot\""},
                      Misuse{"tween on an object of another engine",
                             [](Engine& e, Engine& other) {
                               e.Get<Tweens>().MoveLocal(other.CreateObject("bot"), {1, 0, 0}, 0.5);
                             },
                             "a tween on an object of another engine"}),
    [](const auto& tc) {
      std::string name = tc.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// With a hook set, a test sees the misuse in its own process: the hook throws and the call is left there.
struct CheckCaught {
  CheckFailure failure;
};
[[noreturn]] void ThrowCheck(const CheckFailure& failure) {
  throw CheckCaught{failure};
}

struct HookedMisuse {
  const char* what;
  std::function<void(Engine& e)> act;
  const char* says;  // part of the check's message
};

// What a caller of each module's public calls can pass that could not work: the check names it at the call.
TEST(Checks, AHookSeesEachModulesMisuseAtItsPublicCall) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
  const HookedMisuse cases[] = {
      {"repeat of no interval",
       [](Engine& e) {
         e.Get<Routines>().Repeat(e.CreateObject("hub").AddComponent<Host>(), "Tick", 1, 0, [] {});
       },
       "a repeat needs an interval above 0 seconds: \"Tick\""},
      {"timer delay not a number",
       [=](Engine& e) {
         e.Get<Routines>().Invoke(e.CreateObject("hub").AddComponent<Host>(), "Spawn", kNaN, [] {});
       },
       "a timer's delay is not a number of seconds: \"Spawn\""},
      {"listener without owner",
       [](Engine& e) { e.Get<Events>().AddListener("Send_reward", nullptr, "On", [] {}); },
       "a listener of \"Send_reward\" without an owner"},
      {"pointer not a number",
       [=](Engine& e) {
         e.Get<Input>().PressPointer({kNaNf, 10});
       },
       "a pointer position that is not a number"},
      {"velocity not a number",
       [=](Engine& e) {
         e.CreateObject("top").AddComponent<RigidBody>().SetVelocity({0, kNaNf, 0});
       },
       "a velocity that is not a number"},
      {"force not a number",
       [=](Engine& e) {
         e.CreateObject("top").AddComponent<RigidBody>().AddForce({kNaNf, 0, 0});
       },
       "a force that is not a number"},
      {"UI delay not a number", [=](Engine& e) { e.Get<UiRoot>().DelayedCall(kNaN, [] {}); },
       "a UI delayed call's delay is not a number of seconds"},
      {"destruction delay not a number", [=](Engine& e) { e.Destroy(e.CreateObject("bot"), kNaN); },
       "a destruction delay that is not a number: \"bot\""},
      {"negative one-shot volume", [](Engine& e) { PlayOneShot(e, nullptr, -1); },
       "a one-shot's volume is not a level of 0 or more"},
      {"rewarded load without listener",
       [](Engine& e) {
         auto& network = e.Get<SimulatedAdNetwork>();
         network.LoadRewarded(*network.NewRequest().SetSlotId(network.settings().slots.rewarded).Build(),
                              nullptr);
       },
       "a rewarded load without a listener"},
      {"the value of a failed result",
       [](Engine&) {
         Result<int> read = Error{"cannot read prefs.db"};
         EXPECT_FALSE(read.ok());
         EXPECT_EQ(read.error(), "cannot read prefs.db");
         static_cast<void>(read.value());
       },
       "the value of a failed result: cannot read prefs.db"},
  };
  const CheckHook before = SetCheckHook(ThrowCheck);
  for (const HookedMisuse& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = CreateEngine({});
    e->log().SetStderr(false);
    try {
      c.act(*e);
      ADD_FAILURE() << "no check stopped it";
    } catch (const CheckCaught& caught) {
      EXPECT_NE(caught.failure.message.find(c.says), std::string::npos) << caught.failure.message;
      EXPECT_GT(caught.failure.line, 0);
      const std::string file = caught.failure.file;
      EXPECT_TRUE(file.ends_with(".cpp") || file.ends_with(".h")) << file;
    }
  }
  EXPECT_EQ(SetCheckHook(before), ThrowCheck);
}

#else
TEST(Checks, StopWithFileLineAndWhatWasWrong) {
  GTEST_SKIP() << "checks are off in this build";
}
#endif

// What is not misuse passes: an empty handle, and a Ref that is only asked whether it is set.
TEST(Checks, EmptyHandlesAndRefsThatAreOnlyAskedPass) {
  auto e = CreateEngine({});
  e->log().SetStderr(false);
  // A default handle belongs to no engine, so the foreign-handle check must let it through.
  e->Get<Tweens>().Kill(TweenHandle{});
  e->Get<Routines>().Cancel(TimerHandle{});
  Ref<GameObject> none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.get(), nullptr);
}

}  // namespace
}  // namespace duv
