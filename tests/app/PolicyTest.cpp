// The player policies see only a screen view and answer only with the finger: how late each reacts, how
// each minds the wall, and that the view holds only what is in the battle camera's picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/policies/PlayerPolicy.h"
#include "app/policies/ScreenLook.h"
#include "app/policies/Stick.h"
#include "game/arena/InputManager.h"
#include "game/flow/GameMainUI.h"
#include "platform/core/Engine.h"

namespace {

struct Event {
  char kind;  // 'p' press, 'm' move, 'r' release
  duv::Vec2 at;
  double time;
};

class RecordingFinger : public app::InputSink {
 public:
  double now = 0;
  std::vector<Event> events;
  void Press(duv::Vec2 at) override { events.push_back({'p', at, now}); }
  void Move(duv::Vec2 to) override { events.push_back({'m', to, now}); }
  void Release() override { events.push_back({'r', {}, now}); }
};

// Feeds one second of a bot to the left of the player in the middle of a big arena, after a second with
// no bot in sight (while a player looks round to the right); returns the time of the first drag towards it.
double FirstDragLeft(app::PlayerPolicy& policy, RecordingFinger& finger) {
  for (int f = 0; f < 240; ++f) {
    app::ScreenView view;
    view.time = f / 60.0;
    finger.now = view.time;
    view.fighting = true;
    view.arenaRadius = 3.75f;
    view.player = {0, 0};
    if (view.time >= 1.0) view.bots = {{-1.5f, 0}};
    policy.Step(view, finger);
  }
  for (const Event& e : finger.events)
    if (e.kind == 'm' && e.at.x < app::Stick::kCentre.x - 150) return e.time;
  return -1;
}

TEST(PolicyTest, EachPolicyReactsAsLateAsItsPlayerAndOnlyThroughTheFinger) {
  struct Case {
    const char* name;
    double earliest, latest;  // seconds after the bot came into sight
  };
  const Case cases[] = {{"expert", 0, 0.15}, {"casual", 0.25, 0.5}, {"novice", 0.5, 0.75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto policy = app::MakePolicy(c.name, 5);
    ASSERT_TRUE(policy);
    RecordingFinger finger;
    double at = FirstDragLeft(*policy, finger);
    ASSERT_GE(at, 0) << "never dragged towards the bot";
    EXPECT_GE(at - 1.0, c.earliest - 1e-6);
    EXPECT_LE(at - 1.0, c.latest);
    // A finger's story: pressed before it moves or lifts, always on the screen.
    bool down = false;
    for (const Event& e : finger.events) {
      if (e.kind == 'p') {
        EXPECT_FALSE(down);
        down = true;
      } else {
        EXPECT_TRUE(down) << e.kind << " at " << e.time;
        if (e.kind == 'r') down = false;
      }
      if (e.kind != 'r') {
        EXPECT_TRUE(e.at.x >= 0 && e.at.x <= 1080 && e.at.y >= 0 && e.at.y <= 1920);
      }
    }
  }
  EXPECT_FALSE(app::MakePolicy("pro", 1));
}

TEST(PolicyTest, NearTheWallOnlyThePlayersWhoSeeAndMindItPullBack) {
  // The player's top 0.3 from the wall on the right, a bot beyond it on the same side.
  struct Case {
    const char* name;
    bool wallOnScreen;
    bool pullsBack;
  };
  const Case cases[] = {
      {"expert", true, true},  {"expert", false, true},   // an expert knows where the wall is
      {"casual", true, true},  {"casual", false, false},  // a casual player minds only the wall in sight
      {"novice", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.wallOnScreen ? ", wall in sight" : ", wall out of sight"));
    auto policy = app::MakePolicy(c.name, 9);
    RecordingFinger finger;
    for (int f = 0; f < 120; ++f) {
      app::ScreenView view;
      view.time = f / 60.0;
      finger.now = view.time;
      view.fighting = true;
      view.arenaRadius = 3.75f;
      view.player = {3.45f, 0};
      view.bots = {{3.6f, 0.5f}};
      view.wallOnScreen = c.wallOnScreen;
      policy->Step(view, finger);
    }
    int back = 0, on = 0;
    for (const Event& e : finger.events) {
      if (e.kind != 'm') continue;
      (e.at.x < app::Stick::kCentre.x ? back : on)++;
    }
    ASSERT_GT(back + on, 0);
    // Pulling back turns most looks away from the bot; a shaky hand may send one the other way now and then.
    if (c.pullsBack)
      EXPECT_GT(back, on);
    else
      EXPECT_LE(back * 5, on);
  }
}

TEST(PolicyTest, TheScreenViewHoldsOnlyTheBotsInThePicture) {
  app::GameDef def;
  def.adOverrides = {{"worker_thread", "false"}};
  app::GameApp game(def);
  for (int f = 0; f < 60 * 4 && !game::GameMainUI::GetInstance(game.engine()); ++f) game.Step(1.0 / 60);
  for (int f = 0; f < 30; ++f) game.Step(1.0 / 60);
  game::GameMainUI* hub = game::GameMainUI::GetInstance(game.engine());
  ASSERT_TRUE(hub && hub->player.get());
  game::InputManager::GetInstance(game.engine())->isBattle = true;
  duv::Engine& e = game.engine();
  // The battle camera as it follows a top at the middle.
  duv::GameObject* cam = &e.mainCamera()->gameObject();
  cam->transform().SetPosition({0.07f, 10, -2});
  cam->transform().SetRotation(duv::Quat::Euler(60.808f, 0, 0));
  e.mainCamera()->fieldOfView = 34;
  hub->player->transform().SetPosition({0, 0, 0});
  struct Spot {
    duv::Vec3 at;
    bool seen;
  };
  const Spot spots[] = {{{1, 0, 1}, true}, {{0, 0, 30}, false}, {{0, 0, -12}, false}, {{40, 0, 3}, false}};
  for (const Spot& s : spots) {
    duv::GameObject& bot = e.CreateObject("bot");
    bot.transform().SetPosition(s.at);
    hub->enemy_list.emplace_back(&bot);
  }
  app::ScreenView view = app::LookAtScreen(e, 0);
  EXPECT_TRUE(view.fighting);
  ASSERT_EQ(view.bots.size(), 1u);
  EXPECT_NEAR(view.bots[0].x, 1, 1e-4);
  EXPECT_NEAR(view.bots[0].y, 1, 1e-4);
  // A bot that left the battle is no longer shown as playing.
  hub->enemy_list[0]->SetActive(false);
  EXPECT_TRUE(app::LookAtScreen(e, 0).bots.empty());
}

}  // namespace

namespace {

// A policy's own randomness comes from the engine's random source alone, whose mapping onto ranges is
// written out: a seed gives the same hand under every C++ library (the browser build's as the native one).
// Its first decisions in a fixed scene are pinned here.
TEST(PolicyTest, ASeedGivesTheSameFirstDecisionsEverywhere) {
  auto policy = app::MakePolicy("casual", 5);
  RecordingFinger finger;
  for (int f = 0; f < 600 && finger.events.size() < 28; ++f) {
    app::ScreenView view;
    view.time = f / 60.0;
    finger.now = view.time;
    view.fighting = true;
    view.arenaRadius = 3.75f;
    view.player = {0.5f, 0};
    view.bots = {{-1.0f, 1.0f}};
    policy->Step(view, finger);
  }
  std::string got;
  char buf[64];
  for (const Event& e : finger.events) {
    std::snprintf(buf, sizeof buf, "%c%.0f@%.0f,%.0f ", e.kind, e.time * 60, e.at.x, e.at.y);
    got += buf;
  }
  // Pressed at frame 15 (a quarter of a second late), held 114 frames, lifted for 6; each look shaken.
  EXPECT_EQ(
      got,
      "p15@540,1300 m24@392,1137 m33@442,1103 m42@347,1195 m51@395,1135 m60@357,1179 m69@354,1183 "
      "m78@333,1226 m87@398,1132 m96@361,1173 m105@352,1185 m114@431,1109 m123@375,1155 r129@0,0 "
      "p135@540,1300 m139@361,1172 m148@326,1251 m157@376,1153 m166@329,1239 m175@380,1149 m184@344,1200 "
      "m193@333,1225 m202@391,1138 m211@358,1176 m220@338,1213 m229@367,1165 m238@412,1121 m247@385,1144 ");
}

}  // namespace

namespace {

// Every list of policies reads the one table: the options take each of its names (and refuse another,
// naming the table's), and each entry makes its policy and carries the report's colour and a description.
TEST(PolicyTest, EveryPolicyOfTheTableIsKnownEverywhere) {
  std::set<std::string> names;
  for (const app::PolicyEntry& p : app::PolicyTable()) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(names.insert(p.name).second) << "named twice";
    EXPECT_TRUE(app::MakePolicy(p.name, 1));
    EXPECT_EQ(app::FindPolicy(p.name), &p);
    EXPECT_TRUE(std::regex_match(p.colour, std::regex("#[0-9a-f]{6}")));
    EXPECT_GT(std::string(p.description).size(), 10u);
    std::string arg = p.name, error;
    char* argv[] = {const_cast<char*>("duvuve"), const_cast<char*>("--policy"), arg.data()};
    auto o = app::ParseOptions(3, argv, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->policy, p.name);
  }
  EXPECT_EQ(app::PolicyNames().size(), names.size());
  std::string bad = "timid", error;
  char* argv[] = {const_cast<char*>("duvuve"), const_cast<char*>("--policy"), bad.data()};
  EXPECT_FALSE(app::ParseOptions(3, argv, &error));
  EXPECT_NE(error.find(app::PolicyNameList()), std::string::npos) << error;
}

}  // namespace
