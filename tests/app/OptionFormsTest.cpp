// Every option that takes a value reads it alike as the next word and after "=", and the refusals keep
// their one line whichever way the value came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/app/support/ParseWords.h"

using app::testing::ParseWords;

namespace {

// What a value option set, as one comparable line.
std::string Settled(const app::Options& o) {
  std::string levels;
  for (int l : o.levels) levels += std::to_string(l) + ",";
  return o.assets + "|" + o.script + "|" + o.dataDir + "|" + std::to_string(o.seed.value_or(0)) + "|" +
         o.screenshot + "|" + std::to_string(o.screenshotAt) + "|" + std::to_string(o.windowWidth) + "x" +
         std::to_string(o.windowHeight) + "|" + std::to_string(o.autoplay) + "|" + o.policy + "|" + o.out +
         "|" + levels + "|" + std::to_string(o.battles) + "|" + std::to_string(o.jobs) + "|" +
         std::to_string(o.limit) + "|" + o.record + "|" + o.replay + "|" + o.video + "|" +
         std::to_string(o.from.value_or(-1)) + "|" + std::to_string(o.to.value_or(-1));
}

}  // namespace

TEST(OptionForms, AValueReadsTheSameAsTheNextWordAndAfterAnEqualsSign) {
  struct Case {
    std::vector<std::string> before;  // options the one under test needs beside it
    const char* option;
    const char* value;
  };
  const Case cases[] = {
      {{}, "--assets", "/opt/duvuve/assets"},
      {{"--headless"}, "--script", "a=b.duv"},
      {{}, "--data-dir", "/tmp/player one"},
      {{}, "--seed", "18446744073709551615"},
      {{}, "--screenshot", "shot.png"},
      {{}, "--at", "2.5"},
      {{}, "--window-size", "432x960"},
      {{"--headless"}, "--autoplay", "3"},
      {{}, "--policy", "novice"},
      {{"--balance"}, "--out", "results"},
      {{}, "--levels", "1,7,54"},
      {{}, "--battles", "4"},
      {{}, "--jobs", "2"},
      {{}, "--limit", "60"},
      {{}, "--record", "run.duvr"},
      {{}, "--replay", "last"},
      {{"--replay", "last"}, "--video", "ko.gif"},
      {{"--replay", "last"}, "--from", "16.3"},
      {{"--replay", "last", "--video", "ko.mp4"}, "--to", "19"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    std::vector<std::string> apart = c.before, joined = c.before;
    apart.insert(apart.end(), {c.option, c.value});
    joined.push_back(std::string(c.option) + "=" + c.value);
    std::string error;
    auto a = ParseWords(apart, &error);
    ASSERT_TRUE(a) << error;
    auto j = ParseWords(joined, &error);
    ASSERT_TRUE(j) << error;
    EXPECT_EQ(Settled(*a), Settled(*j));
    EXPECT_NE(Settled(*a), Settled(*ParseWords(c.before, &error))) << "the value was not read";
  }
}

TEST(OptionForms, RefusalsNameTheOptionAndTheWordAsTyped) {
  struct Case {
    std::vector<std::string> words;
    const char* error;
  };
  const Case cases[] = {
      {{"--seed=-5"}, "--seed wants a whole number, not '-5'"},
      {{"--seed", "-5"}, "--seed wants a whole number, not '-5'"},
      {{"--at=nan"}, "--at wants seconds, not 'nan'"},
      {{"--limit=0"}, "--limit wants seconds above 0, not '0'"},
      {{"--jobs=0"}, "--jobs wants a whole number from 1, not '0'"},
      {{"--autoplay=2.5"}, "--autoplay wants a number of battles, not '2.5'"},
      {{"--autoplay", "1e300"}, "--autoplay wants a number of battles, not '1e300'"},
      {{"--levels=1,,3"}, "--levels wants levels from 1 up, separated by commas, not '1,,3'"},
      {{"--policy=timid"}, "--policy wants expert, casual, novice or all, not 'timid'"},
      {{"--data-dir="}, "--data-dir needs a value"},
      {{"--headless", "--seed"}, "--seed needs a value"},
      {{"--nonsense=3"}, "unknown option '--nonsense=3' (see --help)"},
      {{"stray"}, "unknown option 'stray' (see --help)"},
      {{"--seed", "x", "--at", "y"}, "--seed wants a whole number, not 'x'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    std::string error;
    EXPECT_FALSE(ParseWords(c.words, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(OptionForms, RepeatsAndSwitches) {
  std::string error;
  auto o = ParseWords({"--seed", "1", "--seed=2", "-vv", "--headless", "--headless", "-h"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(*o->seed, 2u) << "the later word wins";
  EXPECT_EQ(o->verbosity, 2);
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->help);
  for (int n = 1; n <= 3; ++n) {
    std::vector<std::string> words(n, "-v");
    auto v = ParseWords(words, &error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(v->verbosity, std::min(n, 2));
  }
  auto plain = ParseWords({}, &error);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->help || plain->headless || plain->version || plain->dev);
  EXPECT_EQ(plain->verbosity, 0);
}
