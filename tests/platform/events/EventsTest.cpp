// The named-event broadcaster: order, removal, missing listeners and changes made from inside a broadcast.
#include "platform/events/Events.h"

#include "platform/core/Log.h"
#include "tests/support/LoggedErrors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace duv {
namespace {

using test::LoggedErrorCheck;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Registers callbacks that append a tag to the shared `calls` list, broadcasts an event by name,
// and compares the tags gathered with the expected order. A listener is told apart by event name,
// owner address and operation string, so the tests vary these one at a time. `Fire` empties
// `calls` before it broadcasts, so its result covers a single broadcast, nested ones included. The
// log is captured from construction on and checked in `TearDown`. A parameterised fixture derived
// from this one changes the listener lists from inside a running callback.
class EventsTest : public ::testing::Test {
 protected:
  EventsTest() {
    log.SetStderr(false);
    log.SetCapture(true);
  }
  void TearDown() override { loggedErrors.Verify(log); }
  // A callback that notes `tag` when it runs.
  Events::Callback Note(std::string tag) {
    return [this, tag] { calls.push_back(tag); };
  }
  // Returns a copy, so a later call leaves an earlier result untouched. An exception from
  // `Broadcast` passes straight through to the test.
  std::vector<std::string> Fire(std::string_view name) {
    calls.clear();
    events.Broadcast(name);
    return calls;
  }

  Log log;
  LoggedErrorCheck loggedErrors;
  // Members are initialised in declaration order, so `log` has to stay above `events`, which takes
  // it at construction.
  Events events{log};
  std::vector<std::string> calls;
  int ownerA = 0, ownerB = 0;  // two subscribing objects, by address
};

TEST_F(EventsTest, RunsListenersOfTheNameInOrderAddedAndNoOthers) {
  events.AddListener("ads_fuhuo_evt", &ownerA, "OnFuHuo", Note("fuhuo1"));
  events.AddListener("ads_shop_item", &ownerA, "AdsFinish", Note("shop"));
  events.AddListener("ads_fuhuo_evt", &ownerB, "OnFuHuo", Note("fuhuo2"));
  events.AddListener("ads_fuhuo_evt", &ownerA, "Other", Note("fuhuo3"));
  // Shares owner and operation with the first listener, and its name is a prefix of the one fired,
  // so only a comparison of whole names keeps it out.
  events.AddListener("ads_fuhuo", &ownerA, "OnFuHuo", Note("prefix-only"));

  EXPECT_THAT(Fire("ads_fuhuo_evt"), ElementsAre("fuhuo1", "fuhuo2", "fuhuo3"));
  EXPECT_THAT(Fire("ads_shop_item"), ElementsAre("shop"));
  EXPECT_THAT(Fire("ads_fuhuo_evt"),
              ElementsAre("fuhuo1", "fuhuo2", "fuhuo3"));  // a broadcast consumes nothing
  EXPECT_EQ(events.ListenerCount("ads_fuhuo_evt"), 3u);
  EXPECT_EQ(events.ListenerCount("ads_shop_item"), 1u);
}

TEST_F(EventsTest, RemovesOnlyTheListenerWithThatOwnerAndOperation) {
  events.AddListener("skill_tj_get", &ownerA, "OnFinishtj", Note("a"));
  // The three listeners that must survive each differ from the removed one in a single part: here
  // the owner, then the operation, then the event name.
  events.AddListener("skill_tj_get", &ownerB, "OnFinishtj", Note("b"));
  events.AddListener("skill_tj_get", &ownerA, "OnOther", Note("a-other"));
  events.AddListener("skill_hzl_get", &ownerA, "OnFinishtj", Note("other-event"));

  events.RemoveListener("skill_tj_get", &ownerA, "OnFinishtj");
  EXPECT_THAT(Fire("skill_tj_get"), ElementsAre("b", "a-other"));
  EXPECT_THAT(Fire("skill_hzl_get"), ElementsAre("other-event"));

  // Absent listeners, unknown names: nothing changes.
  events.RemoveListener("skill_tj_get", &ownerA, "OnFinishtj");
  events.RemoveListener("never_added", &ownerA, "OnFinishtj");
  EXPECT_THAT(Fire("skill_tj_get"), ElementsAre("b", "a-other"));
}

TEST_F(EventsTest, ListenerAddedTwiceIsRemovedOneAtATimeLatestFirst) {
  events.AddListener("Send_reward", &ownerA, "OnRewardedVideoComplete", Note("first"));
  events.AddListener("Send_reward", &ownerA, "OnRewardedVideoComplete", Note("second"));
  // Both entries have the same name, owner and operation, so only the tag can show which one went.
  events.RemoveListener("Send_reward", &ownerA, "OnRewardedVideoComplete");
  EXPECT_THAT(Fire("Send_reward"), ElementsAre("first"));
  events.RemoveListener("Send_reward", &ownerA, "OnRewardedVideoComplete");
  EXPECT_FALSE(events.HasListener("Send_reward"));
}

TEST_F(EventsTest, BroadcastWithoutListenerThrowsNamingTheEvent) {
  events.AddListener("ads_change_name", &ownerA, "OnChangeName", Note("x"));
  events.RemoveListener("ads_change_name", &ownerA, "OnChangeName");
  // Covers both ways to have no listener: a name that was never added, and one whose only listener
  // has been removed.
  for (const char* name : {"ads_reward_double_event", "ads_change_name"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(events.HasListener(name));
    try {
      events.Broadcast(name);
      ADD_FAILURE() << "no EventError";
    } catch (const EventError& e) {
      // The quotes are part of what is expected, so the name must stand quoted in the message.
      EXPECT_THAT(e.what(), HasSubstr(std::string("\"") + name + "\""));
    }
  }
  EXPECT_THAT(calls, IsEmpty());
}

// What a callback does to the lists during the first broadcast of "e", and what that broadcast and the next
// run.
struct ReentryCase {
  // Selects the action inside the callback and also supplies the test's name, so it must match one
  // of the strings compared there; an unmatched one would change nothing.
  const char* what;
  std::vector<std::string> during;
  // Empty means that no listener is left, and the second broadcast must then throw.
  std::vector<std::string> next;
};

class EventsReentryTest : public EventsTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(EventsReentryTest, ListFromTheStartOfTheBroadcastMinusRemovals) {
  const std::string what = GetParam().what;
  // "e" holds first, middle (owner A, which acts), last.
  events.AddListener("e", &ownerB, "First", Note("first"));
  bool acted = false;
  events.AddListener("e", &ownerA, "Middle", [this, what, &acted] {
    calls.push_back("middle");
    // `exchange` returns the old value: false on the first run, which goes on to act, and true on
    // the second, which leaves here. Otherwise "add same name" would add one more listener in the
    // second broadcast.
    if (std::exchange(acted, true)) return;
    if (what == "remove later") events.RemoveListener("e", &ownerB, "Last");
    if (what == "remove earlier") events.RemoveListener("e", &ownerB, "First");
    if (what == "add same name") events.AddListener("e", &ownerB, "Added", Note("added"));
    if (what == "remove and re-add later") {
      events.RemoveListener("e", &ownerB, "Last");
      // The new entry equals the removed one in name, owner and operation, yet the running
      // broadcast must skip it: "last again" is heard only in the next one.
      events.AddListener("e", &ownerB, "Last", Note("last again"));
    }
    if (what == "remove itself") {
      events.RemoveListener("e", &ownerA, "Middle");
      calls.push_back("middle after removal:" + what);  // its captures must still be alive
    }
    // Calls `Broadcast` directly because `Fire` would clear the tags gathered so far. The inner
    // broadcast finishes before the outer one goes on, giving first, middle, other, last.
    if (what == "broadcast other") events.Broadcast("other");
    if (what == "remove all") {
      events.RemoveListener("e", &ownerB, "First");
      events.RemoveListener("e", &ownerA, "Middle");
      events.RemoveListener("e", &ownerB, "Last");
    }
  });
  events.AddListener("e", &ownerB, "Last", Note("last"));
  events.AddListener("other", &ownerB, "Other", Note("other"));

  EXPECT_EQ(Fire("e"), GetParam().during);
  if (GetParam().next.empty()) {
    EXPECT_THROW(events.Broadcast("e"), EventError);
  } else {
    EXPECT_EQ(Fire("e"), GetParam().next);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventsReentryTest,
    ::testing::Values(
        ReentryCase{"remove later", {"first", "middle"}, {"first", "middle"}},
        ReentryCase{"remove earlier", {"first", "middle", "last"}, {"middle", "last"}},
        ReentryCase{"add same name", {"first", "middle", "last"}, {"first", "middle", "last", "added"}},
        ReentryCase{"remove and re-add later", {"first", "middle"}, {"first", "middle", "last again"}},
        ReentryCase{"remove itself",
                    {"first", "middle", "middle after removal:remove itself", "last"},
                    {"first", "last"}},
        ReentryCase{"broadcast other", {"first", "middle", "other", "last"}, {"first", "middle", "last"}},
        ReentryCase{"remove all", {"first", "middle"}, {}}),
    [](const auto& tc) {
      // Test names may hold only letters, digits and underscores, so "remove and re-add later"
      // becomes "remove_and_re_add_later".
      std::string n = tc.param.what;
      for (char& c : n)
        if (c == ' ' || c == '-') c = '_';
      return n;
    });

}  // namespace
}  // namespace duv
