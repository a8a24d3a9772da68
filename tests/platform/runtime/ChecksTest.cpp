// The debug checks at the engine's API edges: each misuse stops the program with the file, the line and
// what was wrong. They exist only in checked builds (Debug, sanitizers); elsewhere these tests skip.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/routines/Routines.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweens.h"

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
                               // Destruction takes effect at the end of a frame, so this step is
                               // what leaves the Ref pointing at a gone object.
                               e.Step(1.0 / 60);
                               (*gone).SetActive(false);
                             },
                             "a Ref whose object was destroyed"},
                      Misuse{"child index",
                             [](Engine& e, Engine&) {
                               GameObject& parent = e.CreateObject("arena");
                               e.CreateObject("floor", &parent);
                               // The only child has index 0, so 1 is the first index out of range.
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
                               // No step has run since Destroy, so the object still exists and is
                               // merely marked.
                               e.Get<Tweens>().Move(bot, {1, 0, 0}, 0.5);
                             },
                             "a tween on an object being destroyed: \"bot\""},
                      Misuse{"tween on an object of another engine",
                             [](Engine& e, Engine& other) {
                               e.Get<Tweens>().MoveLocal(other.CreateObject("bot"), {1, 0, 0}, 0.5);
                             },
                             "a tween on an object of another engine"}),
    [](const auto& tc) {
      // Test names allow no spaces: "empty Ref" becomes "empty_Ref". Each text must stay unique
      // and otherwise use only letters, digits and underscores.
      std::string name = tc.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

#else
// Keeps the same test name in unchecked builds, reported as skipped.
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
