// The script language against a fake game: timing, commands, expectations and errors.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "app/ScriptRunner.h"

namespace {

class FakeHost : public app::ScriptHost {
 public:
  int frames = 0;
  std::vector<std::string> calls;
  std::map<std::string, std::string> state{{"isBattle", "false"}, {"player.position", "(0.00, 1.00, -1.40)"}};
  void StepFrame(double) override { ++frames; }
  duv::Result<void> Tap(const std::string& path) override {
    calls.push_back("tap " + path);
    if (path == "MainUI/missing") return duv::Error{""};
    return duv::Ok();
  }
  void Press(float x, float y) override {
    calls.push_back("press " + std::to_string(int(x)) + " " + std::to_string(int(y)));
  }
  void Move(float, float) override { calls.push_back("move"); }
  void Release() override { calls.push_back("release"); }
  void Key(const std::string& k) override { calls.push_back("key " + k); }
  bool TypeText(const std::string& path, const std::string& text) override {
    calls.push_back("type " + path + "|" + text + "|");
    return true;
  }
  std::optional<std::string> Query(const std::string& kind, const std::string& name, std::string*) override {
    if (kind == "state" && state.count(name)) return state[name];
    if (kind == "text" && name == "MainUI/txt_level") return "0s0b";
    return std::nullopt;
  }
  duv::Result<void> Command(const std::string& verb, const std::string& rest) override {
    calls.push_back(verb + ":" + rest);
    if (verb == "fail") errors.push_back(rest);  // the game logs an error while doing this
    if (verb == "ads" || verb == "fail") return duv::Ok();
    return duv::Error{""};
  }
  std::vector<std::string> LoggedErrors() const override { return errors; }
  std::vector<std::string> errors;
};

struct Run {
  app::ScriptResult result;
  std::string out;
};

// "t.duv" is the script name that failure messages start with, as in "t.duv:2: ". The host comes
// by reference so the caller can read its calls and frames afterwards.
Run Play(FakeHost& host, const std::string& script) {
  std::ostringstream out;
  auto r = app::RunScript(script, "t.duv", host, out);
  return {r, out.str()};
}

TEST(ScriptRunner, WaitAdvancesSixtyFramesASecond) {
  FakeHost host;
  auto run = Play(host, "# comment\n\nwait 0.5\nframes 3\nwait 1\n");
  EXPECT_EQ(run.result.exitCode, 0);
  // Half a second is 30 frames, the counted ones are 3 and a full second is 60, so 93 in all; the
  // comment and the blank line take none.
  EXPECT_EQ(host.frames, 30 + 3 + 60);
}

TEST(ScriptRunner, CommandsReachTheHostVerbatim) {
  FakeHost host;
  auto run = Play(host,
                  "tap MainUI/btn_game\npress 540 1500\nmove 600 1400\nrelease\nkey g\n"
                  "type MainUI/name_panel/txt_name  two  spaces\nads fill on\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.out;
  // Of the two spaces after the path, the first separates and the second belongs to the text,
  // hence "| two  spaces|".
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"tap MainUI/btn_game", "press 540 1500", "move", "release", "key g",
                                      "type MainUI/name_panel/txt_name| two  spaces|", "ads:fill on"}));
}

TEST(ScriptRunner, PrintAndExpect) {
  FakeHost host;
  auto run = Play(host,
                  "print state isBattle\nexpect text MainUI/txt_level 0s0b\n"
                  "expect state player.position (0, 1, -1.4)\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.out;
  // Expectations that hold print nothing, so the print line is the whole output.
  EXPECT_EQ(run.out, "isBattle = false\n");
}

TEST(ScriptRunner, FailuresNameTheLineAndEndTheRun) {
  struct Case {
    std::string script;
    int code;
    int line;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"wait 1\nexpect state isBattle true\nwait 1\n", 1, 2,
       "expected state isBattle to be 'true' but it is 'false'"},
      {"wait soon\n", 2, 1, "wait wants seconds"},
      {"\n\ntap MainUI/missing\n", 2, 3, "cannot tap 'MainUI/missing'"},
      {"expect state nosuch 1\n", 2, 1, "no state named 'nosuch'"},
      {"dance now\n", 2, 1, "unknown command 'dance'"},
      {"press 1\n", 2, 1, "press wants X Y"},
      {"frames 1e300\n", 2, 1, "frames wants a count, at most a day's"},
      {"wait 86400.1\n", 2, 1, "wait wants seconds, at most a day"},
      {"wait 1\nkey banana\n", 2, 2, "unknown key name 'banana'"},
      {"key f13\n", 2, 1, "unknown key name 'f13'"},
      // A logged error fails the run at the end, naming the line during which it was logged.
      {"wait 1\nfail no spawn point\nwait 1\n", 3, 2, "the game logged an error: no spawn point"},
      {"fail one\nfail two\nexpect error one\n", 3, 2, "the game logged an error: two (2 errors in all)"},
      {"wait 1\nexpect error no spawn point\n", 1, 2, "expected an error containing 'no spawn point'"},
      {"expect error\n", 2, 1, "expect error wants the text"},
      {"measure 10\n", 2, 1, "measure wants a count of frames and a label"},
      {"measure 0 home\n", 2, 1, "measure wants a count of frames and a label"},
  };
  for (const auto& c : cases) {
    FakeHost host;
    auto run = Play(host, c.script);
    EXPECT_EQ(run.result.exitCode, c.code) << c.script;
    EXPECT_EQ(run.result.line, c.line) << c.script;
    EXPECT_NE(run.out.find("t.duv:" + std::to_string(c.line) + ": "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
}

TEST(ScriptRunner, MeasureStepsItsFramesAndNamesTheStretch) {
  FakeHost host;
  auto run = Play(host, "measure 12 home screen\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.out;
  EXPECT_EQ(host.frames, 12);
  EXPECT_EQ(run.out.rfind("measure home screen: cpu ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(" ms a frame, p99 "), std::string::npos) << run.out;
}

TEST(ScriptRunner, KeyNamesReadInAnyCase) {
  FakeHost host;
  auto run = Play(host, "key G\nkey Space\nkey F12\nkey escape\nkey 7\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.out;
  EXPECT_EQ(host.calls, (std::vector<std::string>{"key g", "key space", "key f12", "key escape", "key 7"}));
}

// One declaration covers an error logged before it and one after it, and matches a part of the
// text: "no spawn point" also accepts "no spawn point for bot 3".
TEST(ScriptRunner, ADeclaredErrorPassesWhereverTheDeclarationStands) {
  FakeHost host;
  auto run =
      Play(host, "fail no spawn point for bot 3\nexpect error no spawn point\nfail no spawn point again\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "");
}

TEST(ScriptRunner, ValuesCompareAsNumbersAndVectors) {
  EXPECT_TRUE(app::SameValue("2.5", "2.50000"));
  EXPECT_TRUE(app::SameValue("(1, 2, 3)", "(1.001, 2.00, 3.00)"));
  EXPECT_FALSE(app::SameValue("(1, 2, 3)", "(1.1, 2, 3)"));
  // Both start with the number 3, so reading only the leading digits would wrongly make them
  // equal.
  EXPECT_FALSE(app::SameValue("3s2b", "3s1b"));
  EXPECT_TRUE(app::SameValue("正在匹配1/2", "正在匹配1/2"));
}

}  // namespace
