// The replay options of the command line: what goes together and the one-line refusals.
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"
#include "tests/app/support/ParseWords.h"

using app::testing::ParseWords;

// Feeds command lines through ParseWords and checks both outcomes: a row with a null error must
// parse, a row with a text must give no options and that message. The loop doesn't look at the
// parsed values, so the first accepted line is parsed again at the end to check them.
TEST(ReplayOptions, CombinationsAndRefusals) {
  struct Case {
    std::vector<std::string> words;
    const char* error;  // nullptr: accepted
  };
  const Case cases[] = {
      {{"--replay", "last", "--video", "ko.gif", "--from", "16.3", "--to", "19"}, nullptr},
      {{"--headless", "--autoplay", "2", "--record", "a.duvr"}, nullptr},
      {{"--video", "ko.mp4"}, "--video needs --replay FILE"},
      {{"--replay", "a.duvr", "--video", "ko.avi"}, "--video writes .mp4 or .gif, not 'ko.avi'"},
      {{"--replay", "a.duvr", "--from", "3"}, nullptr},
      {{"--replay", "a.duvr", "--to", "3"}, "--to goes with --video"},
      {{"--from", "3"}, "--from goes with --replay"},
      {{"--replay", "a.duvr", "--video", "ko.mp4", "--to", "soon"}, "--to wants seconds, not 'soon'"},
      {{"--replay", "a.duvr", "--record", "b.duvr"}, "--record goes with the game, --script or --autoplay"},
      {{"--record"}, "--record needs a value"},
  };
  for (const Case& c : cases) {
    // front() needs a row of at least one word. The trace shows only that first word, so several
    // rows appear alike as "--replay".
    SCOPED_TRACE(c.words.front());
    std::string error;
    auto o = ParseWords(c.words, &error);
    if (!c.error) {
      EXPECT_TRUE(o) << error;
      continue;
    }
    EXPECT_FALSE(o);
    // The message is compared whole, so any rewording of a refusal has to be made here too.
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  auto o = ParseWords({"--replay", "last", "--video", "ko.gif", "--from", "16.3", "--to", "19"}, &error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->replay, "last");
  EXPECT_EQ(o->video, "ko.gif");
  EXPECT_DOUBLE_EQ(*o->from, 16.3);
  EXPECT_DOUBLE_EQ(*o->to, 19);
}
